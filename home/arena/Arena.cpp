/*
 * Runs the arena home screen. Awake wires the buttons, the chest rack and the name signal;
 * OnSceneContext then fills the profile, preloads the deck's parts and either plays pending
 * rewards or goes straight to the end state. A routine loads the tutorial's hand and dialog, which
 * stay null until then, so the handlers test for them. Delayed callbacks hold an Engine::Ref to
 * the screen and look it up when they run, so a late one does nothing. OnDestroy detaches what
 * Awake connected and stops what the screen still has running.
 */
#include "home/arena/Arena.h"

#include "backend/LevelRecords.h"
#include "backend/LevelsInfo.h"
#include "backend/PlayFabInventory.h"
#include "backend/Profile.h"
#include "battle/fleet/FleetContext.h"
#include "data/Descriptors.h"
#include "data/PlayerInfo.h"
#include "data/UserDeck.h"
#include "engine/Button.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/RequiredReference.h"
#include "engine/Runtime.h"
#include "engine/TweenManager.h"
#include "home/arena/LeagueDetails.h"
#include "home/arena/LevelBar.h"
#include "home/arena/LevelUpView.h"
#include "home/chests/ChestContainer.h"
#include "home/common/ChainedCalls.h"
#include "home/rewards/RewardsHandler.h"
#include "shell/analytics/EventBroadcaster.h"
#include "shell/common/CachedParts.h"
#include "shell/common/CameraState.h"
#include "shell/common/SettingsStoreUtil.h"
#include "shell/scenes/SceneControl.h"
#include "shell/tutorial/BaseMessagesDescriptor.h"
#include "shell/tutorial/Dialog.h"
#include "shell/tutorial/HandHelper.h"
#include "shell/tutorial/MAPsDescriptor.h"
#include "shell/tutorial/NimbrelTutorialSteps.h"
#include "shell/ui/MenuBarContext.h"

#include <algorithm>
#include <cctype>

namespace Nimbrel::Scene {

namespace {
using SceneManagement::SceneName;
using Talvex::SceneManagement::SceneControl;

constexpr const char* kOpenChest = "TutorialOpenChest";
// Reads as true when absent and is written false by ShowChangeNameScreen, so LoadHelpers does not
// ask for a name again on later visits while the setting lasts.
constexpr const char* kAllowNotifications = "allow_arena_notifications";

const EventBroadcaster::Parameters kMenuParameters = {{"name", "arena"}, {"location", "lobby"}};

// Null both when no object has the tag and when the object lacks the component, so the result
// needs a test.
template <class T> T* OnTag(const char* tag) {
    auto* object = Engine::Runtime::Current().FindWithTag(tag);
    return object ? object->GetComponent<T>() : nullptr;
}

void OnClick(Engine::Button* button, Arena& arena, void (Arena::*handler)()) {
    if (!button)
        return;
    // The listener looks the screen up at click time instead of holding a plain pointer, and a
    // click after the screen has gone does nothing.
    Engine::Ref<Arena> self(&arena);
    button->onClick.AddListener(
        [self, handler] {
            if (auto* screen = self.get())
                (screen->*handler)();
        },
        &arena);
}
} // namespace

Arena::Arena() = default;
Arena::~Arena() = default;

void Arena::Awake() {
    Engine::RequireReference(*this, _playerInfo, "_playerInfo");
    Engine::RequireReference(*this, _leagueDetails, "_leagueDetails");
    Engine::RequireReference(*this, _chestContainer, "_chestContainer");
    Engine::RequireReference(*this, _userDeck, "_userDeck");
    Engine::RequireReference(*this, _cachedParts, "_cachedParts");
    Engine::RequireReference(*this, _balloonDescriptor, "_balloonDescriptor");
    Engine::RequireReference(*this, _profile, "_profile");

    EventBroadcaster::Broadcast("view_hub_screen");
    EventBroadcaster::Broadcast("app_menu_open", kMenuParameters);
    if (auto* camera = Engine::Runtime::Current().FindFirstObjectOfType<CameraState>())
        camera->UpdateCameraState("normal");
    _playFabInventory = OnTag<PlayFab::PlayFabInventory>("PlayFab");
    _rewardsHandler = OnTag<Common::RewardsHandler>(Common::RewardsHandler::Tag);

    Engine::Ref<Arena> self(this);
    // A second reference to the rack, kept for OnDestroy, which must reach it even while the rack
    // is itself being destroyed.
    _rack = _chestContainer;
    if (_chestContainer) {
        // Turns a member function into a callback that looks the screen up first, so the four rack
        // callbacks share one guard.
        auto call = [self](void (Arena::*handler)()) {
            return [self, handler] {
                if (auto* screen = self.get())
                    (screen->*handler)();
            };
        };
        _chestContainer->onChestDetails = call(&Arena::OnChestDetails);
        _chestContainer->onChestDetailsError = call(&Arena::OnChestDetailsError);
        _chestContainer->onChestOpenError = call(&Arena::OnChestOpenError);
        _chestContainer->onChestUnlockClose = call(&Arena::OnChestUnlockClose);
    }
    // The connection is stored because OnDestroy has to disconnect it; the signal belongs to the
    // player info, not to this screen.
    if (_playerInfo)
        _nameChange = _playerInfo->OnPlayerNameChange.Connect([self](const std::string& name) {
            if (auto* screen = self.get())
                screen->OnPlayerNameChange(name);
        });
    OnClick(_battleButton, *this, &Arena::OnBattleButtonClick);
    OnClick(_settingsButton, *this, &Arena::OnSettingsButtonClicked);
    OnClick(_newsButton, *this, &Arena::OnNewsButtonClicked);
    OnClick(_feedbackButton, *this, &Arena::OnFeedbackAccept);
}

// Lets callers read settings without a null test: with no context set they get one shared default.
// The reference should not be kept, since it points into the current context.
const ArenaContext& Arena::Context() const {
    static const ArenaContext fallback;
    return context ? *context : fallback;
}

// The argument is ignored and the values come from the context member, so that member has to be
// set before this runs or the defaults apply.
void Arena::OnSceneContext(std::shared_ptr<ArenaContext> /*given*/) {
    const ArenaContext& ctx = Context();
    if (_chestContainer)
        _chestContainer->gameObject().SetActive(ctx.showChest);
    if (_leagueDetails)
        _leagueDetails->UpdateLeague();
    StartRoutine(LoadHelpers());

    if (_userDeck && _cachedParts) {
        // The deck names item instances while the asset paths need item ids, so each instance is
        // looked up in the cached inventory. Without an inventory nothing is found and only a
        // default balloon can be preloaded.
        auto itemIdOf = [this](const std::string& instanceId) -> std::optional<std::string> {
            if (!_playFabInventory)
                return std::nullopt;
            for (const auto& item : _playFabInventory->cachedInventory())
                if (item.ItemInstanceId == instanceId)
                    return item.ItemId;
            return std::nullopt;
        };
        for (const auto& nimb : _userDeck->deck.nimbs) {
            // A part missing from the cached inventory is not preloaded: there is nothing to show.
            if (auto hull = itemIdOf(nimb.shapeInstanceId))
                StartRoutine(_cachedParts->PreloadNimbrelPart("Nimbrels/Hulls/" + *hull));
            // An empty balloon id stands for the default balloon, provided the descriptor is there
            // to name it; any other id is looked up like a hull's.
            std::optional<std::string> balloon =
                nimb.balloonInstanceId.empty() && _balloonDescriptor
                    ? std::optional<std::string>(_balloonDescriptor->balloonDefault)
                    : itemIdOf(nimb.balloonInstanceId);
            if (balloon)
                StartRoutine(_cachedParts->PreloadNimbrelPart("Nimbrels/Balloons/" + *balloon));
        }
    }

    // The profile starts from the Ui values, the amounts last shown, rather than the real ones.
    // AnimateProfileRewards later counts from the former to the latter, so showing the real
    // amounts here would leave it nothing to show.
    int gold = _playerInfo ? _playerInfo->UiCurrency("GO") : 0;
    const int gems = _playerInfo ? _playerInfo->UiCurrency("GE") : 0;
    int trophies = _playerInfo ? _playerInfo->UiMedal : 0;
    // Local values replace trophies and gold only; gems still come from the player info.
    if (ctx.useLocalResourcesValues) {
        auto& settings = Engine::Runtime::Current().settings();
        trophies = settings.GetInt("player_trophies", 0);
        gold = settings.GetInt("player_gold_total", 0);
    }
    if (_levelUpView)
        _levelUpView->gameObject().SetActive(false);
    if (_profile)
        _profile->Initialize(_playerInfo ? _playerInfo->PlayerName : std::string(), trophies, gold, gems,
                             ctx.showProfileStoreButtons, false);

    if (_rewardsHandler && _rewardsHandler->HasRewards()) {
        if (_chestContainer)
            _chestContainer->SetClickEnabled(false);
        if (_profile)
            _profile->SetClickEnabled(false);
        _isRewardAnimationPlaying = true;
        // The number is kept until the fly-in ends, when OnRewardsAnimationFinished reports it to
        // the listeners.
        _rewardsInFlight = static_cast<int>(_rewardsHandler->rewards().size());
        Engine::Ref<Arena> self(this);
        // The fly-in starts from a delayed call, after this method has returned. Owning the call
        // by the screen lets OnDestroy cancel it, and the callback still checks both the screen
        // and the rewards handler before using them.
        Engine::Runtime::Current()
            .tweens()
            .DelayedCall(
                0.001f,
                [self] {
                    auto* screen = self.get();
                    if (!screen || !screen->_rewardsHandler)
                        return;
                    screen->_rewardsHandler->AnimateRewards(screen->_profile, screen->_chestContainer,
                                                            [self] {
                                                                if (auto* arena = self.get())
                                                                    arena->OnRewardsAnimationFinished();
                                                            });
                },
                true)
            .SetOwner(this);
    } else {
        if (_chestContainer) {
            _chestContainer->SetClickEnabled(true);
            _chestContainer->SetEndAnimationState();
        }
        if (_profile) {
            _profile->SetClickEnabled(true);
            _profile->SetEndAnimationState();
        }
        // Listeners are told on this path too, with a count of 0, so they need not know whether
        // any rewards were pending.
        OnRewardsLanded.Emit(0);
    }
}

std::map<SceneManagement::SceneName, Talvex::SceneManagement::SceneContextPtr> Arena::AddonContexts() {
    return {{SceneName::MENU_BAR,
             Common::MenuBar::MenuBarContext::Init(SceneName::ARENA, Context().lockMenuBar)}};
}

// Clicks that OnSceneContext held back for pending rewards are enabled again here;
// OnRewardsAnimationFinished sets the end state but leaves clicks alone.
void Arena::OnSceneTransitionOutFinish() {
    _isShown = true;
    if (_chestContainer) {
        _chestContainer->SetClickEnabled(true);
        _chestContainer->SetNormalSortingOrder();
    }
    if (_profile) {
        _profile->SetClickEnabled(true);
        _profile->SetNormalSortingOrder();
    }
}

void Arena::OnRewardsAnimationFinished() {
    _isRewardAnimationPlaying = false;
    if (_chestContainer)
        _chestContainer->SetEndAnimationState();
    if (_profile)
        _profile->SetEndAnimationState();
    // exchange reads the count and resets it in one step: with three rewards in flight the
    // listeners get 3 and the member is back at 0.
    OnRewardsLanded.Emit(std::exchange(_rewardsInFlight, 0));
}

void Arena::OnBattleButtonClick() {
    EventBroadcaster::Broadcast("click_select_play_mode", {{"screen", "Hub"}});
    // The fleet screen receives the custom context from this screen's own context, which is passed
    // on without being looked at.
    if (auto* control = SceneControl::Instance())
        control->LoadMainScene(SceneName::FLEET, Context().customFleetContext, FullscreenVFXType::WIPE_IN,
                               FullscreenVFXType::WIPE_OUT, true);
}

void Arena::OnSettingsButtonClicked() {
    if (auto* control = SceneControl::Instance())
        control->LoadPopupScene(SceneName::SETTINGS, nullptr, nullptr);
}

void Arena::OnNewsButtonClicked() {
    if (auto* control = SceneControl::Instance())
        control->LoadPopupScene(SceneName::NEWS, nullptr, nullptr);
}

void Arena::OnFeedbackAccept() {
    Engine::Runtime::Current().application().OpenURL(_communityUrl);
    EventBroadcaster::Broadcast("app_external_link", {{"context", "external_link"},
                                                      {"location", "null"},
                                                      {"type", "facebook_group"},
                                                      {"subtype", "link"}});
}

void Arena::ShowChangeNameScreen() {
    if (auto* control = SceneControl::Instance())
        control->LoadPopupScene(SceneName::CHANGE_NAME, nullptr, nullptr);
    SettingsStoreUtil::SetBool(kAllowNotifications, false);
}

void Arena::CallToChangeName() {
    if (!_playerInfo)
        return;
    std::string name = _playerInfo->PlayerName;
    // The characters are taken as unsigned char because tolower and isspace are undefined for
    // negative values, which bytes of non-ASCII names can be.
    std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::tolower(c); });
    const bool blank =
        std::all_of(name.begin(), name.end(), [](unsigned char c) { return std::isspace(c) != 0; });
    // "Guest" and "GUEST" both match after lowering, and so do names that are empty or only
    // spaces, as all_of is true for an empty range. "Guest12" does not match.
    if (name == "guest" || blank)
        ShowChangeNameScreen();
}

void Arena::OnPlayerNameChange(const std::string& name) {
    if (_profile)
        _profile->UpdateName(name);
}

// Without player info or a list of finished tutorials the answer is false, so the tutorial counts
// as still open.
bool Arena::HasCompleted(const std::string& tutorial) const {
    if (!_playerInfo || !_playerInfo->tutorialsCompleted)
        return false;
    const auto& done = *_playerInfo->tutorialsCompleted;
    return std::find(done.begin(), done.end(), tutorial) != done.end();
}

// An index past the end gives null, which is how CraftStepAuthored tells that a step was not set
// up.
std::shared_ptr<MAPsDescriptor> Arena::HandSteps(std::size_t index) const {
    return index < _tutorHandDescriptors.size() ? _tutorHandDescriptors[index] : nullptr;
}

std::shared_ptr<BaseMessagesDescriptor> Arena::DialogEntry(std::size_t index) const {
    return index < _tutorDialogDescriptors.size() ? _tutorDialogDescriptors[index] : nullptr;
}

// Index 0 is used until the chest's details open, 1 while they are open or after a failed opening,
// and 2 for crafting. The steps are set before the hand is shown so that it does not start with
// the previous ones.
void Arena::ShowHand(std::size_t index) {
    if (!_hand)
        return;
    _hand->SetSequenceDescriptor(HandSteps(index), static_cast<int>(index));
    _hand->ShowHelper(true);
}

void Arena::ShowDialogEntry(std::size_t index) {
    if (!_dialog)
        return;
    _dialog->SetDialogDescriptor(DialogEntry(index));
    _dialog->ShowDialog();
}

Engine::Routine Arena::LoadHelpers() {
    const bool openChestDone = HasCompleted(kOpenChest);
    // A build whose hangar has no craft-and-equip tutorial authors no crafting step here either.
    const bool craftAndEquipDone =
        (HasCompleted("TutorialCraft") && HasCompleted("TutorialEquip")) || !CraftStepAuthored();
    // Nothing is loaded when the tutorial is off or finished; the player may be asked for a name
    // instead. With the chest done but crafting open, the routine goes on and starts at the
    // crafting step.
    if (!Context().enableTutorial || (openChestDone && craftAndEquipDone)) {
        if (SettingsStoreUtil::GetBool(kAllowNotifications, true))
            CallToChangeName();
        co_return;
    }
    auto& runtime = Engine::Runtime::Current();
    // Both templates load side by side, and the loop waits a frame at a time until the slower one
    // is done.
    auto hand = runtime.LoadAsync(kHandCanvas);
    auto dialog = runtime.LoadAsync(kDialogCanvas);
    while (!hand->isDone || !dialog->isDone)
        co_await Engine::NextFrame();
    if (!hand->found || !dialog->found) {
        Engine::Log::Error(std::string("Missing template: ") + (hand->found ? kDialogCanvas : kHandCanvas));
        co_return;
    }
    _handCanvas = runtime.Instantiate(kHandCanvas, &gameObject());
    _dialogCanvas = runtime.Instantiate(kDialogCanvas, &gameObject());
    _dialog = _dialogCanvas ? _dialogCanvas->GetComponentInChildren<Dialog>(true) : nullptr;
    _hand = _handCanvas ? _handCanvas->GetComponentInChildren<HandHelper>(true) : nullptr;
    // The overlays work only as a pair. Other handlers test just one of the two pointers, so if
    // either is missing both are cleared and the tutorial does not run.
    if (!_dialog || !_hand) {
        Engine::Log::Error("The tutorial overlays lack their dialogue or hand");
        _dialog = nullptr;
        _hand = nullptr;
        co_return;
    }
    Engine::Ref<Arena> self(this);
    _dialog->OnClick.AddListener(
        [self](const std::string& id) {
            if (auto* screen = self.get())
                screen->OnCloseDialog(id);
        },
        this);
    // In both branches the hand only gets its steps here. Showing it is left to OnCloseDialog, so
    // the player reads the dialog first.
    if (openChestDone) {
        ShowDialogEntry(1);
        _hand->SetSequenceDescriptor(HandSteps(2), 2);
    } else {
        // Until the tutorial's chest is collected, play stays shut: a tap on it while the chest's
        // popup loads would leave the tutorial behind half done.
        if (_battleButton)
            _battleButton->interactable = false;
        ShowDialogEntry(0);
        _hand->SetSequenceDescriptor(HandSteps(0), 0);
        EventBroadcaster::Broadcast("game_tutorial_step",
                                    {{"step_number", NimbrelTutorialSteps::StartSteps.at("open_chest")},
                                     {"context", "ftue"},
                                     {"location", "arena"},
                                     {"type", "open_chest"},
                                     {"subtype", "null"}});
    }
}

void Arena::OnCloseDialog(const std::string& id) {
    if (!_hand || !_dialog)
        return;
    // The dialog's id decides what follows: the crafting text leads straight to the hand, the
    // chest text to a routine that first waits for the rack. Other ids are ignored.
    if (id == "tutorial_dialog_craft_draw_result") {
        _dialog->OnClick.RemoveAllListeners();
        ShowHand(2);
    } else if (id == "tutorial_dialog_craft_open_chest") {
        StartRoutine(PointAtTheChest());
    }
}

// The rack ignores taps until its first key answer (and during the rewards' fly-in): a tap the
// hand took before then would leave the tutorial waiting for a popup that never comes, with play
// shut. So the hand waits for the rack; a rack that holds no chest to open ends this step.
Engine::Routine Arena::PointAtTheChest() {
    while (_chestContainer && !_chestContainer->takesChestTaps())
        co_await Engine::NextFrame();
    // Reached without waiting when there is no rack at all; that case also falls through to the
    // end and opens play.
    if (!_hand)
        co_return;
    if (_chestContainer && !_chestContainer->chestInstanceIds().empty()) {
        _hand->ShowHelper(true);
        co_return;
    }
    Engine::Log::Info("arena: no chest for the chest tutorial to open");
    // LoadHelpers shut play for the chest step, and OnChestUnlockClose, which normally opens it,
    // will not come without a chest to open.
    if (_battleButton)
        _battleButton->interactable = true;
}

void Arena::OnChestDetails() {
    if (_hand && !HasCompleted(kOpenChest))
        ShowHand(1);
}

// Failing to load the details sends the hand back to its first steps, whereas a failed opening in
// OnChestOpenError repeats the second ones, used while the details are open.
void Arena::OnChestDetailsError() {
    if (_hand && !HasCompleted(kOpenChest))
        ShowHand(0);
}

void Arena::OnChestOpenError() {
    if (_hand && !HasCompleted(kOpenChest))
        ShowHand(1);
}

void Arena::OnChestUnlockClose() {
    if (_battleButton)
        _battleButton->interactable = true;
    // The chain is a member because its steps finish after this method returns. Assigning a new
    // one destroys the chain of an earlier chest.
    _profileChain = std::make_unique<Common::ChainedCalls>();
    AnimateProfileRewards(*_profileChain);
    // Crafting follows only if it is still open and both its dialog and hand steps exist, the same
    // test LoadHelpers makes.
    if (_dialog && !HasCompleted("TutorialCraft") && CraftStepAuthored())
        ShowDialogEntry(1);
}

bool Arena::CraftStepAuthored() const {
    return DialogEntry(1) && HandSteps(2);
}

void Arena::AnimateProfileRewards(Common::ChainedCalls& chain) {
    if (!_playerInfo || !_profile)
        return;
    Engine::Ref<Profile> profile(_profile);
    // Wraps a counter of the profile as a chain step. If the profile has gone, done is called
    // directly, because the chain would otherwise wait at this step.
    auto count = [profile](void (Profile::*update)(int, int, std::function<void()>)) {
        return [profile, update](int from, int to, Common::ChainedCalls::Completion done) {
            if (auto* bar = profile.get())
                (bar->*update)(from, to, std::move(done));
            else
                done();
        };
    };
    if (_playerInfo->NeedUpdateUiMedal()) {
        // The bounds are read before the Ui value is updated: 100 shown and 150 owned gives a
        // count from 100 to 150. Updating it now, not at the end of the animation, keeps a second
        // call from queuing the same gain.
        chain.AddCall(count(&Profile::UpdateMedal), _playerInfo->UiMedal, _playerInfo->Medal);
        _playerInfo->UpdateUiMedal();
    }
    if (_playerInfo->NeedUpdateUiCurrency("GO")) {
        chain.AddCall(count(&Profile::UpdateGold), _playerInfo->UiCurrency("GO"),
                      _playerInfo->Currency("GO"));
        _playerInfo->UpdateUiCurrency("GO");
    }
    if (_playerInfo->NeedUpdateUiCurrency("GE")) {
        chain.AddCall(count(&Profile::UpdateGem), _playerInfo->UiCurrency("GE"), _playerInfo->Currency("GE"));
        _playerInfo->UpdateUiCurrency("GE");
    }
}

void Arena::AnimateXpAndLevelRewards(Common::ChainedCalls& chain,
                                     const std::optional<PlayFab::LevelUpRewardResult>& reward) {
    // There is something to show only with a level-up reward or a change in experience; a missing
    // bar or level table ends it as well, leaving the Ui values untouched.
    if (!_playerInfo || !_levelsInfo || !_levelBar || (!reward && !_playerInfo->NeedUpdateUiXp()))
        return;
    const int level = _playerInfo->Level;
    // The player's level is already the new one, so the level just left is one below. It may not
    // exist, in which case the current level takes its place; a missing next level is passed on as
    // empty.
    const auto previous = _levelsInfo->GetLevelInfo(level - 1);
    const auto current = _levelsInfo->GetLevelInfo(level);
    const auto next = _levelsInfo->GetLevelInfo(level + 1);
    if (!current)
        return;
    // With no change in experience the start falls back to the threshold of the current level.
    const int start = _playerInfo->NeedUpdateUiXp() ? _playerInfo->UiXp : current->requiredXp;
    const int target = _playerInfo->Xp;
    Engine::Ref<::Nimbrel::Arena::LevelBar> bar(_levelBar);
    auto animateBar = [bar](int from, int to, PlayFab::LevelInfo now, std::optional<PlayFab::LevelInfo> after,
                            Common::ChainedCalls::Completion done) {
        if (auto* b = bar.get())
            b->AnimateXpBar(from, to, now, after, std::move(done));
        else
            done();
    };
    // Suppose the new level needs 100, 80 was shown and the player has 130. The bar plays the
    // level-up from 80, the panel waits for the player, and then the bar runs from 100 to 130. At
    // exactly 100 the last run is left out.
    if (reward) {
        chain.AddCall(
            [bar](int from, PlayFab::LevelInfo before, PlayFab::LevelInfo now,
                  std::optional<PlayFab::LevelInfo> after, Common::ChainedCalls::Completion done) {
                if (auto* b = bar.get())
                    b->PlayLevelUpAnimation(from, before, now, after, std::move(done));
                else
                    done();
            },
            start, previous.value_or(*current), *current, next);
        Engine::Ref<LevelUpView> panel(_levelUpView);
        chain.AddCall(
            [panel](int shownLevel, PlayFab::LevelUpRewardResult result,
                    Common::ChainedCalls::Completion done) {
                // The chain waits here for the player's OK.
                if (auto* p = panel.get())
                    p->Populate(shownLevel, result, std::move(done));
                else
                    done();
            },
            reward->level, *reward);
        // Steps play in the order they are added, so the currency counts come after the panel
        // closes and before the bar's last run.
        if (reward->currency)
            AnimateProfileRewards(chain);
        if (current->requiredXp < target)
            chain.AddCall(animateBar, current->requiredXp, target, *current, next);
    } else {
        chain.AddCall(animateBar, start, target, *current, next);
    }
    // The new values count as shown once the steps are queued, even though the chain may not have
    // played them yet.
    _playerInfo->UpdateUiLevel();
    _playerInfo->UpdateUiXp();
}

void Arena::OnDestroy() {
    EventBroadcaster::Broadcast("app_menu_close", kMenuParameters);
    // Only what this screen started: the top bar, the menu bar, the transitions and the reward views
    // outlive it and keep their own tweens. A fly-in cut short ends without replaying its rewards.
    Engine::Runtime::Current().tweens().KillOwnedBy(this);
    // Needed only while a fly-in is marked as playing; the flag is cleared as soon as it finishes
    // normally.
    if (_rewardsHandler && _isRewardAnimationPlaying)
        _rewardsHandler->StopRewardsAnimation();
    if (_cachedParts)
        _cachedParts->DestroyParts();
    // The rack may be in destruction along with this screen, and an ordinary lookup might then not
    // return it. Clearing the four callbacks undoes what Awake set.
    if (auto* rack = _rack.getEvenIfDestroying()) {
        rack->onChestDetails = nullptr;
        rack->onChestDetailsError = nullptr;
        rack->onChestOpenError = nullptr;
        rack->onChestUnlockClose = nullptr;
    }
    _nameChange.Disconnect();
}

} // namespace Nimbrel::Scene
