#pragma once

#include "engine/Component.h"

#include <memory>
#include <string>

namespace Engine {
class GameObject;
class Image;
} // namespace Engine

namespace Nimbrel {
struct BalloonDescriptors;
struct SpriteMap;
} // namespace Nimbrel

namespace Nimbrel::Scene {

// One rival nimbrel on the formation bar: its formation's icon and its skill's icon.
class FormationWidget : public Engine::Component {
public:
    Engine::Image* formationIcon = nullptr;
    Engine::Image* skillIcon = nullptr;
    std::shared_ptr<const BalloonDescriptors> _balloonDescriptors;
    std::shared_ptr<const SpriteMap> formationIcons; // formation type to sprite
    Engine::GameObject* destroyedIcon = nullptr;
    std::string destroyedMaterial;
    Engine::Image* formationBackground = nullptr;
    Engine::Image* skillBackground = nullptr;
    std::string _balloonId;

    void Populate(const std::string& formationType, const std::string& balloonId);
    // Marks the nimbrel destroyed; the widget stays.
    void Destroy();
};

} // namespace Nimbrel::Scene
