/*
 * Holds references and settings for a card and has no behaviour; CardView finds it on its own game
 * object and reads it in the setters.
 */
#pragma once

#include "data/Descriptors.h"
#include "engine/Component.h"
#include "engine/Math.h"

#include <string>

namespace Engine {
class Button;
class GameObject;
class Image;
class Text;
} // namespace Engine

// Declared outside the namespace, which is why the member below is written with a leading "::".
class FloatingImage;

namespace Nimbrel::Hangar {

// The parts of one item card, set in the card's template.
class CardViewProperties : public Engine::Component {
public:
    // A card reads just the table of its own kind. A null table is allowed and leads to an empty
    // picture name.
    const ShapeDescriptors* shapeDescriptors = nullptr;
    const BalloonDescriptors* balloonDescriptors = nullptr;
    const ModDescriptors* modDescriptors = nullptr;
    Engine::Button* button = nullptr;
    // The setters write the three labels without a null test, so the template must supply those
    // its kind uses.
    Engine::Text* labelLevel = nullptr;
    Engine::Text* labelWeight = nullptr;
    Engine::Text* labelProgress = nullptr;
    Engine::GameObject* iconCreate = nullptr;
    Engine::GameObject* progressIconHolder = nullptr;
    Engine::Image* progressIcon = nullptr;
    Engine::Image* progressBar = nullptr;
    Engine::Color colorInProgress;
    Engine::Color colorReady;
    Engine::Color colorMax;
    Engine::Color colorIncrease;
    Engine::Color colorDecrease;
    Engine::Image* icon = nullptr;
    std::string spriteUpgradeReady;
    std::string spriteUpgradeInProgress;
    Engine::Text* labelEquippedSlot = nullptr;
    Engine::GameObject* equippedBlocker = nullptr;
    Engine::Image* blockerOverlay = nullptr;
    ::FloatingImage* floatingImage = nullptr;
};

} // namespace Nimbrel::Hangar
