#pragma once

#include "engine/Component.h"
#include "engine/Math.h"

#include <functional>
#include <string>

namespace Engine {
class Button;
class Image;
class LayoutElement;
} // namespace Engine

namespace Nimbrel::Hangar {

// One segment of the weight bar: as wide as its item's weight.
class HullWeightBarSlotItem : public Engine::Component {
public:
    Engine::LayoutElement* _layoutElement = nullptr;
    Engine::Image* _background = nullptr;
    Engine::Image* _icon = nullptr;
    Engine::Button* _button = nullptr;

    // The index and the id are not used: the callback carries what a tap reports.
    void Populate(int index, const std::string& itemInstanceId, int weight, const std::string& picture,
                  Engine::Color color, std::function<void()> onClick);
    void OnWeightBarItemClick();
    void ClearOnClick() { _onClick = nullptr; }

protected:
    void Awake() override;

private:
    std::function<void()> _onClick;
};

} // namespace Nimbrel::Hangar
