/*
 * Keeps the slot's chest item and paints its picture and arena name. The owner pushes a chest in
 * through SetChestItem; a later tap hands the kept item to the listener, so a slot filled without
 * an item shows a chest but ignores taps.
 */
#include "home/chests/ChestView.h"

#include "data/Descriptors.h"
#include "engine/Image.h"
#include "engine/LocalizedText.h"
#include "engine/RequiredReference.h"

namespace Nimbrel::Chest {

void ChestView::Awake() {
    Engine::RequireReference(*this, _chestImage, "_chestImage");
    Engine::RequireReference(*this, _chestArenaDescriptor, "_chestArenaDescriptor");
}

void ChestView::SetChestItem(const std::optional<ItemInstance>& chestItem, ChestType type,
                             const std::string& arenaId) {
    _item = chestItem;
    if (_arenaText)
        _arenaText->SetTerm(arenaId);
    if (!_chestImage || !_chestArenaDescriptor)
        return;
    // A type the dictionary lacks leaves the previous sprite in place, though the item and the
    // arena term have already changed.
    auto found = _chestArenaDescriptor->dictionary.find(type);
    if (found == _chestArenaDescriptor->dictionary.end())
        return;
    switch (_chestImageType) {
    case ChestImageType::Large:
        _chestImage->sprite = found->second.image;
        break;
    case ChestImageType::Small:
        _chestImage->sprite = found->second.smallImage;
        break;
    case ChestImageType::Icon:
        _chestImage->sprite = found->second.icon;
        break;
    }
}

void ChestView::SetChestItem(ChestType type, const std::string& arenaId) {
    SetChestItem(std::nullopt, type, arenaId);
}

void ChestView::OnSelected() {
    if (_item && OnChestSelected)
        OnChestSelected(*_item);
}

} // namespace Nimbrel::Chest
