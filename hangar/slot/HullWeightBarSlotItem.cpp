/*
 * Sizes, colours and labels one segment of a weight bar and forwards its taps to the callback from
 * the latest filling.
 */
#include "hangar/slot/HullWeightBarSlotItem.h"

#include "engine/Button.h"
#include "engine/Image.h"
#include "engine/LayoutElement.h"

namespace Nimbrel::Hangar {

void HullWeightBarSlotItem::Awake() {
    if (_button)
        _button->onClick.AddListener([this] { OnWeightBarItemClick(); }, this);
}

void HullWeightBarSlotItem::Populate(int, const std::string&, int weight, const std::string& picture,
                                     Engine::Color color, std::function<void()> onClick) {
    // Weight 3 gives a width of 3000. HullWeightBarView scales the free part by the same 1000, so
    // both must change together.
    if (_layoutElement)
        _layoutElement->preferredWidth = static_cast<float>(weight * 1000);
    if (_icon)
        _icon->sprite = picture;
    if (_background)
        _background->color = color;
    _onClick = std::move(onClick);
}

void HullWeightBarSlotItem::OnWeightBarItemClick() {
    if (_onClick)
        _onClick();
}

} // namespace Nimbrel::Hangar
