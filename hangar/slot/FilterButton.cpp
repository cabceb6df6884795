/*
 * Draws a filter button in its on or off look and forwards its clicks; a click does not change the
 * look, so the owner must call SetEnabled, and not before Awake.
 */
#include "hangar/slot/FilterButton.h"

#include "engine/Button.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/RectTransform.h"

namespace Nimbrel::Hangar {

void FilterButton::Awake() {
    // SetEnabled uses this pointer unchecked.
    _rectTransform = &Engine::RectTransform::Ensure(gameObject());
    if (_button)
        _button->onClick.AddListener([this] { OnFilterClick(); }, this);
}

void FilterButton::SetEnabled(bool on) {
    if (_background)
        _background->sprite = on ? _enableSprite : _disableSprite;
    if (_icon) {
        const float scale = on ? 1.3F : 1.0F;
        _icon->SetLocalScale({scale, scale, 1});
    }
    _rectTransform->SetSizeWithCurrentAnchors(Engine::RectTransform::Axis::Horizontal, on ? 80.0F : 70.0F);
}

void FilterButton::OnFilterClick() {
    if (OnClick)
        OnClick();
}

} // namespace Nimbrel::Hangar
