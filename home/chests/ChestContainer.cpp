/*
 * Runs the lobby's chest rack together with the key counter and the rewarded-video offer. Awake
 * finds the services, builds the chest slots and asks the server for keys; Update counts down
 * locally and asks again when the time runs out. A click on a slot fetches the chest's rewards and
 * opens a details popup, whose callback starts the OpenChest coroutine. Key answers pass through
 * CopyKeys before the ad check and the labels, because both depend on the stored counts. Callbacks
 * that wait on a service hold an Engine::Ref and leave the rack alone once it is gone.
 */
#include "home/chests/ChestContainer.h"

#include "backend/PlayFabChest.h"
#include "backend/PlayFabInventory.h"
#include "backend/PlayFabKeys.h"
#include "backend/PlayfabErrorMessageKeys.h"
#include "data/DescriptorTypes.h"
#include "data/PlayerInfo.h"
#include "engine/Button.h"
#include "engine/Canvas.h"
#include "engine/CanvasGroup.h"
#include "engine/Completion.h"
#include "engine/GameObject.h"
#include "engine/LocalizationParams.h"
#include "engine/LocalizedText.h"
#include "engine/Log.h"
#include "engine/RectTransform.h"
#include "engine/RequiredReference.h"
#include "engine/Runtime.h"
#include "engine/Sequence.h"
#include "engine/Text.h"
#include "home/chests/ChestContext.h"
#include "home/chests/ChestDetailsContext.h"
#include "home/chests/ChestView.h"
#include "home/chests/ReduceKeyTimerView.h"
#include "shell/analytics/AnalyticsHub.h"
#include "shell/analytics/EventBroadcaster.h"
#include "shell/scenes/SceneControl.h"
#include "shell/services/RewardedVideoHandler.h"
#include "shell/tutorial/TasksCompleteChecker.h"
#include "shell/ui/FeedbackView.h"
#include "shell/ui/LoadingViewHandler.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>
#include <utility>
#include <variant>

using Nimbrel::ItemInstance;
using Nimbrel::Chest::ChestView;
using Nimbrel::PlayFab::NimbrelPlayFabErrorCode;
using Nimbrel::PlayFab::UpdateKeysResponse;
using Nimbrel::SceneManagement::SceneName;

namespace {

// Both looked up in the completed tutorials and added to them after an opening, so the two uses
// must keep the same key.
constexpr const char* kTutorialOpenChest = "TutorialOpenChest";
constexpr const char* kRewardedVideoTrigger = "cut_keytimer_rewarded_video";
constexpr float kMessageSeconds = 3;

// Returns null when no object carries the tag; callers keep the pointer and test it before use.
template <class T> T* OnTag(const char* tag) {
    auto* object = Engine::Runtime::Current().FindWithTag(tag);
    return object ? object->GetComponent<T>() : nullptr;
}

void SetScaleY(Engine::RectTransform* rect, float y) {
    auto scale = rect->localScale();
    rect->SetLocalScale({scale.x, y, scale.z});
}

// The tween reads and writes through a plain pointer, so it must not outlive the rect. Setting the
// rect as target lets Kill(rect) in OnDestroy and SetEndAnimationState reach it.
Engine::Tween& ScaleYTo(Engine::RectTransform* rect, float y, float seconds) {
    return Engine::Runtime::Current()
        .tweens()
        .To<float>([rect] { return rect->localScale().y; }, [rect](float v) { SetScaleY(rect, v); }, y,
                   seconds)
        .SetEase(Engine::Ease::OutQuart)
        .SetTarget(rect);
}

// Touches only the anchored position, so it can run beside ScaleYTo on the same rect.
Engine::Tween& MoveTo(Engine::RectTransform* rect, Engine::Vector2 position, float seconds) {
    return Engine::Runtime::Current()
        .tweens()
        .To<Engine::Vector2>([rect] { return rect->anchoredPosition(); },
                             [rect](Engine::Vector2 p) { rect->SetAnchoredPosition(p); }, position, seconds)
        .SetEase(Engine::Ease::OutQuart)
        .SetTarget(rect);
}

// Empties the list before the first call, so a callback that queues another adds to a fresh list
// instead of changing the one being walked. Empty functions, queued when a caller passes no
// callback, are skipped.
void RunAll(std::vector<std::function<void()>>& pending) {
    auto callbacks = std::exchange(pending, {});
    for (auto& callback : callbacks)
        if (callback)
            callback();
}

// Handed to the analytics calls by address; at namespace scope it outlives every rack.
const EventBroadcaster::Parameters kRewardedVideoParameters = {{"name", "rewarded_video_offer"},
                                                               {"location", "lobby"}};

} // namespace

void ChestContainer::Awake() {
    Engine::RequireReference(*this, _layout, "_layout");
    Engine::RequireReference(*this, _numberOfKeys, "_numberOfKeys");
    Engine::RequireReference(*this, _timeForNextKey, "_timeForNextKey");
    Engine::RequireReference(*this, _playerInfo, "_playerInfo");
    Engine::RequireReference(*this, _errorMessageKeys, "_errorMessageKeys");
    Engine::RequireReference(*this, _reduceKeyTimerView, "_reduceKeyTimerView");
    Engine::RequireReference(*this, _rewardedVideoButton, "_rewardedVideoButton");
    Engine::RequireReference(*this, _rewardedVideoHandler, "_rewardedVideoHandler");
    Engine::RequireReference(*this, _chestContainer, "_chestContainer");
    Engine::RequireReference(*this, _keysContainer, "_keysContainer");
    Engine::RequireReference(*this, _rewardedVideoContainer, "_rewardedVideoContainer");

    _chestsDict.clear();
    // Until the first key answer sets this flag, clicks on chests and on the video button are
    // ignored.
    _hasKeyInformation = false;
    _canvas = gameObject().GetComponent<Engine::Canvas>();
    SetNormalSortingOrder();

    _loadingViewHandler =
        OnTag<Nimbrel::Common::LoadingViewHandler>(Nimbrel::Common::LoadingViewHandler::Tag);
    // One tagged object carries all three services, so they are found or missed together when the
    // tag is looked up.
    if (auto* playFab = Engine::Runtime::Current().FindWithTag("PlayFab")) {
        _playFabInventory = playFab->GetComponent<Nimbrel::PlayFab::PlayFabInventory>();
        _playFabKeys = playFab->GetComponent<Nimbrel::PlayFab::PlayFabKeys>();
        _playFabChest = playFab->GetComponent<Nimbrel::PlayFab::PlayFabChest>();
    }
    _feedbackView = OnTag<Nimbrel::Feedback::FeedbackView>(Nimbrel::Feedback::FeedbackView::Tag);

    // Shown until UpdateKeys first runs and clears the term.
    if (_timeForNextKey)
        if (auto* localized = _timeForNextKey->gameObject().GetComponent<Engine::LocalizedText>())
            localized->SetTerm("no-connection");
    if (_rewardedVideoButton)
        _rewardedVideoButton->onClick.AddListener([this] { OnRVButtonClick(); }, this);
    if (_rewardedVideoReduceTime)
        _rewardedVideoReduceTime->SetParameterValue("rewardedTime", "0", false);
    // Connected before KeysRequest, because a key answer starts the availability check whose
    // outcome arrives here.
    if (_rewardedVideoHandler)
        _adAvailability = _rewardedVideoHandler->OnCheckAdAvailabilityDone.Connect(
            [this](bool isAdReady) { OnCheckAdAvailabilityDone(isAdReady); });

    // Needs the inventory pointer found above; without it the rack logs an error and stays empty.
    FetchChests();
    KeysRequest();

    if (_keysContainer) {
        // The authored position is the resting place and must be read before SetInitAnimationState
        // moves the panel. The hidden place is one panel width to the left: x 120 with width 300
        // gives -180.
        _onScreenKeyContainerPosition = _keysContainer->anchoredPosition();
        _outOfScreenKeyContainerPosition = {_onScreenKeyContainerPosition.x - _keysContainer->sizeDelta().x,
                                            _onScreenKeyContainerPosition.y};
    }
    if (_rewardedVideoContainer) {
        // Mirrors the keys panel on the other side: the hidden place is one width to the right, so
        // x -120 with width 300 gives 180.
        _onScreenRewardedVideoContainerPosition = _rewardedVideoContainer->anchoredPosition();
        _outOfScreenRewardedVideoContainerPosition = {_onScreenRewardedVideoContainerPosition.x +
                                                          _rewardedVideoContainer->sizeDelta().x,
                                                      _onScreenRewardedVideoContainerPosition.y};
    }
    // Comes last because it moves the panels to the hidden positions worked out just above.
    SetInitAnimationState();
}

void ChestContainer::OnDestroy() {
    // The ad listener captures a plain this, so its connection is given up here.
    _adAvailability = {};
    _isDestroyed = true;
    // The tweens write through plain rect pointers and must stop before those rects go away.
    for (auto* rect : {_chestContainer, _keysContainer, _rewardedVideoContainer})
        if (rect)
            Engine::Runtime::Current().tweens().Kill(rect);
}

// Rebuilds the rack from the inventory. The old slot objects are destroyed before the map is
// cleared, since the map is where their pointers are kept.
void ChestContainer::FetchChests() {
    for (auto& [id, slot] : _chestsDict)
        Engine::Runtime::Current().Destroy(&slot->gameObject());
    _chestsDict.clear();
    if (!_playFabInventory) {
        Engine::Log::Error("Error fetching chests");
        return;
    }
    std::vector<ItemInstance> chests;
    // The callback fills a local by reference, so this relies on the inventory answering before
    // the call returns. On failure the list stays empty and the loop below does nothing.
    _playFabInventory->GetInstancesByClasses(
        {"chest"}, [&chests](const std::vector<ItemInstance>& found) { chests = found; },
        [] { Engine::Log::Error("Error fetching chests"); }, true);
    for (const auto& instance : chests) {
        bool found = false;
        _playFabInventory->GetItemById(
            instance.ItemId,
            [&](const Nimbrel::CatalogItem& catalogItem) {
                // Set before the data is parsed, so a chest with unreadable data or a bad template
                // gets its own error and is not also reported as missing from the catalog.
                found = true;
                auto data = Nimbrel::Chest::ChestCustomData::FromJson(catalogItem.CustomData);
                if (!data) {
                    Engine::Log::Error("The chest's catalog data cannot be read: " + instance.ItemId + ": " +
                                       data.error().Message);
                    return;
                }
                auto* object = Engine::Runtime::Current().Instantiate(_chest, _layout);
                auto* slot = object ? object->GetComponent<ChestView>() : nullptr;
                if (!slot) {
                    Engine::Log::Error("The chest slot template has no ChestView: " + _chest);
                    return;
                }
                slot->SetChestItem(instance, data->type, data->arena);
                // The slot keeps this callback, so it holds Refs to both the rack and the slot and
                // ignores a click once either is gone.
                Engine::Ref<ChestContainer> self(this);
                Engine::Ref<ChestView> view(slot);
                slot->OnChestSelected = [self, view](const ItemInstance& item) {
                    if (self && view)
                        self->OnChestClick(*view.get(), item);
                };
                // Keyed by the instance id, not the catalog id, so two chests of the same kind get
                // a slot each.
                _chestsDict[instance.ItemInstanceId] = slot;
            },
            [] {});
        if (!found)
            Engine::Log::Error("There is no catalog item for this item id: " + instance.ItemId);
    }
}

// Nothing counts down while the keys are full or a request is pending; in both cases the labels
// keep their last text.
void ChestContainer::Update() {
    if (_keys >= _maxKeys || _updatingKeys)
        return;
    // Unscaled time keeps the countdown tied to real seconds when the game's time scale changes.
    _nextKeySeconds -= Engine::Runtime::Current().time().unscaledDeltaTime;
    // The local countdown grants no key itself. Reaching zero only asks the server, and the count
    // changes when its answer is copied in.
    if (_nextKeySeconds <= 0)
        KeysRequest();
    UpdateKeys();
}

void ChestContainer::KeysRequest() {
    // One request loop at a time: while it waits on the server the countdown stands still, so an
    // outage never gathers loops or requests; the loop asks again after each answer or time-out.
    if (_updatingKeys || !_playFabKeys)
        return;
    // Set before the loop starts, so that an answer arriving at once can clear it without being
    // overwritten.
    _updatingKeys = true;
    Engine::Ref<ChestContainer> self(this);
    _playFabKeys->StartKeyRequestLoop([self](const UpdateKeysResponse& response) {
        auto* rack = self.get();
        if (!rack)
            return;
        // The counts go in first: the ad check ends in OnCheckAdAvailabilityDone, which compares
        // _keys with _maxKeys, and UpdateKeys prints them.
        rack->CopyKeys(response);
        rack->_updatingKeys = false;
        rack->_hasKeyInformation = true;
        rack->CheckAdAvailability();
        rack->UpdateKeys();
    });
}

void ChestContainer::CopyKeys(const UpdateKeysResponse& response) {
    _keys = response.Keys;
    _maxKeys = response.MaxKeys;
    // Converted to fractional seconds so that Update can subtract frame times; 90500 ms becomes
    // 90.5.
    _nextKeySeconds = std::chrono::duration<double>(response.NextKey).count();
    _rewardedTime = response.RewardedTime;
}

// A single request outside the loop, used after failures that leave the local count in doubt. It
// passes no failure handlers, so the rack keeps its present figures until an answer comes.
void ChestContainer::ResyncKeys() {
    if (!_playFabKeys)
        return;
    Engine::Ref<ChestContainer> self(this);
    _playFabKeys->UpdateKeys(
        [self](const UpdateKeysResponse& response) {
            if (auto* rack = self.get())
                rack->UpdateKeysAndAnimate(response);
        },
        nullptr, nullptr);
}

// A failed answer does not prove that the opening failed on the server. Keys and inventory are
// both fetched again, and the slot is removed only if the chest is no longer held.
void ChestContainer::ResyncAfterFailedOpening(const std::string& chestInstanceId) {
    ResyncKeys();
    if (!_playFabInventory)
        return;
    Engine::Ref<ChestContainer> self(this);
    _playFabInventory->ResyncWithServer([self, chestInstanceId] {
        auto* rack = self.get();
        // A chest that is still held was not opened, so its slot and the details popup stay for
        // another try.
        if (!rack || !rack->_playFabInventory || rack->_playFabInventory->HasItem(chestInstanceId))
            return;
        // The server opened the chest although its answer was lost: its slot and details go, and
        // what it gave is in the copies that the resync took.
        if (auto found = rack->_chestsDict.find(chestInstanceId); found != rack->_chestsDict.end()) {
            // Cleared first, so the slot cannot report another click while its object is being
            // removed.
            found->second->OnChestSelected = nullptr;
            Engine::Runtime::Current().Destroy(&found->second->gameObject());
            rack->_chestsDict.erase(found);
        }
        if (auto* control = Talvex::SceneManagement::SceneControl::Instance())
            control->UnloadPopupScene(SceneName::CHEST_DETAILS);
    });
}

// Rounds up to whole milliseconds, so a remaining fraction is never reported as zero: 1.2345 s
// gives 1235 ms, and 0.0001 s gives 1 ms.
std::chrono::milliseconds ChestContainer::nextKey() const {
    return std::chrono::milliseconds(static_cast<long long>(std::ceil(_nextKeySeconds * 1000)));
}

void ChestContainer::UpdateKeys() {
    if (_numberOfKeys)
        _numberOfKeys->text = std::to_string(_keys);
    if (_timeForNextKey) {
        // From now on the label shows figures, not a term.
        if (auto* localized = _timeForNextKey->gameObject().GetComponent<Engine::LocalizedText>())
            localized->SetTerm("");
        if (_keys < _maxKeys) {
            // Whole seconds, rounded down, and never below zero, because a frame can carry the
            // countdown slightly past it. For example 3725.8 becomes 3725 and prints as 01:02:05.
            const long long total = std::max(0LL, static_cast<long long>(std::floor(_nextKeySeconds)));
            char text[32];
            std::snprintf(text, sizeof text, "%02lld:%02lld:%02lld", (total / 3600) % 24, (total / 60) % 60,
                          total % 60);
            _timeForNextKey->text = text;
        } else {
            _timeForNextKey->text = "MAX";
        }
    }
    // The server's figure is in seconds and the text takes whole hours, rounded down: 7200 gives 2
    // and 5400 gives 1.
    if (_rewardedVideoReduceTime)
        _rewardedVideoReduceTime->SetParameterValue(
            "rewardedTime", std::to_string(static_cast<long long>(std::floor(_rewardedTime / 3600))), false);
}

// The result does not come back from this call but through the signal connected in Awake.
void ChestContainer::CheckAdAvailability() {
    if (_rewardedVideoHandler)
        _rewardedVideoHandler->ChekRewardedVideoAvailability();
}

void ChestContainer::ShowMessage(const std::string& title, const std::string& message, bool playSound) {
    if (_feedbackView)
        _feedbackView->ShowAutoHideMessage(title, message, kMessageSeconds, playSound);
}

// Codes without an entry, or a missing table, give the same key that is used when the server
// cannot be reached.
std::string ChestContainer::MessageForCode(int code) const {
    if (_errorMessageKeys) {
        auto found = _errorMessageKeys->map.find(static_cast<NimbrelPlayFabErrorCode>(code));
        if (found != _errorMessageKeys->map.end())
            return found->second;
    }
    return "ERROR_COULDNT_CONNECT_TO_SERVER";
}

void ChestContainer::ShowLoading() {
    if (_loadingViewHandler)
        _loadingViewHandler->Show();
}

void ChestContainer::HideLoading() {
    if (_loadingViewHandler)
        _loadingViewHandler->Hide();
}

// ---- rewarded video

void ChestContainer::OnRVButtonClick() {
    if (!_isClickEnabled || !_hasKeyInformation)
        return;
    // Three cases: with an ad ready and 3 of 5 keys the confirmation view opens; with an ad ready
    // and 5 of 5 the player is told the keys are full; with no ad the count does not matter.
    if (_isAdReady && _keys < _maxKeys) {
        Engine::Ref<ChestContainer> self(this);
        // The video starts only from this callback, so closing the view without confirming leaves
        // the keys and the ad alone.
        _reduceKeyTimerView->Show(_rewardedTime, [self] {
            auto* rack = self.get();
            if (!rack || !rack->_rewardedVideoHandler)
                return;
            rack->_rewardedVideoHandler->ShowRewardedVideo(
                kRewardedVideoTrigger, "arena",
                [self](const std::string& trigger, bool ready) {
                    if (self)
                        self->WillPresentRewardedVideo(trigger, ready);
                },
                [self](const std::string& trigger, bool reward) {
                    if (self)
                        self->OnPresentationFinished(trigger, reward);
                },
                [self](const std::string& trigger) {
                    if (self)
                        self->OnPresentationError(trigger);
                });
            rack->_reduceKeyTimerView->Close("start_rewarded_video", false);
        });
    } else if (_isAdReady) {
        ShowMessage("feedback_alert", "RV_ERROR_FULL-KEYS", true);
    } else {
        ShowMessage("feedback_error", "RV_ERROR_NO-VIDEO", true);
    }
}

// The loading view shown here stays up through the video. OnPresentationFinished,
// OnPresentationError or the server's answer must take it down again.
void ChestContainer::WillPresentRewardedVideo(const std::string& /*triggerName*/, bool isAdReady) {
    Engine::Log::Info("[RewardedVideo] WillPresentRewardedVideo");
    if (!isAdReady) {
        ShowMessage("feedback_error", "RV_ERROR_NO-VIDEO", false);
        return;
    }
    Talvex::Analytics::AnalyticsHub::SocialSendEvent("ads_rewarded_video_start", &kRewardedVideoParameters);
    ShowLoading();
}

// Finishing the video changes no keys locally. The server is asked to shorten the timer, and its
// answer carries the new count and time.
void ChestContainer::OnPresentationFinished(const std::string& /*triggerName*/, bool shouldReward) {
    if (!shouldReward) {
        Talvex::Analytics::AnalyticsHub::SocialSendEvent("ads_rewarded_video_quit",
                                                         &kRewardedVideoParameters);
        ShowMessage("feedback_alert", "RV_ERROR_USER-CANCELED", false);
        HideLoading();
        return;
    }
    Talvex::Analytics::AnalyticsHub::SocialSendEvent("ads_rewarded_video_end", &kRewardedVideoParameters);
    if (!_playFabKeys) {
        ShowMessage("feedback_error", "RV_ERROR_GENERIC", false);
        HideLoading();
        return;
    }
    Engine::Ref<ChestContainer> self(this);
    // One handler for both kinds of failure. The reduction may have been applied although the
    // answer failed, so the keys are fetched again.
    auto failed = [self] {
        if (auto* rack = self.get()) {
            rack->ShowMessage("feedback_error", "RV_ERROR_GENERIC", false);
            rack->HideLoading();
            rack->ResyncKeys();
        }
    };
    _playFabKeys->KeyReduceTimeUsingRV(
        [self](const UpdateKeysResponse& response) {
            if (auto* rack = self.get()) {
                rack->HideLoading();
                rack->UpdateKeysAndAnimate(response);
            }
        },
        [failed](NimbrelPlayFabErrorCode) { failed(); }, [failed](const std::string&) { failed(); });
}

void ChestContainer::OnPresentationError(const std::string& /*triggerName*/) {
    ShowMessage("feedback_error", "RV_ERROR_GENERIC", false);
    HideLoading();
}

void ChestContainer::UpdateKeysAndAnimate(const UpdateKeysResponse& response) {
    // Sent before CopyKeys, while _keys still holds the old count: going from 3 to 5 reports an
    // amount of 2 and a total of 5.
    AnalyticsSendKeyEvent(response.Keys - _keys, response.Keys);
    CopyKeys(response);
    CheckAdAvailability();
    UpdateKeys();
}

// Also runs when only the counts have changed, because CheckAdAvailability follows each stored key
// answer.
void ChestContainer::OnCheckAdAvailabilityDone(bool isAdReady) {
    _isAdReady = isAdReady;
    // Full keys withdraw the offer even when an ad is ready, since there is no countdown to
    // shorten.
    const bool offer = isAdReady && _keys < _maxKeys;
    if (_rewardedVideoEnable)
        _rewardedVideoEnable->SetActive(offer);
    if (_rewardedVideoDisabled)
        _rewardedVideoDisabled->SetActive(!offer);
    // Only dims the button. A press still reaches OnRVButtonClick, which tells the player why
    // there is no offer.
    if (_rewardedVideoButtonContentGroup)
        _rewardedVideoButtonContentGroup->alpha = offer ? 1.0f : 0.6f;
}

// The amount is signed, positive for keys gained and negative for keys spent; an unchanged count
// sends nothing.
void ChestContainer::AnalyticsSendKeyEvent(int amount, int newTotal) {
    if (amount == 0)
        return;
    EventBroadcaster::Broadcast("game_resource_update", {{"name", "key"},
                                                         {"type", "item"},
                                                         {"subtype", "key"},
                                                         {"amount", std::to_string(amount)},
                                                         {"new_total", std::to_string(newTotal)},
                                                         {"context", "undefined"},
                                                         {"location", "undefined"},
                                                         {"value", "null"}});
}

// ---- chests

ChestView* ChestContainer::GetChestDisplay(const std::string& itemInstanceId) const {
    // Looked up with find, since indexing would add an empty slot for an unknown id.
    auto found = _chestsDict.find(itemInstanceId);
    return found == _chestsDict.end() ? nullptr : found->second;
}

// Returns a copy, so a caller can walk the ids while slots are opened and removed.
std::vector<std::string> ChestContainer::chestInstanceIds() const {
    std::vector<std::string> ids;
    for (const auto& [id, slot] : _chestsDict)
        ids.push_back(id);
    return ids;
}

// The popup opens only after the rewards have arrived. The context is filled in two steps,
// click-time data here and rewards in the answer, and the shared pointer keeps it alive between
// them.
void ChestContainer::OnChestClick(ChestView& goInstance, const ItemInstance& item) {
    if (!_isClickEnabled || !_hasKeyInformation || !_playFabChest)
        return;
    ShowLoading();
    auto context = std::make_shared<Nimbrel::Scene::ChestDetailsContext>();
    context->itemInstance = item;
    Engine::Ref<ChestContainer> self(this);
    Engine::Ref<ChestView> view(&goInstance);
    // The popup may outlive the slot, so opening needs both the rack and the slot to exist still.
    context->openChest = [self, view, item] {
        if (self && view)
            self->OnChestOpen(*view.get(), item);
    };
    context->onRewarded = [self](const UpdateKeysResponse& response) {
        if (self)
            self->UpdateKeysAndAnimate(response);
    };
    // A snapshot taken at the click; the countdown keeps running in the rack while the rewards are
    // fetched.
    context->keys = _keys;
    context->nextKey = nextKey();
    context->rewardedTime = _rewardedTime;
    // Shared by the error-code and connection failures, so both notify the listener, take down the
    // loading view and show a message.
    auto failed = [self](const std::string& message) {
        auto* rack = self.get();
        if (!rack)
            return;
        if (rack->onChestDetailsError)
            rack->onChestDetailsError();
        rack->HideLoading();
        rack->ShowMessage("feedback_error", message, true);
    };
    _playFabChest->ChestRewards(
        item.ItemId,
        [self, context](const Nimbrel::PlayFab::ChestRewards& rewards) {
            auto* rack = self.get();
            if (!rack)
                return;
            context->currencies = rewards.currencies;
            // Rewards without quantities become an empty map, so the popup's context holds a map
            // in either case.
            context->currenciesQuantity = rewards.currenciesQuantity.value_or(
                std::map<std::string, Nimbrel::PlayFab::DropAmountData>{});
            context->dropAmount = rewards.dropAmount;
            context->chestDropItems = rewards.chestDropItems;
            rack->HideLoading();
            if (auto* control = Talvex::SceneManagement::SceneControl::Instance())
                control->LoadPopupScene(SceneName::CHEST_DETAILS, context, rack->onChestDetails);
        },
        [self, failed](NimbrelPlayFabErrorCode code) {
            if (auto* rack = self.get())
                failed(rack->MessageForCode(static_cast<int>(code)));
        },
        [failed](const std::string&) { failed("ERROR_COULDNT_CONNECT_TO_SERVER"); });
}

void ChestContainer::OnChestOpen(ChestView& goInstance, const ItemInstance& item) {
    if (!_playFabChest)
        return;
    // The slot is passed as a Ref because it may be destroyed while the coroutine waits.
    StartRoutine(OpenChest(Engine::Ref<ChestView>(&goInstance), item));
}

// Both parameters are taken by value: the coroutine keeps its own copies across the wait, where
// references to the caller's objects could dangle.
Engine::Routine ChestContainer::OpenChest(Engine::Ref<ChestView> view, ItemInstance item) {
    ShowLoading();
    const auto* completed = _playerInfo ? &_playerInfo->tutorialsCompleted : nullptr;
    // Missing player info or an unset list counts as not completed, so the opening is then sent as
    // a tutorial one. Worked out before AddCompletedTutorial below, which would change the result.
    const bool isTutorial =
        !completed || !*completed ||
        std::find((*completed)->begin(), (*completed)->end(), kTutorialOpenChest) == (*completed)->end();
    Engine::Completion<Nimbrel::PlayFab::UnlockChestAnswer> unlocked;
    // The three outcomes feed one completion, so the code after the wait tells success, error code
    // and connection failure apart by the type held in the answer.
    _playFabChest->UnlockChestUsingMultiplier(item.ItemInstanceId, unlocked.Callback(), unlocked.Callback(),
                                              unlocked.Callback(), isTutorial);
    const auto& answer = co_await unlocked;
    // Tested ahead of the general failure path: a chest the server no longer has leads to a
    // resync, without an error message or onChestOpenError.
    if (const auto* code = std::get_if<NimbrelPlayFabErrorCode>(&answer);
        code && *code == NimbrelPlayFabErrorCode::ChestInstanceNotFound) {
        OnChestGone(item.ItemInstanceId);
        co_return;
    }
    const auto* result = std::get_if<Nimbrel::PlayFab::UnlockChestResult>(&answer);
    if (!result) {
        // Null here means that the answer held no error code, and the connection message is used
        // instead.
        const auto* code = std::get_if<NimbrelPlayFabErrorCode>(&answer);
        if (onChestOpenError)
            onChestOpenError();
        HideLoading();
        ShowMessage("feedback_error",
                    code ? MessageForCode(static_cast<int>(*code)) : "ERROR_COULDNT_CONNECT_TO_SERVER", true);
        // Covers an opening that went through on the server although its answer reported a
        // failure.
        ResyncAfterFailedOpening(item.ItemInstanceId);
        co_return;
    }

    HideLoading();
    // Runs after each successful opening, not only a tutorial one, and not on the failure paths
    // above.
    if (_playerInfo)
        _playerInfo->AddCompletedTutorial(kTutorialOpenChest);
    auto context = std::make_shared<Nimbrel::Scene::ChestContext>();
    context->unlockResult = result->UnlockResult;
    context->itemsModified = result->ItemsModified;
    context->isTutorial = isTutorial;
    // Called by the opening popup when the player collects, whether or not the rack still exists.
    context->onClose = [self = Engine::Ref<ChestContainer>(this)] {
        if (auto* control = Talvex::SceneManagement::SceneControl::Instance())
            control->UnloadPopupScene(SceneName::CHEST_DETAILS);
        if (auto* rack = self.get(); rack && rack->onChestUnlockClose)
            rack->onChestUnlockClose();
        EventBroadcaster::Broadcast(
            "app_popup_close", {{"name", "chest_results"}, {"location", "lobby"}, {"dismissed", "TRUE"}});
    };

    // The cost comes from the server's result and is taken off before the event, which reports the
    // new total: 5 keys and a cost of 3 send -3 and 2. Falling below the maximum also lets Update
    // count down again.
    _keys -= result->RequiredKeys;
    AnalyticsSendKeyEvent(-result->RequiredKeys, _keys);
    UpdateKeys();
    CheckAdAvailability();

    // The slot may have gone during the wait. The map entry is erased by id either way, so no
    // stale pointer stays behind.
    if (auto* slot = view.get()) {
        slot->OnChestSelected = nullptr;
        Engine::Runtime::Current().Destroy(&slot->gameObject());
    }
    _chestsDict.erase(item.ItemInstanceId);

    // Without an inventory the event reports 0 chests left.
    const int left = _playFabInventory ? _playFabInventory->GetItemAmountByClass(item.ItemClass) : 0;
    EventBroadcaster::Broadcast("game_resource_update", {{"name", item.ItemId},
                                                         {"type", "item"},
                                                         {"subtype", "chest"},
                                                         {"amount", "-1"},
                                                         {"new_total", std::to_string(left)},
                                                         {"context", "undefined"},
                                                         {"location", "undefined"},
                                                         {"value", "null"}});
    EventBroadcaster::Broadcast("app_popup_view", {{"name", "chest_results"}, {"location", "lobby"}});
    if (auto* control = Talvex::SceneManagement::SceneControl::Instance())
        control->LoadPopupScene(SceneName::CHEST_UNLOCK, context, nullptr);
}

void ChestContainer::OnChestGone(const std::string& chestInstanceId) {
    // An earlier opening whose answer was lost went through on the server: what it granted is in
    // the server's holdings, so the rack takes those in place of a failure that did not happen.
    HideLoading();
    ResyncAfterFailedOpening(chestInstanceId);
}

// ---- panels

void ChestContainer::SetInitAnimationState() {
    // The flags are reset with the positions, so that the next animate-in call plays instead of
    // finishing at once.
    _isOnScreen = _isChestContainerOnScreen = _isAnimatingChestContainer = false;
    for (auto* rect : {_chestContainer, _keysContainer, _rewardedVideoContainer})
        if (rect)
            SetScaleY(rect, 0);
    if (_keysContainer)
        _keysContainer->SetAnchoredPosition(_outOfScreenKeyContainerPosition);
    if (_rewardedVideoContainer)
        _rewardedVideoContainer->SetAnchoredPosition(_outOfScreenRewardedVideoContainerPosition);
}

// Jumps to the finished layout without playing anything. Callbacks still waiting are dropped, not
// run, so a caller that needs to go on must do so itself.
void ChestContainer::SetEndAnimationState() {
    _isOnScreen = _isChestContainerOnScreen = true;
    _isAnimatingChestContainer = false;
    auto& tweens = Engine::Runtime::Current().tweens();
    for (auto* rect : {_chestContainer, _keysContainer, _rewardedVideoContainer})
        if (rect) {
            // Killed before the scale and position are set, or a running tween would overwrite
            // them on its next step.
            tweens.Kill(rect);
            rect->SetLocalScale({1, 1, 1});
        }
    // The stopped animations never report.
    _onChestContainerAnimationFinish.clear();
    _onKeyAndRewardedVideoContainersAnimationFinish.clear();
    if (_keysContainer)
        _keysContainer->SetAnchoredPosition(_onScreenKeyContainerPosition);
    if (_rewardedVideoContainer)
        _rewardedVideoContainer->SetAnchoredPosition(_onScreenRewardedVideoContainerPosition);
}

void ChestContainer::AnimateChestContainerIn(std::function<void()> onFinish) {
    // Already in place, so the callback runs at once, before this call returns.
    if (_isChestContainerOnScreen) {
        if (onFinish)
            onFinish();
        return;
    }
    _onChestContainerAnimationFinish.push_back(std::move(onFinish));
    // Calls made during the animation only join the queue, and one finish then serves them all.
    if (_isAnimatingChestContainer || !_chestContainer)
        return;
    _isAnimatingChestContainer = true;
    auto& sequence = Engine::Runtime::Current().tweens().CreateSequence();
    sequence.SetTarget(_chestContainer);
    // Grows to 1.05 in 0.3 s and settles at 1 in 0.1 s, a small bounce of 0.4 s in all.
    sequence.Append(ScaleYTo(_chestContainer, 1.05f, 0.3f));
    sequence.Append(ScaleYTo(_chestContainer, 1, 0.1f));
    Engine::Ref<ChestContainer> self(this);
    sequence.OnComplete([self] {
        if (auto* rack = self.get())
            rack->OnChestContainerAnimationFinish();
    });
}

void ChestContainer::OnChestContainerAnimationFinish() {
    // The flags change before the callbacks run, so a callback that calls AnimateChestContainerIn
    // again gets its answer at once.
    _isChestContainerOnScreen = true;
    _isAnimatingChestContainer = false;
    RunAll(_onChestContainerAnimationFinish);
}

void ChestContainer::AnimateKeysAndRewardedVideoIn(std::function<void()> onFinish) {
    _onKeyAndRewardedVideoContainersAnimationFinish.push_back(std::move(onFinish));
    if (!_keysContainer || !_rewardedVideoContainer)
        return;
    auto& sequence = Engine::Runtime::Current().tweens().CreateSequence();
    sequence.SetTarget(_keysContainer);
    // Both panels overshoot by 8 units towards the middle before settling: the keys panel coming
    // from the left passes its place by +8, the video panel coming from the right by -8.
    const Engine::Vector2 nudge{8, 0};
    sequence.Append(ScaleYTo(_keysContainer, 1.05f, 0.3f));
    // Append starts a new step and Join runs beside it, so four tweens share the first 0.3 s and
    // four more the last 0.1 s.
    sequence.Join(MoveTo(_keysContainer, _onScreenKeyContainerPosition + nudge, 0.3f));
    sequence.Join(ScaleYTo(_rewardedVideoContainer, 1.05f, 0.3f));
    sequence.Join(MoveTo(_rewardedVideoContainer, _onScreenRewardedVideoContainerPosition - nudge, 0.3f));
    sequence.Append(ScaleYTo(_keysContainer, 1, 0.1f));
    sequence.Join(MoveTo(_keysContainer, _onScreenKeyContainerPosition, 0.1f));
    sequence.Join(ScaleYTo(_rewardedVideoContainer, 1, 0.1f));
    sequence.Join(MoveTo(_rewardedVideoContainer, _onScreenRewardedVideoContainerPosition, 0.1f));
    Engine::Ref<ChestContainer> self(this);
    sequence.OnComplete([self] {
        if (auto* rack = self.get())
            rack->OnKeysAnimationFinish();
    });
}

void ChestContainer::OnKeysAnimationFinish() {
    RunAll(_onKeyAndRewardedVideoContainersAnimationFinish);
}

// Runs both animations side by side and reports once, when the later of the two has finished.
void ChestContainer::AnimateAllIn(std::function<void()> onFinish) {
    if (_isOnScreen) {
        if (onFinish)
            onFinish();
        return;
    }
    Engine::Ref<ChestContainer> self(this);
    // The count of 2 must match the two calls below. onFinish runs even if the rack has gone by
    // then; only the flag needs the rack.
    auto checker = std::make_shared<TasksCompleteChecker>(2, [self, onFinish = std::move(onFinish)] {
        if (auto* rack = self.get())
            rack->_isOnScreen = true;
        if (onFinish)
            onFinish();
    });
    // May report before returning when the chests are already on screen; the checker then still
    // waits for the second task.
    AnimateChestContainerIn([checker] { checker->OnTaskComplete(); });
    AnimateKeysAndRewardedVideoIn([checker] { checker->OnTaskComplete(); });
}

// Stays in force until SetNormalSortingOrder is called; the animations here do not switch the
// order themselves.
void ChestContainer::SetAnimationSortingOrder() {
    if (_canvas)
        _canvas->sortingOrder = AnimationCanvasSortingOrder;
}

void ChestContainer::SetNormalSortingOrder() {
    if (_canvas)
        _canvas->sortingOrder = NormalCanvasSortingOrder;
}
