/*
 * Shows a won chest. Populate reads the type and arena from the catalog item's custom data, and
 * UpdateIconImage picks the sprite from the chest type and the image size. ChangeImageType repeats
 * that choice, so the picture can be swapped without populating again.
 */
#include "home/rewards/ChestRewardView.h"

#include "data/Descriptors.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/LocalizedText.h"
#include "engine/Log.h"
#include "engine/Text.h"
#include "home/rewards/Reward.h"

namespace Nimbrel::Common {

void ChestRewardView::Populate(const Reward& reward) {
    // The defaults stand when the catalog item is missing or its data is unreadable; only the
    // unreadable case is logged.
    Chest::ChestCustomData data;
    if (reward.item && reward.item->catalogItem) {
        auto parsed = Chest::ChestCustomData::FromJson(reward.item->catalogItem->CustomData);
        if (parsed)
            data = *parsed;
        else
            Engine::Log::Error("A chest reward without readable custom data: " + parsed.error().Message);
    }
    _chestType = data.type;
    UpdateIconImage();
    if (_arena)
        _arena->SetTerm(data.arena);
}

void ChestRewardView::UpdateIconImage() {
    if (!_icon || !_chestArenaDescriptor)
        return;
    auto it = _chestArenaDescriptor->dictionary.find(_chestType);
    // A type without a descriptor keeps the sprite the icon already has.
    if (it == _chestArenaDescriptor->dictionary.end())
        return;
    switch (_imageType) {
    case ItemImageType::ICON:
        _icon->sprite = it->second.icon;
        break;
    case ItemImageType::SMALL:
        _icon->sprite = it->second.smallImage;
        break;
    case ItemImageType::LARGE:
        _icon->sprite = it->second.image;
        break;
    }
}

void ChestRewardView::ChangeImageType(ItemImageType imageType) {
    // Stored even when no icon can be drawn yet, so a later Populate uses it.
    _imageType = imageType;
    UpdateIconImage();
}

void ChestRewardView::HideLabel() {
    if (_arena)
        _arena->gameObject().SetActive(false);
    if (_amount)
        _amount->gameObject().SetActive(false);
}

} // namespace Nimbrel::Common
