#pragma once

#include "engine/Component.h"

namespace Engine {
class Image;
class LocalizedText;
class Text;
} // namespace Engine

namespace Nimbrel::Crafting {

// One statistics row of a part popup: title, current amount, amount after the upgrade, a stored
// total, background and icon. The popups fill it; the row itself only holds its widgets.
class StatsItem : public Engine::Component {
public:
    // Set on the template.
    Engine::LocalizedText* labelTitle = nullptr;
    Engine::Text* labelAmount = nullptr;
    Engine::Text* labelNewAmount = nullptr;
    int totalLabelAmout = 0;
    Engine::Image* bgImage = nullptr;
    Engine::Image* iconImage = nullptr;

protected:
    void Start() override;
};

} // namespace Nimbrel::Crafting
