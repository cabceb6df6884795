#pragma once

#include "engine/Component.h"

#include <vector>

namespace Engine {
class Image;
class Text;
} // namespace Engine

namespace Nimbrel::Scene {

class NewEnergyBar;

// One player's panel: name, energy gauge and the images the turn focus tints.
class PlayerHUD : public Engine::Component {
public:
    NewEnergyBar* energyBar = nullptr;
    Engine::Text* nameLabel = nullptr;
    std::vector<Engine::Image*> tintedImages;
};

} // namespace Nimbrel::Scene
