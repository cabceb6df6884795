#pragma once

#include "engine/Component.h"

#include <functional>
#include <string>

namespace Engine {
class Button;
class Image;
class RectTransform;
} // namespace Engine

namespace Nimbrel::Hangar {

// The toggle of one class filter of the inventory list.
class FilterButton : public Engine::Component {
public:
    std::function<void()> OnClick;
    Engine::Image* _background = nullptr;
    Engine::RectTransform* _icon = nullptr;
    std::string _enableSprite;
    std::string _disableSprite;
    Engine::Button* _button = nullptr;

    void SetEnabled(bool on);
    void OnFilterClick();

protected:
    void Awake() override;

private:
    Engine::RectTransform* _rectTransform = nullptr;
};

} // namespace Nimbrel::Hangar
