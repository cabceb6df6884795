/*
 * Applies the outcome of a match or mission, shows it and leads the player home. The arrival of
 * the scene context drives it: totals go to the player's data or the settings store, chest and
 * slots to the inventory, the result to the view, and a delayed rate box check is scheduled. The
 * home button cancels that check, queues the rewards and loads ARENA. One flag, set by the button
 * or by a context with nothing to show, keeps the way home to a single request.
 */
#include "home/results/Results.h"

#include "backend/PlayFabInventory.h"
#include "data/PlayerInfo.h"
#include "data/UserDeck.h"
#include "engine/Button.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/RequiredReference.h"
#include "engine/SettingsStore.h"
#include "home/results/ResultsHandler.h"
#include "home/rewards/Reward.h"
#include "home/rewards/RewardsHandler.h"
#include "match/MatchRecords.h"
#include "shell/analytics/EventBroadcaster.h"
#include "shell/common/SettingsStoreUtil.h"
#include "shell/scenes/ArenaContext.h"
#include "shell/scenes/SceneControl.h"
#include "shell/scenes/SceneName.h"

#include <string>

namespace Nimbrel::Scene {

namespace {
using SceneManagement::SceneName;

// A failure is logged with its key and goes no further, so one unsaved value does not hold up the
// rest.
void Store(std::string_view key, int value) {
    if (auto stored = Engine::Runtime::Current().settings().SetInt(key, value); !stored)
        Engine::Log::Error("Results: could not store \"" + std::string(key) +
                           "\": " + stored.error().Message);
}

// Shared by the open and close events so that both carry the same name and location and can be
// paired.
const EventBroadcaster::Parameters& MenuParameters() {
    static const EventBroadcaster::Parameters parameters{{"name", "match_results"}, {"location", "battle"}};
    return parameters;
}
} // namespace

void Results::Awake() {
    EventBroadcaster::Broadcast("view_results_screen");
    EventBroadcaster::Broadcast("app_menu_open", MenuParameters());
    auto& runtime = Engine::Runtime::Current();
    if (auto* playFab = runtime.FindWithTag("PlayFab"))
        _inventory = playFab->GetComponent<PlayFab::PlayFabInventory>();
    if (auto* rewards = runtime.FindWithTag(Common::RewardsHandler::Tag))
        _rewardsHandler = rewards->GetComponent<Common::RewardsHandler>();
}

void Results::Start() {
    Engine::RequireReference(*this, viewHandler, "viewHandler");
    Engine::RequireReference(*this, _playerInfo, "_playerInfo");
    Engine::RequireReference(*this, _userDeck, "_userDeck");
    Engine::RequireReference(*this, _homeButton, "_homeButton");
    if (_homeButton)
        _homeButton->onClick.AddListener([this] { OnClickHome(); }, this);
}

void Results::OnDestroy() {
    // The delayed call captures this popup, so it must not fire once the popup is gone.
    _rateBoxCall.Cancel();
    EventBroadcaster::Broadcast("app_menu_close", MenuParameters());
}

void Results::OnSceneContext(std::shared_ptr<ResultsContext> given) {
    auto* control = Talvex::SceneManagement::SceneControl::Instance();
    if (!given || !given->rewardInfo || !given->matchInfo) {
        // Nothing to show: straight home, with nothing applied.
        _homeRequested = true;
        // With the flag already set, a press on the home button returns early and cannot ask for
        // ARENA a second time.
        if (control)
            control->LoadMainScene(SceneName::ARENA, nullptr, FullscreenVFXType::WIPE_IN,
                                   FullscreenVFXType::WIPE_OUT, true);
        return;
    }
    const auto& reward = *given->rewardInfo;
    // With this flag set, only the gold and trophy totals are kept, in the settings store; arena,
    // level and xp are not written, and the player's data is left as it is.
    if (given->localSaveResourcesValues) {
        Store("player_gold_total", reward.goldTotal);
        Store("player_trophies", reward.trophiesTotal);
    } else if (_playerInfo) {
        // The displayed values stay behind: the fly-in at home brings them up.
        _playerInfo->SetArena(reward.arena);
        _playerInfo->SetLevel(reward.level, false);
        _playerInfo->SetXp(reward.xpTotal, false);
        _playerInfo->SetCurrency("GO", reward.goldTotal, false);
    }

    // A chest counts as granted only with an instance id. QueueRewards makes the same test, so a
    // chest that is not added here does not fly in at home either.
    if (reward.grantedChest && !reward.grantedChest->ItemInstanceId.empty() && _inventory) {
        _inventory->AddOrUpdateItem(*reward.grantedChest);
        EventBroadcaster::Broadcast(
            "game_resource_update",
            {{"name", reward.grantedChest->ItemId},
             {"type", "item"},
             {"subtype", "chest"},
             {"amount", "1"},
             {"new_total", std::to_string(_inventory->GetItemAmountByClass(reward.grantedChest->ItemClass))},
             {"context", "undefined"},
             {"location", "undefined"},
             {"value", "null"}});
    }
    if (reward.slotsGranted)
        for (const ItemInstance& slot : *reward.slotsGranted) {
            if (_inventory)
                _inventory->AddOrUpdateItem(slot);
            // Counted even when no inventory was found. Two granted slots add 2, and applying the
            // same context again would add them again, so a context must be applied once.
            if (_userDeck)
                ++_userDeck->unlockedSlots;
        }

    if (viewHandler)
        viewHandler->SetResult(given->isWinner, reward, *given->matchInfo);
    // Unscaled time keeps the wait at 1.5 real seconds even when game time is slowed or stopped.
    _rateBoxCall = Engine::Runtime::Current().DelayedCall(
        RateBoxDelaySeconds, Engine::TimeBase::Unscaled, [this] { TryShowRateBox(); }, this);
}

// The box is offered when the player has not answered it, the title data allows it, and the
// victories since the last offer reach the attempts so far plus the minimum. The first check on a
// device counts from one victory below the current total.
void Results::TryShowRateBox() {
    auto& settings = Engine::Runtime::Current().settings();
    const int victories = settings.GetInt("total_victories", 0);
    // Missing keys read as a fresh start: status 0 means not answered yet, and an absent
    // show_rate_box means no offer.
    const int status = settings.GetInt("rate_box_status", 0);
    const int attempts = settings.GetInt("rate_box_attempts", 0);
    const int minimum = settings.GetInt("rate_box_min_victories", 0);
    const bool show = SettingsStoreUtil::GetBool("show_rate_box", false);
    int last = 0;
    if (settings.HasKey("rate_box_victories_last_attempt")) {
        last = settings.GetInt("rate_box_victories_last_attempt", 0);
    } else {
        // With 7 victories and no mark, 6 is stored. A minimum of 1 and no attempts then give 0 +
        // 1 + 6 = 7, an offer at once; a minimum of 3 waits for 9 victories. The mark is stored
        // even when no offer follows, so later checks count from it.
        last = victories - 1;
        Store("rate_box_victories_last_attempt", last);
    }
    // In wide integers: stored counters near the limit must not wrap into an offer.
    if (status != 0 || !show ||
        static_cast<long long>(victories) < static_cast<long long>(attempts) + minimum + last)
        return;
    // Both counters change before the popup loads, so an offer counts even if the player puts it
    // off. Each one raises the bar: after a first offer at 9 victories with a minimum of 3, the
    // next needs 1 + 3 + 9 = 13.
    SettingsStoreUtil::Increment("rate_box_attempts");
    Store("rate_box_victories_last_attempt", victories);
    if (auto* control = Talvex::SceneManagement::SceneControl::Instance())
        control->LoadPopupScene(SceneName::RATE_BOX, nullptr, nullptr);
}

void Results::OnClickHome() {
    // QueueRewards reads the context's reward info without a check of its own, so it must be known
    // to exist here.
    if (_homeRequested || !context || !context->rewardInfo)
        return;
    _homeRequested = true;
    // Cancelled so that the rate box does not come up over the change of scene.
    _rateBoxCall.Cancel();
    // Handed over before the load is requested, while this popup and the containers the rewards
    // start from still exist.
    QueueRewards();
    if (auto* control = Talvex::SceneManagement::SceneControl::Instance())
        control->LoadMainScene(SceneName::ARENA, context->customArenaContext, FullscreenVFXType::CLOUD_IN,
                               FullscreenVFXType::CLOUD_OUT, true);
}

// Gold and trophies are always queued, a zero change without a view, so the counters at home move
// to the totals; they fly in in this order, then the chest.
void Results::QueueRewards() {
    // The totals were applied when the context arrived, so a missing queue costs the display at
    // home, not the rewards, and the caller still loads ARENA.
    if (!_rewardsHandler) {
        Engine::Log::Error("Results: no reward queue on the object tagged \"RewardsHandler\"");
        return;
    }
    const auto& reward = *context->rewardInfo;
    _rewardsHandler->AddReward(
        Common::Reward::Of(Common::RewardType::GOLD,
                           Common::RewardCurrency{"GO", reward.goldDelta, reward.goldTotal}),
        reward.goldDelta > 0 ? _goldDisplayContainer : nullptr);
    // Losses are queued too: 8 trophies lost from 100 pass -8 and 92, with no container to start
    // from.
    _rewardsHandler->AddReward(
        Common::Reward::Of(Common::RewardType::PLAYER_TROPHIES,
                           Common::Statistic{"Trophies", reward.trophiesDelta, reward.trophiesTotal}),
        reward.trophiesDelta > 0 ? _trophiesDisplayContainer : nullptr);
    const auto& chest = reward.grantedChest;
    if (!chest || chest->ItemInstanceId.empty() || !_inventory)
        return;
    // The reward needs the chest's catalog entry, so it is queued from the lookup's callback. If
    // the lookup fails nothing is queued, but the inventory has held the chest since the context
    // arrived.
    _inventory->GetItemById(
        chest->ItemId,
        [&](const CatalogItem& item) {
            _rewardsHandler->AddReward(
                Common::Reward::Of(Common::RewardType::CHEST, Common::RewardItem::Of(*chest, item)),
                _chestDisplayContainer);
        },
        [] {});
}

} // namespace Nimbrel::Scene
