/*
 * Fills a store tile with a currency pack's texts and icon, and remembers the item id for whoever
 * handles the tile's click.
 */
#include "home/store/PackCurrency.h"

#include "data/Descriptors.h"
#include "engine/Image.h"
#include "engine/LocalizedText.h"
#include "engine/RequiredReference.h"
#include "engine/Text.h"

namespace Nimbrel::Scene {

void PackCurrency::Awake() {
    Engine::RequireReference(*this, _localize, "_localize");
}

void PackCurrency::Populate(const std::string& itemId, const std::string& title,
                            const std::string& amountToReceive, const std::string& price) {
    _itemId = itemId;
    // The title is a localization term, while the amount and price are shown exactly as given.
    if (_localize)
        _localize->SetTerm(title);
    if (_amountToReceive)
        _amountToReceive->text = amountToReceive;
    if (_price)
        _price->text = price;
    // An id without a descriptor leaves the sprite as it was.
    if (_icon && _itemDescriptors)
        if (auto found = _itemDescriptors->map.find(itemId); found != _itemDescriptors->map.end())
            _icon->sprite = found->second.icon;
}

} // namespace Nimbrel::Scene
