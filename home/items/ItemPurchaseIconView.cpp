/*
 * Puts the given sprite on the icon, or does nothing without one.
 */
#include "home/items/ItemPurchaseIconView.h"

#include "engine/Image.h"

namespace Nimbrel::Store::View {

void ItemPurchaseIconView::Populate(const std::string& sprite) {
    if (_icon)
        _icon->sprite = sprite;
}

} // namespace Nimbrel::Store::View
