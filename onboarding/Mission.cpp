/*
 * Runs a scripted tutorial battle from scene opening to exit. OnSceneContext starts a coroutine
 * that loads the wanted helper canvases, and only then does Show subscribe to the server's static
 * signals, look up the mission and start the tutorial server. Tutorial commands then arrive as
 * signals; those that wait lock the battle queue, show a helper and unlock it from a callback or a
 * delayed call. In a skill mission, skill button clicks, board selection updates and the confirm
 * button also move _state through a select, drag and use sequence. A run ends through
 * OnChangeScene or ExitOnboarding, and both drop the server connections before loading the next
 * scene.
 */
#include "onboarding/Mission.h"

#include "backend/PlayFabProfile.h"
#include "battle/board/BoardEvents.h"
#include "battle/hud/BattleHUDScreenViewHandler.h"
#include "battle/hud/NewEnergyBar.h"
#include "battle/hud/PlayerHUD.h"
#include "battle/hud/SkillBar.h"
#include "battle/scene/BattleEvents.h"
#include "battle/scene/BattleScreenViewHandler.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/RequiredReference.h"
#include "engine/Runtime.h"
#include "match/Server.h"
#include "match/TutorialUtil.h"
#include "match/Util.h"
#include "shell/analytics/EventBroadcaster.h"
#include "shell/common/CameraState.h"
#include "shell/common/SettingsStoreUtil.h"
#include "shell/scenes/NimbrelScenesConfiguration.h"
#include "shell/scenes/ResultsContext.h"
#include "shell/scenes/SceneControl.h"
#include "shell/tutorial/BaseMessagesDescriptor.h"
#include "shell/tutorial/Dialog.h"
#include "shell/tutorial/HandHelper.h"
#include "shell/tutorial/Highlight.h"
#include "shell/tutorial/MAPsDescriptor.h"
#include "shell/tutorial/MissionDescriptors.h"
#include "shell/tutorial/NimbrelTutorialSteps.h"
#include "shell/tutorial/Quest.h"
#include "shell/tutorial/SpotlightHelperDescriptor.h"

#include <algorithm>
#include <typeinfo>

namespace Nimbrel::Scene {

using NimbrelServer::LocalServerType;
using NimbrelServer::Server;
using namespace NimbrelServer::CommandData::Incoming;
using SceneManagement::SceneName;

namespace {
// Delays are in seconds of scaled game time, because each is passed to After.
constexpr double kBoardStepDelay = 0.1;
constexpr double kHandUnlockDelay = 0.2;
constexpr double kAlertUnlockDelay = 0.5;
constexpr double kChangeBoardDelay = 0.3;
constexpr double kQuestUnlockDelay = 1.5;
constexpr double kResultsUnlockDelay = 4;
constexpr double kSkipButtonDelay = 3;
constexpr const char* kQuestShootCenter = "shoot_center";

// Step tables are looked up without a fallback in the game; a gap in them is logged, not fatal.
std::string StepOf(const NimbrelTutorialSteps::Table& table, const std::string& key) {
    // A missing key gives an empty string, so the analytics event is still sent, with an empty
    // step_number.
    auto found = table.find(key);
    if (found != table.end())
        return found->second;
    Engine::Log::Error("Mission: no tutorial step for " + key);
    return "";
}

Talvex::SceneManagement::SceneControl* Control() {
    return Talvex::SceneManagement::SceneControl::Instance();
}

// Converts the board's coordinates to the type the target rows use, keeping order and duplicates,
// so that OnSelectionUpdated can compare the two.
std::vector<Hexagon::Hex> ToHexes(const std::vector<Engine::HexCoord>& coords) {
    std::vector<Hexagon::Hex> hexes;
    hexes.reserve(coords.size());
    for (const Engine::HexCoord& c : coords)
        hexes.push_back(Hexagon::Util::ConvertHexCoordToHex(c));
    return hexes;
}
} // namespace

// The targets are straight lines of three tiles. Here the second coordinate stays at -2 while the
// first runs from 0 to 2.
const std::vector<Hexagon::Hex> Mission::ExploratoryRow{{0, -2}, {1, -2}, {2, -2}};
const std::vector<Hexagon::Hex> Mission::OffensiveRow{{0, 2}, {-1, 2}, {-2, 2}};
// This is OffensiveRow turned about its middle tile {-1, 2}, which both lists hold: the neighbours
// at offsets {1, 0} and {-1, 0} move to {1, -1} and {-1, 1}, giving {0, 1} and {-2, 3}.
const std::vector<Hexagon::Hex> Mission::OffensiveRotated{{-2, 3}, {0, 1}, {-1, 2}};

// ---- lifecycle

void Mission::Awake() {
    // The rest of the class uses the battle handlers without null checks in most places, so a
    // template that lacks one is reported here, before the mission starts.
    Engine::RequireReference(*this, _battleViewHandler, "_battleViewHandler");
    Engine::RequireReference(*this, _battleHUDViewHandler, "_battleHUDViewHandler");
    Engine::RequireReference(*this, _battleEvents, "_battleEvents");
    Engine::RequireReference(*this, _skipButton, "_skipButton");
    Engine::RequireReference(*this, _scenesConfiguration.get(), "_scenesConfiguration");
    Engine::RequireReference(*this, _FTUEBattles.get(), "_FTUEBattles");
    Engine::RequireReference(*this, _missionBattles.get(), "_missionBattles");
    Engine::RequireReference(*this, _playerInfo, "_playerInfo");
    if (_skipButton)
        _skipButton->SetActive(false);
}

void Mission::OnDestroy() {
    // Only what this screen started: the delayed calls die with it (they are owned), and the
    // tweens of its helpers' objects are stopped before those objects go.
    auto& tweens = Engine::Runtime::Current().tweens();
    // Depth-first walk of this object and everything below it. LoadHelpers instantiates the helper
    // canvases as children of this object, so the walk reaches them too. Tweens are killed by
    // object and by component, since either can be the key.
    std::vector<const Engine::GameObject*> pending{&gameObject()};
    while (!pending.empty()) {
        const Engine::GameObject* object = pending.back();
        pending.pop_back();
        tweens.Kill(object);
        for (const auto& component : object->components())
            tweens.Kill(component.get());
        for (const Engine::GameObject* child : object->children())
            pending.push_back(child);
    }
    DisconnectAndRemoveAllListeners();
}

// Entry point of the run. Without a context nothing is started, because every later step reads the
// mission name and the helper flags from it.
void Mission::OnSceneContext(std::shared_ptr<MissionContext> missionContext) {
    if (!missionContext) {
        Engine::Log::Error("Mission: opened without a mission context");
        return;
    }
    if (auto* object = Engine::Runtime::Current().FindWithTag("PlayFab"))
        _playFabProfile = object->GetComponent<PlayFab::PlayFabProfile>();
    if (_battleEvents)
        _battleEvents->willShowVersus = missionContext->willShowVersus;
    // Keeps the scene back while a versus popup is expected; OnPopupLoaded releases it when the
    // VERSUS popup reports in. Without a versus popup the flag is false from the start.
    _shouldHoldSceneShow = missionContext->willShowVersus;
    StartRoutine(LoadHelpers());
}

void Mission::OnPopupLoaded(SceneName name) {
    if (name == SceneName::VERSUS)
        _shouldHoldSceneShow = false;
}

// Coroutine that brings in the helpers the context asks for and then calls Show. Show hands
// dialogue descriptors to _dialog, and the server may send commands as soon as it is started, so
// the helpers have to exist first.
Engine::Routine Mission::LoadHelpers() {
    auto& runtime = Engine::Runtime::Current();
    struct Wanted {
        bool use;
        const char* path;
        Engine::GameObject** instance;
        bool waited;
    };
    // Each row ties a context flag to a template path and to the member that receives the
    // instance. The quest canvas has waited set to false: it is not preloaded, only instantiated
    // below.
    const Wanted wanted[] = {{context->useDialogHelper, "DialogCanvas", &_dialogObject, true},
                             {context->useHandHelper, "HandCanvas", &_handObject, true},
                             {context->useHighlightHelper, "HighlightCanvas", &_highlightObject, true},
                             {context->useQuestHelper, "QuestCanvas", &_questObject, false}};
    // If no waited helper is wanted this list stays empty, all_of is true at once, and the
    // coroutine goes on without giving up a frame.
    std::vector<std::shared_ptr<Engine::ResourceRequest>> loads;
    for (const Wanted& w : wanted)
        if (w.use && w.waited)
            loads.push_back(runtime.LoadAsync(w.path));
    // Checked once a frame, as the loads finish on the engine's scene step.
    while (!std::all_of(loads.begin(), loads.end(), [](const auto& load) { return load->isDone; }))
        co_await Engine::NextFrame();
    for (const Wanted& w : wanted) {
        if (!w.use)
            continue;
        *w.instance = runtime.Instantiate(w.path, &gameObject());
        // A missing template leaves the member null and the mission still runs; the methods that
        // need that helper check for null and carry on without it.
        if (!*w.instance)
            Engine::Log::Error(std::string("Mission: no helper template ") + w.path);
    }
    if (_dialogObject)
        _dialog = _dialogObject->GetComponentInChildren<Dialog>(true);
    if (_handObject)
        _handHelper = _handObject->GetComponentInChildren<HandHelper>(true);
    if (_highlightObject)
        _highlightHelper = _highlightObject->GetComponentInChildren<Highlight>(true);
    Show();
}

// Starts the mission proper, in a fixed order: find the server, subscribe, choose the mission,
// prepare the HUD, then start the server. Subscribing after the start could lose the first
// commands.
void Mission::Show() {
    auto& runtime = Engine::Runtime::Current();
    if (auto* camera = Engine::Camera::main())
        if (auto* state = camera->gameObject().GetComponent<CameraState>())
            state->UpdateCameraState("battle");
    if (auto* object = runtime.FindWithTag("Server"))
        _Server = object->GetComponent<Server>();
    // Kept beside the raw pointer so that DisconnectAndRemoveAllListeners can find out whether the
    // server still exists.
    _serverAlive = _Server;
    if (!_Server) {
        Engine::Log::Error("Mission: no server tagged \"Server\"");
        return;
    }

    // The signals are static members of Server and the lambdas capture this, so every connection
    // is stored here to be cut when the run ends. One left connected could call into a destroyed
    // screen.
    _serverConnections.push_back(
        Server::OnTutorialMessage.Connect([this](const TutorialMessageInfo& d) { OnTutorialMessage(d); }));
    _serverConnections.push_back(
        Server::OnTutorialQuest.Connect([this](const std::string& id) { OnTutorialQuest(id); }));
    _serverConnections.push_back(Server::OnTutorialQuestComplete.Connect(
        [this](const TutorialQuestCompleteInfo& d) { OnTutorialQuestComplete(d); }));
    _serverConnections.push_back(Server::OnTutorialHighlightTile.Connect(
        [this](const Hexagon::Hex& h) { OnTutorialHighlightTile(h); }));
    _serverConnections.push_back(
        Server::OnTutorialAlert.Connect([this](const std::string& id) { OnTutorialAlert(id); }));
    _serverConnections.push_back(Server::OnTutorialHideHand.Connect([this] { OnTutorialHideHand(); }));
    _serverConnections.push_back(
        Server::OnTutorialSpotlight.Connect([this](const std::string& id) { OnTutorialSpotlight(id); }));
    _serverConnections.push_back(Server::OnTutorialShowHand.Connect([this] { OnTutorialShowHand(); }));
    _serverConnections.push_back(
        Server::OnTutorialChangeBoard.Connect([this](const std::string& b) { OnTutorialChangeBoard(b); }));
    _serverConnections.push_back(Server::OnTurn.Connect([this](const Turn& d) { OnTurn(d); }));
    _serverConnections.push_back(Server::OnChangeScene.Connect(
        [this](SceneName scene, const std::string& path) { OnChangeScene(scene, path); }));
    _serverConnections.push_back(
        Server::OnTutorialHelper.Connect([this](const TutorialHelperData& d) { OnTutorialHelper(d); }));
    _serverConnections.push_back(
        Server::OnMissionEndGame.Connect([this](const EndGameRewards& d) { OnMissionEndGame(d); }));

    // The same mission name can be looked up in either table; the ftue flag alone decides which. A
    // null table and an unknown name both end in the exit below.
    const auto& table = context->ftue ? _FTUEBattles : _missionBattles;
    _missionConfig = table ? table->Find(context->missionName) : nullptr;
    if (!_missionConfig) {
        // Nothing to play: leave rather than strand the player on an empty battle.
        Engine::Log::Error("Mission: no mission " + context->missionName + " in the " +
                           (context->ftue ? "first-time" : "mission") + " table");
        ExitOnboarding();
        return;
    }

    // Adapts the HUD to the kind of battle. A skill mission starts the exercise at its first state
    // and listens to the skill bar, a shot mission hides energy and skills, and a free battle
    // keeps the HUD as it is.
    switch (_missionConfig->serverType) {
    case LocalServerType::BASIC_SKILL:
        _state = MissionState::SELECT_EXPLORATORY_SKILL;
        // The skill HUD stays off through both exercises; OnConfirmSkill turns it on again after
        // the second.
        _battleEvents->EnableSkillHUD(false);
        if (auto* bar = _battleHUDViewHandler->skillBar)
            _skillBarClicks = bar->OnClick.Connect(
                [this](const std::string& id, const std::string& balloonId, bool interactable,
                       SkillButtonState state) { OnSkillButtonClicked(id, balloonId, interactable, state); });
        if (_dialog)
            _dialog->SetDialogDescriptor(_skillBattleDialogDescriptors);
        break;
    case LocalServerType::BASIC_SHOT:
        // Hides the parent of each energy bar and not just the bar, so whatever else sits under
        // that parent goes too.
        for (PlayerHUD* hud : {_battleHUDViewHandler->localPlayerHUD, _battleHUDViewHandler->rivalPlayerHUD})
            if (hud && hud->energyBar)
                if (auto* parent = hud->energyBar->gameObject().parent())
                    parent->SetActive(false);
        _battleEvents->EnableSkillHUD(false);
        if (_dialog)
            _dialog->SetDialogDescriptor(_basicBattleDialogDescriptors);
        break;
    case LocalServerType::FREE_BATTLE:
        break;
    }

    // The server receives a plain pointer to the configuration, while _missionConfig keeps this
    // screen's shared ownership of it.
    _Server->StartMissionTutorial(_missionConfig->serverType, _missionConfig.get(), _playerInfo);
    _battleViewHandler->SetBoardPosition({15, -15, -100});
    // The skip button has three cases. A mission opened outside start-up shows it after 3 seconds,
    // a start-up run shows it once the shoot_center quest is complete, and hideSkip keeps it
    // hidden in both.
    if (!context->onboardingAtStartUp && !context->hideSkip)
        After(kSkipButtonDelay, [this] {
            if (_skipButton)
                _skipButton->SetActive(true);
        });
    TutorialStep(StepOf(NimbrelTutorialSteps::StartSteps, context->missionName), "tutorial_start");
}

// ---- queue and input

void Mission::LockQueue() {
    _battleEvents->LockQueue();
}

void Mission::UnlockQueue() {
    _battleEvents->UnlockQueue();
}

void Mission::BoardInput(bool on) {
    if (on)
        _battleViewHandler->EnableInteraction();
    else
        _battleViewHandler->DisableInteraction();
}

void Mission::After(double seconds, std::function<void()> action) {
    Engine::Runtime::Current().DelayedCall(seconds, Engine::TimeBase::Scaled, std::move(action), this);
}

// False while no configuration is loaded, in which case the confirm and cancel buttons go straight
// to the battle controller.
bool Mission::IsSkillMission() const {
    return _missionConfig && _missionConfig->serverType == LocalServerType::BASIC_SKILL;
}

// ---- helpers

void Mission::ShowDialogMessage(const std::string& /*data*/, bool shouldActivateBoard,
                                std::function<void()> done) {
    // With no dialogue box there is no click to wait for, so done runs at once. Otherwise the
    // caller's queue lock would never be released.
    if (!_dialog) {
        Engine::Log::Error("Mission: a dialogue without the dialogue box loaded");
        done();
        return;
    }
    // The board is off while the dialogue is open. What is displayed comes from the descriptor
    // last given to _dialog by Show or CallHelperByType, so that has to be set before this call.
    BoardInput(false);
    _dialog->OnClick.AddListener(
        [this, shouldActivateBoard, done](const std::string&) {
            _dialog->OnClick.RemoveAllListeners();
            done();
            // The queue is released first and the board follows 0.1 seconds later. If
            // shouldActivateBoard is false the board stays off until another step turns it on.
            After(kBoardStepDelay, [this, shouldActivateBoard] {
                if (shouldActivateBoard)
                    BoardInput(true);
            });
        },
        this);
    _dialog->ShowDialog();
}

void Mission::ShowSpotlightMessage(const std::string& /*id*/, std::function<void()> done) {
    // As with the dialogue, a missing helper must still report done, or the queue would stay
    // locked.
    if (!_highlightHelper) {
        Engine::Log::Error("Mission: a spotlight without the spotlight loaded");
        done();
        return;
    }
    BoardInput(false);
    _highlightHelper->OnClick.AddListener(
        [this, done] {
            _highlightHelper->OnClick.RemoveAllListeners();
            done();
            // Unlike a dialogue, a closed spotlight gives the board back in every case.
            After(kBoardStepDelay, [this] { BoardInput(true); });
        },
        this);
    _highlightHelper->ShowHelper();
}

// Does not wait for the player: shown runs as soon as the hand has been asked to appear. The
// callers add the delay and turn the board on again.
void Mission::ShowHandAction(bool blockClick, std::function<void()> shown) {
    if (!_handHelper) {
        Engine::Log::Error("Mission: a hand without the hand loaded");
        shown();
        return;
    }
    BoardInput(false);
    _handHelper->ShowHelper(blockClick);
    shown();
}

Quest* Mission::QuestBanner() const {
    // Looked up on each call and not cached as the other helpers are. Null means the mission has
    // no quest canvas, so callers must check.
    return _questObject ? _questObject->GetComponentInChildren<Quest>(true) : nullptr;
}

// Sends one analytics event. A mission named "m1" opened with ftue set, for example, reports
// context "ftue", location "battle" and type "m1"; only the step number and the subtype come from
// the caller.
void Mission::TutorialStep(const std::string& stepNumber, const std::string& subtype) {
    EventBroadcaster::Broadcast("game_tutorial_step", {{"step_number", stepNumber},
                                                       {"context", context->ftue ? "ftue" : "mission"},
                                                       {"location", "battle"},
                                                       {"type", context->missionName},
                                                       {"subtype", subtype}});
}

// ---- tutorial commands

void Mission::OnTutorialMessage(const TutorialMessageInfo& data) {
    // The lock must come before the dialogue. Without a dialogue box the callback runs inside the
    // call, and an unlock ahead of the lock would leave the queue held.
    LockQueue();
    ShowDialogMessage(data.id, data.shouldActivateBoard, [this] { UnlockQueue(); });
}

void Mission::OnTutorialSpotlight(const std::string& spotlightId) {
    LockQueue();
    // Once the player has chosen to skip, no spotlight opens and the queue stays locked while the
    // screen is being left.
    if (_skipping)
        return;
    ShowSpotlightMessage(spotlightId, [this] { UnlockQueue(); });
    // This spotlight also counts as the destroy_triangle step. The event is sent when the
    // spotlight is shown, not when the player closes it.
    if (spotlightId == "last_triangle")
        TutorialStep(StepOf(NimbrelTutorialSteps::OnQuestSteps, "destroy_triangle"), "destroy_triangle");
}

// The hand only points, so the queue and the board are released after 0.2 seconds without waiting
// for a click.
void Mission::OnTutorialShowHand() {
    LockQueue();
    ShowHandAction(false, [this] {
        After(kHandUnlockDelay, [this] {
            UnlockQueue();
            BoardInput(true);
        });
    });
}

// Same timing as OnTutorialShowHand, but the hand is asked to block clicks. CallHelperByType
// chooses between the two by the command's blockClick flag.
void Mission::OnTutorialHandHelperBlock() {
    LockQueue();
    ShowHandAction(true, [this] {
        After(kHandUnlockDelay, [this] {
            UnlockQueue();
            BoardInput(true);
        });
    });
}

void Mission::OnTutorialHideHand() {
    if (_handHelper)
        _handHelper->CloseDialog();
}

void Mission::OnTutorialHideHand(std::function<void()> closed) {
    // The callback must run even when there is no hand, because the skill exercise shows its next
    // helper from inside it.
    if (_handHelper)
        _handHelper->CloseDialog(std::move(closed));
    else if (closed)
        closed();
}

void Mission::OnTutorialAlert(const std::string& /*alertId*/) {
    LockQueue();
    if (_handHelper)
        _handHelper->Restart();
    // The board and the skill buttons are made usable before the queue is released, so the next
    // command finds them enabled.
    After(kAlertUnlockDelay, [this] {
        BoardInput(true);
        _battleHUDViewHandler->EnableSkillInteraction();
        UnlockQueue();
    });
}

void Mission::OnTutorialChangeBoard(const std::string& /*board*/) {
    LockQueue();
    _battleViewHandler->ChangeBoard();
    // The queue is held for 0.3 seconds after the change, so the next command does not start
    // together with it.
    After(kChangeBoardDelay, [this] { UnlockQueue(); });
}

void Mission::OnTutorialQuest(const std::string& questId) {
    currentQuest = questId;
    if (Quest* quest = QuestBanner())
        quest->ShowQuest(currentQuest);
    else
        Engine::Log::Error("Mission: a quest without the quest banner loaded");
    // Analytics uses the translated name of a quest where one is listed, and the quest id itself
    // otherwise. The step number is looked up by the untranslated id.
    auto subtype = NimbrelTutorialSteps::QuestIDTranslation.find(questId);
    TutorialStep(StepOf(NimbrelTutorialSteps::OnQuestSteps, questId),
                 subtype != NimbrelTutorialSteps::QuestIDTranslation.end() ? subtype->second : questId);
}

void Mission::OnTutorialQuestComplete(const TutorialQuestCompleteInfo& data) {
    LockQueue();
    if (Quest* quest = QuestBanner())
        quest->CloseQuest();
    // Copied because data is only a reference to the signal's argument, which may be gone when the
    // delayed call runs 1.5 seconds later.
    const std::string id = data.id;
    After(kQuestUnlockDelay, [this, id] {
        // Skipping may begin during the delay. The call then neither shows the button again nor
        // releases the queue.
        if (_skipping)
            return;
        if (id == kQuestShootCenter && context->onboardingAtStartUp && !context->hideSkip && _skipButton)
            _skipButton->SetActive(true);
        UnlockQueue();
    });
}

void Mission::OnTutorialHighlightTile(const Hexagon::Hex& hex) {
    if (auto* board = _battleViewHandler->opponentBoard)
        board->HighlightTile(hex);
}

void Mission::OnTurn(const Turn& /*data*/) {
    // Scripted missions switch off dragging and camera focus on every turn, not just once. A free
    // battle keeps both and only reports its first turn: at count 0 the event is sent, and from 1
    // on it is not.
    if (_missionConfig && _missionConfig->serverType != LocalServerType::FREE_BATTLE) {
        _battleViewHandler->DisableDrag();
        _battleViewHandler->DisableCameraFocusOnPlayersActions();
    } else if (_turnCount == 0) {
        TutorialStep(StepOf(NimbrelTutorialSteps::OnFreeBattles, context->missionName), "free_battle");
    }
    ++_turnCount;
}

// Picks a helper by list and position. Types 0, 1 and 2 select the init, win and lose lists, and
// any other type is ignored without a log entry.
void Mission::OnTutorialHelper(const TutorialHelperData& data) {
    const std::vector<HelperDescriptorPtr>* list = nullptr;
    switch (data.helperType) {
    case static_cast<int>(HelperType::OnInit):
        list = &context->helpersOnInit;
        break;
    case static_cast<int>(HelperType::OnWin):
        list = &context->helpersOnWin;
        break;
    case static_cast<int>(HelperType::OnLose):
        list = &context->helpersOnLose;
        break;
    default:
        return;
    }
    // The index comes from the server, so it is checked at both ends: with three helpers, 0 to 2
    // pass, while -1 and 3 are logged and dropped.
    if (data.index < 0 || static_cast<std::size_t>(data.index) >= list->size()) {
        Engine::Log::Error("Mission: " + context->missionName + " has no helper " +
                           std::to_string(data.index) + " of type " + std::to_string(data.helperType));
        return;
    }
    CallHelperByType((*list)[static_cast<std::size_t>(data.index)], data.extraData);
}

// Takes the same path as a server command, with default extra data. The skill exercise asks for
// indices 10 to 13, so the init list of such a mission needs at least 14 entries.
void Mission::ShowHelper(int index) {
    TutorialHelperData data;
    data.index = index;
    data.helperType = static_cast<int>(HelperType::OnInit);
    OnTutorialHelper(data);
}

void Mission::CallHelperByType(const std::shared_ptr<HelperDescriptor>& helper,
                               const TutorialHelperExtraData& extra) {
    // An empty slot in the list is skipped without a log entry.
    if (!helper)
        return;
    // The exact type decides: a derived asset is none of these.
    const std::type_info& type = typeid(*helper);
    if (type == typeid(MAPsDescriptor)) {
        if (!_handHelper) {
            Engine::Log::Error("Mission: a hand helper without the hand loaded");
            return;
        }
        // The sequence has to be set before the hand is shown, since the two calls below carry no
        // descriptor.
        _handHelper->SetSequenceDescriptor(std::static_pointer_cast<MAPsDescriptor>(helper), 0);
        if (extra.blockClick)
            OnTutorialHandHelperBlock();
        else
            OnTutorialShowHand();
    } else if (type == typeid(SpotlightHelperDescriptor)) {
        auto spotlight = std::static_pointer_cast<SpotlightHelperDescriptor>(helper);
        if (!_highlightHelper || spotlight->descriptors.empty()) {
            Engine::Log::Error("Mission: a spotlight helper that cannot be shown");
            return;
        }
        _highlightHelper->SetHelperDescriptor(spotlight);
        // The id of the first entry stands for the whole spotlight, so that entry decides whether
        // OnTutorialSpotlight reports the destroy_triangle step.
        OnTutorialSpotlight(spotlight->descriptors.front().id);
    } else if (type == typeid(BaseMessagesDescriptor) || type == typeid(DialogDescriptors)) {
        auto messages = std::static_pointer_cast<BaseMessagesDescriptor>(helper);
        if (!_dialog || messages->descriptors.empty()) {
            Engine::Log::Error("Mission: a dialogue helper that cannot be shown");
            return;
        }
        // Replaces the descriptor that Show may have set, and stays in force for later messages
        // until another helper sets its own.
        _dialog->SetDialogDescriptor(messages);
        TutorialMessageInfo info;
        info.id = messages->descriptors.front().id;
        info.shouldActivateBoard = extra.shouldActivateBoard;
        OnTutorialMessage(info);
    }
}

// ---- the end

void Mission::OnMissionEndGame(const EndGameRewards& data) {
    // Winner id 0 counts as a win for the player.
    _isWinner = data.winnerId == 0;
    const auto& results = _isWinner ? context->resultsContextOnWin : context->resultsContextOnLose;
    // With no results context for this outcome no popup opens, and _hasResultsContext stays false
    // so that OnChangeScene loads the next scene itself.
    if (!results)
        return;
    _hasResultsContext = true;
    LockQueue();
    // Match data is written into the shared results context before the popup receives it. If the
    // player list is empty, the context keeps the matchInfo it already has.
    if (!data.matchInfo.players.empty())
        results->matchInfo = std::make_shared<MatchInfo>(data.matchInfo);
    if (auto* control = Control())
        control->LoadPopupScene(SceneName::RESULTS, results, nullptr);
    After(kResultsUnlockDelay, [this] { UnlockQueue(); });
}

void Mission::OnChangeScene(SceneName scene, const std::string& contextPath) {
    // Connections go first, so no further tutorial command reaches this screen while progress is
    // saved and the next scene loads.
    DisconnectAndRemoveAllListeners();
    const auto mode = context->savingProgressMode;
    // _isWinner is false until a mission end arrives. A scene change without one therefore saves
    // under Always and OnLose, but not under OnWin.
    if (mode == SavingProgressMode::Always || (mode == SavingProgressMode::OnWin && _isWinner) ||
        (mode == SavingProgressMode::OnLose && !_isWinner))
        SaveProgressAndAnalytics();
    // Progress is saved by now, but the results popup is already open, so no main scene is loaded
    // over it.
    if (_hasResultsContext)
        return;
    Talvex::SceneManagement::SceneContextPtr next;
    // Without a configuration entry is just an empty iterator. It must not be compared or read,
    // which is why the next condition tests the configuration first.
    auto entry = _scenesConfiguration ? _scenesConfiguration->scenesConfig.find(scene)
                                      : decltype(_scenesConfiguration->scenesConfig.end()){};
    if (_scenesConfiguration && entry != _scenesConfiguration->scenesConfig.end() && entry->second.context) {
        std::string path = contextPath;
        // The path can arrive with quotation marks in it; they are removed wherever they stand, so
        // "\"a/b\"" becomes a/b.
        path.erase(std::remove(path.begin(), path.end(), '"'), path.end());
        next = Engine::Runtime::Current().LoadAssetShared<Talvex::SceneManagement::SceneContext>(path);
        if (!next && !path.empty())
            Engine::Log::Error("Mission: no context asset at " + path);
    }
    // next may still be null here, when the scene needs no context or its asset was not found. The
    // scene is loaded either way.
    if (auto* control = Control())
        control->LoadMainScene(scene, next, FullscreenVFXType::WIPE_IN, FullscreenVFXType::WIPE_OUT, true);
}

// The two records are independent: without a backend profile the completion step is still sent to
// analytics.
void Mission::SaveProgressAndAnalytics() {
    if (_playFabProfile)
        _playFabProfile->AddCompletedTutorial(context->missionName, nullptr, nullptr);
    else
        Engine::Log::Error("Mission: no backend profile to record " + context->missionName);
    TutorialStep(StepOf(NimbrelTutorialSteps::CompletedSteps, context->missionName), "tutorial_completed");
}

void Mission::OnSkipButtonClick() {
    // Set before anything else, so that a quest completion still waiting on its delay sees it.
    // Skipping does not go through SaveProgressAndAnalytics, so the mission is not recorded as
    // completed; only the two local settings change.
    _skipping = true;
    _battleEvents->_disconnecting = true;
    SettingsStoreUtil::SetBool("onboarding_base_complete", true);
    SettingsStoreUtil::SetBool("alert_basic_shot_onboarding_button", false);
    ExitOnboarding();
}

// Leaves without saving progress: a start-up run goes to the arena, any other back to the mission
// list. Show also uses it when the mission cannot be found.
void Mission::ExitOnboarding() {
    DisconnectAndRemoveAllListeners();
    auto* control = Control();
    if (!control)
        return;
    if (context->onboardingAtStartUp)
        control->LoadMainScene(SceneName::ARENA, nullptr, FullscreenVFXType::FLASH_SMOOTH_IN,
                               FullscreenVFXType::FLASH_SMOOTH_OUT, true);
    else
        control->LoadMainScene(SceneName::MISSIONS, nullptr, FullscreenVFXType::WIPE_IN,
                               FullscreenVFXType::WIPE_OUT, true);
}

void Mission::DisconnectAndRemoveAllListeners() {
    // The server lives in the root scene, which may already be gone when the run ends here.
    if (auto* server = _serverAlive.get())
        server->Disconnect();
    // Cleanup can run more than once, for example on exit and again in OnDestroy. The list is
    // empty after the first pass, so a later one finds no connection to cut.
    RemoveAllListeners();
}

void Mission::RemoveAllListeners() {
    for (auto& connection : _serverConnections)
        connection.Disconnect();
    _serverConnections.clear();
}

// ---- the skill exercise

void Mission::OnSkillButtonClicked(const std::string& /*id*/, const std::string& /*balloonId*/,
                                   bool interactable, SkillButtonState /*state*/) {
    // Clicks count only while the exercise waits for a skill to be picked. During the drag and use
    // states further clicks leave the sequence where it is.
    if (!_showSkillHands || !interactable)
        return;
    if (_state != MissionState::SELECT_EXPLORATORY_SKILL && _state != MissionState::SELECT_OFFENSIVE_SKILL)
        return;
    Board::BoardEvents* board = _battleViewHandler->opponentBoard;
    if (board)
        board->DisableSelectionRotation();
    // Read now and captured, so the callback works from the state at the time of the click.
    const bool exploratory = _state == MissionState::SELECT_EXPLORATORY_SKILL;
    // Everything that starts the drag step happens once the hand has closed: helper 10 or 11
    // appears, the board begins to report selections, and the state changes so that
    // OnSelectionUpdated will judge them.
    OnTutorialHideHand([this, exploratory] {
        ShowHelper(exploratory ? 10 : 11);
        if (Board::BoardEvents* rival = _battleViewHandler->opponentBoard)
            rival->OnSelectionUpdated = [this](const std::vector<Engine::HexCoord>& hexes) {
                OnSelectionUpdated(hexes);
            };
        _state = exploratory ? MissionState::DRAG_EXPLORATORY_SKILL : MissionState::DRAG_OFFENSIVE_SKILL;
    });
}

void Mission::OnSelectionUpdated(const std::vector<Engine::HexCoord>& coords) {
    Board::BoardEvents* board = _battleViewHandler->opponentBoard;
    const std::vector<Hexagon::Hex> hexes = ToHexes(coords);
    using NimbrelServer::TutorialUtil;
    // Shared by both exercises: the use panel and helper 12 appear only after the current hand has
    // closed.
    auto showPanelThenHelper = [this] {
        OnTutorialHideHand([this] {
            _battleEvents->ActiveSkillHUD(true);
            ShowHelper(12);
        });
    };
    if (_state == MissionState::DRAG_EXPLORATORY_SKILL) {
        // A wrong position just leaves the state at DRAG, so the player can go on moving the area
        // until it matches.
        _validSelection = TutorialUtil::CompareHexCoordList(ExploratoryRow, hexes);
        if (!_validSelection)
            return;
        // Once the row is right the board stops taking clicks, so the area cannot be moved away
        // before the skill is confirmed.
        if (board)
            board->DisableBoardClickArea();
        showPanelThenHelper();
        _state = MissionState::USE_EXPLORATORY_SKILL;
    } else if (_state == MissionState::DRAG_OFFENSIVE_SKILL) {
        // The offensive area takes two steps. Reaching OffensiveRow shows helper 13 and ends
        // dragging but leaves the state at DRAG, so OnConfirmSkill still refuses; only the match
        // with OffensiveRotated moves it to USE.
        if (TutorialUtil::CompareHexCoordList(OffensiveRow, hexes)) {
            _validSelection = true;
            OnTutorialHideHand([this] { ShowHelper(13); });
            if (board) {
                board->DisableSelectionDrag();
                board->EnableSelectionRotation(false);
            }
        } else if (TutorialUtil::CompareHexCoordList(OffensiveRotated, hexes)) {
            if (board)
                board->DisableBoardClickArea();
            showPanelThenHelper();
            _state = MissionState::USE_OFFENSIVE_SKILL;
        }
    }
}

void Mission::OnConfirmSkill() {
    if (!IsSkillMission()) {
        _battleEvents->OnConfirmSkill();
        return;
    }
    // In a skill mission the confirmation counts only in a USE state. After the second exercise
    // the state stays at USE_OFFENSIVE_SKILL and _validSelection stays true, so confirmations in
    // the free play that follows pass as well.
    if (!_validSelection ||
        (_state != MissionState::USE_EXPLORATORY_SKILL && _state != MissionState::USE_OFFENSIVE_SKILL))
        return;
    _battleEvents->OnConfirmSkill();
    if (Board::BoardEvents* board = _battleViewHandler->opponentBoard) {
        // Stops the board from driving the exercise and gives back the clicks that
        // OnSelectionUpdated took away. The next skill button click installs the callback again if
        // an exercise remains.
        board->OnSelectionUpdated = nullptr;
        board->EnableBoardClickArea();
    }
    if (auto* bar = _battleHUDViewHandler->skillBar)
        bar->EnableInteraction(-1);
    if (_showSkillHands)
        OnTutorialHideHand();
    // After the first exercise the sequence waits for a new skill button click, which then leads
    // to helper 11 and the offensive rows.
    if (_state == MissionState::USE_EXPLORATORY_SKILL)
        _state = MissionState::SELECT_OFFENSIVE_SKILL;
    else
        // Both exercises are done: a skill chosen in the free play that follows opens its panel, or
        // its area would stay on the board with no way to use or drop it.
        _battleEvents->EnableSkillHUD(true);
}

void Mission::OnCancelSkill() {
    // In a skill mission cancel does nothing, so the player cannot drop out of an exercise halfway
    // and leave _state out of step with the board.
    if (!IsSkillMission())
        _battleEvents->OnCancelSkill();
}

} // namespace Nimbrel::Scene
