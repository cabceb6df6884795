/*
 * Passes a chest's contents to the list, title and picture, and switches the popup between its
 * buttons and the rewarded-video panel. ShowRewardedView and HideRewardedView set the two objects
 * to opposite states, so either can be called repeatedly and in any order.
 */
#include "home/chests/ChestDetailsViewHandler.h"

#include "engine/GameObject.h"
#include "engine/LocalizationParams.h"
#include "engine/LocalizedText.h"
#include "engine/RequiredReference.h"
#include "home/chests/ChestView.h"
#include "home/items/ItemQuantityListView.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <utility>

namespace Nimbrel::Chest::View {

void ChestDetailsViewHandler::Awake() {
    Engine::RequireReference(*this, RewardView, "RewardView");
    Engine::RequireReference(*this, ChestButtons, "ChestButtons");
    Engine::RequireReference(*this, _itemQuantityListView, "_itemQuantityListView");
    Engine::RequireReference(*this, _titleLabel, "_titleLabel");
    Engine::RequireReference(*this, _chestView, "_chestView");
    Engine::RequireReference(*this, _keyLabelParams, "_keyLabelParams");
    Engine::RequireReference(*this, _rewardedTimeLabelParams, "_rewardedTimeLabelParams");
}

void ChestDetailsViewHandler::PopulateChestInfo(
    ChestType chestType, const std::string& arenaId, const std::vector<ItemBundle>& itemsReceived,
    const std::vector<ChestDropBundle>& droppedItems,
    std::function<void(const PlayFab::ChestDropItem&)> onItemClicked) {
    if (_itemQuantityListView)
        _itemQuantityListView->Populate(itemsReceived, droppedItems, std::move(onItemClicked));
    if (_titleLabel)
        _titleLabel->SetTerm(arenaId);
    if (_chestView)
        _chestView->SetChestItem(chestType, arenaId);
}

// Rounds down to whole minutes, then splits off the hours: 93,900,000 ms is 1565 minutes, which
// gives 26 and 5, so 26h05m. A negative time is clamped to zero. The one-minute minimum applies
// only below an hour, so 30,000 ms reads 01m while exactly one hour reads 01h00m.
std::string ChestDetailsViewHandler::NextKeyText(std::chrono::milliseconds nextKey) {
    const long long minutesTotal = std::max(0LL, static_cast<long long>(nextKey.count() / 60000));
    // The hours keep the whole days: a timer of a day and more must not read as a few hours.
    const long long hours = minutesTotal / 60;
    const long long minutes = minutesTotal % 60;
    char text[48];
    if (hours >= 1)
        std::snprintf(text, sizeof text, "%02lldh%02lldm", hours, minutes);
    else
        std::snprintf(text, sizeof text, "%02lldm", std::max(1LL, minutes));
    return text;
}

void ChestDetailsViewHandler::ShowRewardedView(std::chrono::milliseconds nextKey, float rewardedTime) {
    if (ChestButtons)
        ChestButtons->SetActive(false);
    if (RewardView)
        RewardView->SetActive(true);
    // The division by 3600 turns seconds into hours and the floor drops any part of an hour, so
    // 9000 is shown as 2.
    if (_rewardedTimeLabelParams)
        _rewardedTimeLabelParams->SetParameterValue(
            "rewardedTime", std::to_string(static_cast<long long>(std::floor(rewardedTime / 3600))), false);
    // The text is set once per call and does not count down by itself; a newer time needs another
    // call.
    if (_keyLabelParams)
        _keyLabelParams->SetParameterValue("nextKey", NextKeyText(nextKey), false);
}

void ChestDetailsViewHandler::HideRewardedView() {
    if (ChestButtons)
        ChestButtons->SetActive(true);
    if (RewardView)
        RewardView->SetActive(false);
}

} // namespace Nimbrel::Chest::View
