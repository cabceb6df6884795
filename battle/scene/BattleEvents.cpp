/*
 * Runs the battle from the server's messages: handlers update the boards, HUD and input, and the
 * longer presentations run as routines. OnMatchInfo comes first, since it stores the players that
 * GetPlayerType needs, and OnGameData must precede OnNimbs, which looks skills up in it. Handlers
 * that start a presentation lock the server queue and the end of that presentation unlocks it, so
 * an early return has to keep the pair intact. Taps travel the other way, through OnBoardClicked
 * or the choose-then-confirm skill path to the server. OnEndGame drops the subscriptions and opens
 * the results.
 */
#include "battle/scene/BattleEvents.h"

#include "battle/board/BoardEvents.h"
#include "battle/board/TileState.h"
#include "battle/effects/Skills.h"
#include "battle/hud/BattleHUDScreenViewHandler.h"
#include "battle/hud/FormationBar.h"
#include "battle/hud/SkillBar.h"
#include "battle/hud/SkillInfoHUD.h"
#include "battle/hud/ToggleBoardButton.h"
#include "battle/scene/BattleScreenViewHandler.h"
#include "battle/scene/Versus.h"
#include "battle/scene/VersusContext.h"
#include "data/Descriptors.h"
#include "data/PlayerInfo.h"
#include "data/TagReader.h"
#include "engine/AudioSource.h"
#include "engine/Button.h"
#include "engine/Completion.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/RequiredReference.h"
#include "engine/Runtime.h"
#include "match/Server.h"
#include "match/Util.h"
#include "shell/common/CachedParts.h"
#include "shell/common/SettingsStoreUtil.h"
#include "shell/scenes/ResultsContext.h"
#include "shell/scenes/SceneControl.h"
#include "shell/scenes/SceneName.h"
#include "shell/ui/FeedbackView.h"

#include <cassert>
#include <cmath>
#include <optional>

namespace Nimbrel::Scene {

using NimbrelServer::Server;
using NimbrelServer::CommandData::ModuleType;
using namespace NimbrelServer::CommandData::Incoming;
using SceneManagement::SceneName;

namespace {
constexpr const char* kAlertTitle = "feedback_alert";
constexpr float kMusicFadeSeconds = 0.3f;
constexpr double kFocusDelay = 1;
// Counted from the start of the turn, as is kTurnUnlockDelay, so the unlock comes 0.5 s after the
// counter appears, not 2 s after it.
constexpr double kCounterShowDelay = 1.5;
constexpr double kTurnUnlockDelay = 2;
constexpr double kShotPause = 0.2;
constexpr double kFormationsUnlockDelay = 1;
constexpr double kSkillCleanupDelay = 1.2;
constexpr double kDestroyedWidgetDelay = 1;
constexpr double kUseSkillDelay = 0.3;
// Seconds taken off the duration the server gives for a turn before the counter is set.
constexpr int kTurnCounterMargin = 2;
constexpr double kDueEpsilon = 1e-9; // as the engine's delayed calls compare due times

double RealNow() {
    return Engine::Runtime::Current().time().realtimeSinceStartup;
}

std::string Translate(const std::string& term) {
    // A term without a translation is shown as the term itself, so a missing entry stays visible
    // on screen.
    return Engine::Runtime::Current().localization().TryGetTranslation(term).value_or(term);
}
} // namespace

// ---- lifecycle

void BattleEvents::Awake() {
    _skillHUDEnabled = true;
    _battleHUDViewHandler = gameObject().GetComponent<BattleHUDScreenViewHandler>();
    _battleViewHandler = gameObject().GetComponent<BattleScreenViewHandler>();
    // InputOff, OnTurn and others use both pointers without a null check, so a missing handler has
    // to stop here.
    assert(_battleHUDViewHandler && _battleViewHandler && "the controller sits beside both view handlers");
    // The skill choice is this controller's: it takes the confirmation panel's taps.
    if (auto* confirm = _battleHUDViewHandler->_skillConfirmButton; confirm && _bindSkillConfirmation)
        confirm->onClick.AddListener([this] { OnConfirmSkill(); }, this);
    if (auto* cancel = _battleHUDViewHandler->_skillCancelButton; cancel && _bindSkillConfirmation)
        cancel->onClick.AddListener([this] { OnCancelSkill(); }, this);
    auto& rt = Engine::Runtime::Current();
    if (auto* object = rt.FindWithTag("Server"))
        _server = object->GetComponent<Server>();
    if (auto* object = rt.FindWithTag(Feedback::FeedbackView::Tag))
        _feedbackView = object->GetComponent<Feedback::FeedbackView>();
    Engine::RequireReference(*this, _server, "_server (tagged \"Server\")");
    // Without the message box a dropped connection would leave the player on a dead battle.
    Engine::RequireReference(*this, _feedbackView, "_feedbackView (tagged \"Feedback\")");
    Engine::RequireReference(*this, _playerInfo, "_playerInfo");

    // Battle::OnSceneContext also calls OnMatchInfo directly, so that handler has two ways in. The
    // connections share one list so that RemoveAllListeners can drop them together.
    _serverConnections.push_back(Server::OnMatchInfo.Connect([this](const MatchInfo& d) { OnMatchInfo(d); }));
    _serverConnections.push_back(Server::OnGameData.Connect([this](const GameData& d) { OnGameData(d); }));
    _serverConnections.push_back(Server::OnNimbs.Connect([this](const Nimbs& d) { OnNimbs(d); }));
    _serverConnections.push_back(
        Server::OnNimbFormations.Connect([this](const NimbFormations& d) { OnNimbFormations(d); }));
    _serverConnections.push_back(Server::OnTurn.Connect([this](const Turn& d) { OnTurn(d); }));
    _serverConnections.push_back(Server::OnFire.Connect([this](const Fire& d) { OnFire(d); }));
    _serverConnections.push_back(Server::OnSkill.Connect([this](const Skill& d) { OnSkill(d); }));
    _serverConnections.push_back(Server::OnDestroyed.Connect([this](const Destroyed& d) { OnDestroyed(d); }));
    _serverConnections.push_back(
        Server::OnCommandError.Connect([this](const CommandError& d) { OnCommandError(d); }));
    _serverConnections.push_back(
        Server::OnEndGame.Connect([this](const EndGameRewards& d) { OnEndGame(d); }));
}

void BattleEvents::Start() {
    // A single callback slot, assigned rather than added to; _boardTapsBound records that this
    // controller filled it, so RemoveAllListeners knows to empty it.
    _battleViewHandler->OnBoardClicked = [this](HexCoord hex, const std::string& tileType) {
        OnBoardClicked(hex, tileType);
    };
    _boardTapsBound = true;
    if (auto* bar = _battleHUDViewHandler->skillBar)
        _skillBarClicks = bar->OnClick.Connect(
            [this](const std::string& id, const std::string& balloonId, bool interactable,
                   SkillButtonState state) { OnSkillButtonClicked(id, balloonId, interactable, state); });
    if (auto* toggle = _battleHUDViewHandler->toggleBoardButton)
        _toggleClicks = toggle->OnClick.Connect([this] { OnToggleBoardButtonClicked(); });
}

void BattleEvents::OnDestroy() {
    DisconnectAndRemoveAllListeners();
    // What the battle left running must not reach the next screen half done.
    Engine::Runtime::Current().tweens().KillAll();
    if (_cachedParts)
        _cachedParts->DestroyParts();
}

// Runs at the end of the match and again when the controller is destroyed. The emptied list and
// the cleared flag leave the second pass no server connection or board callback to release.
void BattleEvents::RemoveAllListeners() {
    for (auto& connection : _serverConnections)
        connection.Disconnect();
    _serverConnections.clear();
    _disconnectConnection.Disconnect();
    _versusFinished.Disconnect();
    if (_boardTapsBound && _battleViewHandler)
        _battleViewHandler->OnBoardClicked = nullptr;
    _boardTapsBound = false;
    _skillBarClicks.Disconnect();
    _toggleClicks.Disconnect();
}

void BattleEvents::DisconnectAndRemoveAllListeners() {
    if (_server)
        _server->Disconnect();
    RemoveAllListeners();
}

void BattleEvents::After(double seconds, Engine::TimeBase base, std::function<void()> action) {
    // Owned by the controller, so nothing of a presentation runs once the screen is gone.
    Engine::Runtime::Current().DelayedCall(seconds, base, std::move(action), this);
}

// ---- players

PlayerType BattleEvents::GetPlayerType(int id) const {
    // The numeric id is a position in _players, not a profile id. If the local player is second in
    // the list, 1 means Local and 0 means Rival; if first, the other way round. OnMatchInfo must
    // have filled the list before this gives a meaningful answer.
    const bool firstIsLocal = !_players.empty() && _players[0].id == _localPlayerId;
    if (firstIsLocal)
        return id == 0 ? PlayerType::Local : PlayerType::Rival;
    return id == 0 ? PlayerType::Rival : PlayerType::Local;
}

PlayerType BattleEvents::GetPlayerType(const std::string& id) const {
    return id == _localPlayerId ? PlayerType::Local : PlayerType::Rival;
}

// ---- queue

void BattleEvents::LockQueue() {
    // Holds back the server's next command while a presentation plays. Does nothing without a
    // server.
    if (_server)
        _server->LockQueue();
}

void BattleEvents::UnlockQueue() {
    if (_server)
        _server->UnlockQueue();
}

// ---- input

void BattleEvents::InputOff() {
    // The flag changes together with the board and the skill bar, because OnCommandError and
    // OnSkillButtonClicked read it to tell whether the player is on turn.
    _isLocalPlayerTurn = false;
    _battleViewHandler->DisableInteraction();
    if (auto* bar = _battleHUDViewHandler->skillBar)
        bar->DisableInteraction();
}

void BattleEvents::InputOn(int energy) {
    _isLocalPlayerTurn = true;
    _battleViewHandler->EnableInteraction();
    if (auto* bar = _battleHUDViewHandler->skillBar)
        bar->EnableInteraction(energy);
}

void BattleEvents::ShowAlert(const std::string& text, float seconds) {
    if (_feedbackView)
        _feedbackView->ShowAutoHideMessage(kAlertTitle, text, seconds, true);
}

// ---- match start

void BattleEvents::OnMatchInfo(const MatchInfo& data) {
    LockQueue();
    // Game time already spent on the intro is charged to the next turn's counter, so OnTurn needs
    // the moment the match became known.
    _timerCompensation = Engine::Runtime::Current().time().time;
    _disconnectConnection = Server::OnDisconnect.Connect([this] { OnDisconnect(); });
    _localPlayerId = data.profile;
    // Stored with the local id before anything else uses them, since both GetPlayerType overloads
    // depend on these fields.
    _players = data.players;
    for (const Player& player : _players)
        _battleHUDViewHandler->UpdatePlayerName(
            player.id == data.profile ? PlayerType::Local : PlayerType::Rival, player.name);
    if (!willShowVersus) {
        ShowGUI();
        return;
    }
    const bool firstIsLocal = !_players.empty() && _players[0].id == data.profile;
    // The local player is taken from index 0 or 1 and the rival from the other one. A list too
    // short for an index gives an empty name: with one entry that is not local, the player's name
    // is empty and the rival gets that entry's name.
    const std::string player =
        _players.size() > (firstIsLocal ? 0u : 1u) ? _players[firstIsLocal ? 0 : 1].name : "";
    const std::string rival =
        _players.size() > (firstIsLocal ? 1u : 0u) ? _players[firstIsLocal ? 1 : 0].name : "";
    // The queue stays locked while the intro plays; ShowGUI at the end of the routine releases it.
    StartRoutine(PlayVersus(player, rival));
}

// Names are taken by value because the routine suspends and resumes after OnMatchInfo has returned
// and its local strings are gone.
Engine::Routine BattleEvents::PlayVersus(std::string player, std::string rival) {
    auto* control = Talvex::SceneManagement::SceneControl::Instance();
    if (!control) {
        // Without the scene controller no intro can play, and the match must not wait for one.
        Engine::Log::Error("BattleEvents: no scene controller for the versus intro");
        ShowGUI();
        co_return;
    }
    Engine::Completion<> finished;
    // Connected before the popup is requested, so the end of the animation cannot be missed and
    // leave the routine waiting with the queue locked.
    _versusFinished = Versus::OnAnimationFinished.Connect(finished.Callback());
    control->LoadPopupScene(SceneName::VERSUS, VersusContext::Init(player, rival), nullptr);
    co_await finished;
    _versusFinished.Disconnect();
    ShowGUI();
}

void BattleEvents::ShowGUI() {
    if (_battleHUDContainer)
        _battleHUDContainer->SetActive(true);
    if (_backgroundContainer)
        _backgroundContainer->SetActive(true);
    // Releases the lock taken in OnMatchInfo. Each path there ends here, with or without an intro,
    // so the match goes on either way.
    UnlockQueue();
}

// ---- fleets

void BattleEvents::OnGameData(const GameData& data) {
    // Kept whole because the skill messages carry ids only; OnNimbs and OnSkillButtonClicked look
    // up the modules here.
    _gameData = data;
}

void BattleEvents::OnNimbs(const Nimbs& data) {
    if (auto* bar = _battleHUDViewHandler->skillBar) {
        for (const SkillInstanceInfo& entry : data.skills) {
            const SkillInfo* skill = _gameData.FindSkill(entry.id);
            if (!skill) {
                Engine::Log::Error("BattleEvents: skill " + entry.id + " is not in the game data; no button");
                continue;
            }
            int activations = 0;
            int energy = 0;
            // Cost and uses are spread over the skill's modules. A missing module, or one whose
            // value is not numeric, leaves its number at 0.
            for (const ModuleInfo& module : skill->modules) {
                const auto* number = std::get_if<NumericInfo>(&module.value);
                if (module.module == ModuleType::activations)
                    activations = number ? number->number : 0;
                else if (module.module == ModuleType::energy)
                    energy = number ? number->number : 0;
            }
            bar->CreateButton(entry.id, entry.balloonId, energy, activations);
        }
    }
    _skills = data.skills;
    _battleViewHandler->CreateBoard(data.board, data.nimbs, true);
}

void BattleEvents::OnNimbFormations(const NimbFormations& data) {
    LockQueue();
    PlayBattleMusic();
    _battleViewHandler->CreateBoard(data.board, {}, false);
    for (const Formation& formation : data.formations) {
        std::string balloonId;
        // The loop does not stop at a match, so if several skills name the same nimb the last one
        // supplies the balloon. A formation without a skill keeps an empty id.
        for (const FormationSkillInstanceInfo& skill : data.skills)
            if (skill.nimbId == formation.nimbId)
                balloonId = skill.balloonId;
        if (auto* bar = _battleHUDViewHandler->formationsBar)
            bar->CreateWidget(formation.type, balloonId, formation.nimbId);
        if (_cachedParts) {
            // The widget gets the id as found, while the preload falls back to the default balloon
            // for a formation without a skill, so that its part is loaded ahead too.
            std::string part =
                balloonId.empty() && _balloonDescriptors ? _balloonDescriptors->balloonDefault : balloonId;
            StartRoutine(_cachedParts->PreloadNimbrelPart("Nimbrels/Balloons/" + part));
        }
    }
    // A fixed second on real time, not a wait for the preloads: parts may still be loading when
    // the queue opens.
    After(kFormationsUnlockDelay, Engine::TimeBase::Real, [this] { UnlockQueue(); });
}

void BattleEvents::PlayBattleMusic() {
    auto* object = Engine::Runtime::Current().FindWithTag("BGM");
    auto* source = object ? object->GetComponent<Engine::AudioSource>() : nullptr;
    // Music that is already the battle track plays on without a fade or a restart.
    if (!source || !_bgm || source->clip == _bgm)
        return;
    // Read before the fade-out starts, since by the time the clip is swapped the source's volume
    // is 0 and the level to return to would be lost.
    const float volume = source->volume;
    Engine::Ref<Engine::AudioSource> alive(source);
    auto bgm = _bgm;
    Engine::Runtime::Current()
        .tweens()
        .To<float>([source] { return source->volume; }, [source](float v) { source->volume = v; }, 0.0f,
                   kMusicFadeSeconds)
        .SetTarget(source)
        .OnComplete([alive, bgm, volume] {
            // The source may be gone by the time the fade-out completes, so it is fetched again
            // through the reference instead of the captured raw pointer.
            Engine::AudioSource* s = alive.get();
            if (!s)
                return;
            s->clip = bgm;
            s->loop = true;
            s->Play();
            Engine::Runtime::Current()
                .tweens()
                .To<float>([s] { return s->volume; }, [s](float v) { s->volume = v; }, volume,
                           kMusicFadeSeconds)
                .SetTarget(s);
        });
}

// ---- turns and moves

void BattleEvents::OnTurn(const Turn& data) {
    if (_disconnecting)
        return;
    LockQueue();
    const bool local = GetPlayerType(data.player) == PlayerType::Local;
    auto* hud = _battleHUDViewHandler;
    // A skill choice left open from the turn before is closed first: panel, highlights and info
    // here, the board selection further down.
    hud->SetActiveConfirmationHUD(false);
    if (hud->skillBar)
        hud->skillBar->RemoveSkillHighlights();
    if (hud->skillInfoHUD)
        hud->skillInfoHUD->Hide();
    hud->SetFocus(local, static_cast<float>(kFocusDelay));
    if (hud->toggleBoardButton)
        hud->toggleBoardButton->SetInteraction(local);
    hud->HideCounter();

    const std::string type = data.type.value_or("");
    if (type == "new") {
        // Input stays off while the camera moves to the board; ShowBoardThenInput gives it back to
        // the local player afterwards. Turns of another type skip the move and switch input at
        // once.
        InputOff();
        StartRoutine(ShowBoardThenInput(local, data.energy));
    } else if (local) {
        InputOn(data.energy);
    } else {
        InputOff();
    }
    _battleViewHandler->ShowTurnRibbon(local, type);
    if (auto* board = _battleViewHandler->opponentBoard)
        board->DeactivateSelection();

    const double now = Engine::Runtime::Current().time().time;
    // Rounded up to whole seconds, so the counter never promises more time than is left. Match
    // info at 10.0 s and a turn at 14.3 s give 5.
    const int compensation =
        _timerCompensation > 0 ? static_cast<int>(std::ceil(now - _timerCompensation)) : 0;
    // Cleared so that only the first turn after the match info is shortened.
    _timerCompensation = 0;
    // With a duration of 30 and a compensation of 5 the counter starts at 30 - 2 - 5 = 23; on
    // later turns it starts at 28.
    hud->SetCounter(data.duration - kTurnCounterMargin - compensation);

    // Opens the queue locked at the top, about two seconds after the turn began, independently of
    // how long the board takes to show.
    StartRoutine(PresentTurnClock(GetPlayerType(data.player), data.energyTotal, data.energy));
}

Engine::Routine BattleEvents::ShowBoardThenInput(bool local, int energy) {
    Engine::Completion<> shown;
    _battleViewHandler->ShowBoard(local, true, static_cast<float>(kFocusDelay), shown.Callback());
    co_await shown;
    if (local)
        InputOn(energy);
    else
        InputOff();
}

Engine::Routine BattleEvents::PresentTurnClock(PlayerType player, int total, int energy) {
    // Both steps count from the turn's start on real time: slowed game time must not stretch the turn.
    const double start = RealNow();
    co_await Engine::WaitRealSeconds(kCounterShowDelay);
    if (!_disconnecting)
        _battleHUDViewHandler->ShowCounter();
    // After a wait that ended at 1.6 s, the remaining wait is 0.4 s, so a late frame does not push
    // the unlock back.
    _battleHUDViewHandler->UpdatePlayerEnergy(player, total, energy);
    // A frame that ran late may already be past the unlock; it then happens in this very frame.
    if (const double left = start + kTurnUnlockDelay - RealNow(); left > kDueEpsilon)
        co_await Engine::WaitRealSeconds(left);
    if (!_disconnecting)
        UnlockQueue();
}

void BattleEvents::OnFire(const Fire& data) {
    LockQueue();
    // Two players matter here: data.player owns the board that was hit, data.turn is the one who
    // shot. A shot by the local player at the rival gives ownBoard false and shooterIsLocal true.
    StartRoutine(PresentFire(data.hex, data.tiles, GetPlayerType(data.player) == PlayerType::Local,
                             GetPlayerType(data.turn) == PlayerType::Local));
}

// Plays one shot in strict order: camera, pause, effect, tile change, pause, unlock. The tiles are
// passed by value because the routine outlives the handler that received the message.
Engine::Routine BattleEvents::PresentFire(Hexagon::Hex hex, std::vector<HexInfo> tiles, bool ownBoard,
                                          bool shooterIsLocal) {
    Engine::Completion<> focused;
    _battleViewHandler->FocusOnHex(hex, ownBoard, focused.Callback());
    co_await focused;
    if (shooterIsLocal)
        _battleViewHandler->HideShotFeedback();
    co_await Engine::WaitRealSeconds(kShotPause);
    Engine::Completion<> shown;
    _battleViewHandler->ShowSkillVFX(Skills::DEFAULT, hex, {hex}, ownBoard, shown.Callback());
    co_await shown;
    // Changed only after the effect has ended, so the result is not given away early. No callback
    // is passed; the pause that follows gives the change time to be seen.
    _battleViewHandler->UpdateBoard(tiles, ownBoard, nullptr);
    co_await Engine::WaitRealSeconds(kShotPause);
    if (!_disconnecting)
        UnlockQueue();
}

void BattleEvents::OnSkill(const Skill& data) {
    LockQueue();
    const bool ownBoard = GetPlayerType(data.player) == PlayerType::Local;
    const PlayerType mover = GetPlayerType(data.turn);
    auto* hud = _battleHUDViewHandler;
    // Counted before any chain starts: a chain that ends at once must not release the queue while
    // another is still to come.
    std::vector<const HexTileInfo*> areas;
    // This test must match the one in the loop below exactly. An area counted here but not started
    // there would keep the queue locked, and one started but not counted could release it too
    // soon.
    for (const auto& [key, value] : data.modules)
        if (key == "nHitsInArea" || key == "chainLightning")
            if (const auto* area = std::get_if<HexTileInfo>(&value))
                areas.push_back(area);
    // With two areas the count goes to 2; the first chain to end leaves 1 and the second reaches 0
    // and unlocks.
    _pendingAreaChains += static_cast<int>(areas.size());
    const std::string balloonId = data.balloonId;
    for (const auto& [key, value] : data.modules) {
        if (key == "nHitsInArea" || key == "chainLightning") {
            // The chains of one skill play side by side; the last to end unlocks the queue.
            if (const auto* area = std::get_if<HexTileInfo>(&value))
                StartRoutine(PlayAreaChain(*area, ownBoard, balloonId));
        } else if (key == "energy") {
            // Energy is shown for whoever used the skill, but only the local player has skill
            // buttons to adjust.
            if (const int* energy = std::get_if<int>(&value)) {
                hud->UpdatePlayerEnergy(mover, *energy);
                if (mover == PlayerType::Local)
                    hud->EnableSkillInteraction(*energy);
            }
        } else if (key == "activations") {
            if (const int* activations = std::get_if<int>(&value); activations && mover == PlayerType::Local)
                if (hud->skillBar)
                    hud->skillBar->UpdateButtonActivations(data.id, *activations);
        }
    }
    // A skill without an area starts no chain, so no EndAreaChain would ever open the queue.
    if (areas.empty())
        UnlockQueue();
    // Clears the local player's highlights and info panel on game time, independently of the
    // chains, which may still be playing.
    if (mover == PlayerType::Local)
        After(kSkillCleanupDelay, Engine::TimeBase::Scaled, [this] {
            if (auto* bar = _battleHUDViewHandler->skillBar)
                bar->RemoveSkillHighlights();
            if (auto* info = _battleHUDViewHandler->skillInfoHUD)
                info->Hide();
        });
}

// Shows one affected area of a skill. The first hex is the aim for both camera and effect, and
// balloonId selects the effect, where a plain shot uses Skills::DEFAULT.
Engine::Routine BattleEvents::PlayAreaChain(HexTileInfo area, bool ownBoard, std::string balloonId) {
    if (area.hexes.empty()) {
        // Nothing to aim the camera or the effect at: apply what changed and go on.
        if (!area.tiles.empty())
            _battleViewHandler->UpdateBoard(area.tiles, ownBoard, nullptr);
        // This early way out must count as an ended chain too, since OnSkill has already included
        // it in the total.
        EndAreaChain();
        co_return;
    }
    Engine::Completion<> focused;
    _battleViewHandler->FocusOnHex(area.hexes[0], ownBoard, focused.Callback());
    co_await focused;
    co_await Engine::WaitRealSeconds(kShotPause);
    Engine::Completion<> shown;
    _battleViewHandler->ShowSkillVFX(balloonId, area.hexes[0], area.hexes, ownBoard, shown.Callback());
    co_await shown;
    if (!area.tiles.empty()) {
        _battleViewHandler->UpdateBoard(area.tiles, ownBoard, nullptr);
        co_await Engine::WaitRealSeconds(kShotPause);
    }
    EndAreaChain();
}

void BattleEvents::EndAreaChain() {
    // The queue waits for the last chain of the skill, so the next command never overlaps it.
    if (_pendingAreaChains > 0 && --_pendingAreaChains == 0)
        UnlockQueue();
}

void BattleEvents::OnDestroyed(const Destroyed& data) {
    LockQueue();
    auto* hud = _battleHUDViewHandler;
    // data.turn is the player who destroyed the nimbs, while data.player, used at the end, owns
    // the board they stand on.
    const PlayerType destroyer = GetPlayerType(data.turn);
    hud->UpdatePlayerEnergy(destroyer, data.energyTotal, data.energy);
    if (destroyer == PlayerType::Rival) {
        // When the rival destroys, the local player loses skill buttons; in the other case it is
        // widgets in the formations bar that go. The ids are copied into the delayed calls, which
        // run after the message is gone.
        for (const std::string& id : data.deactivatedSkills)
            After(kDestroyedWidgetDelay, Engine::TimeBase::Scaled, [this, id] {
                if (auto* bar = _battleHUDViewHandler->skillBar)
                    bar->DestroySkill(id);
            });
    } else {
        _battleViewHandler->UpdateBoard(data.destroyedNimbs);
        for (const NimbrelInstanceInfo& nimb : data.destroyedNimbs)
            After(kDestroyedWidgetDelay, Engine::TimeBase::Scaled, [this, uid = nimb.uid] {
                if (auto* bar = _battleHUDViewHandler->formationsBar)
                    bar->DestroySkill(uid);
            });
    }
    // With no nimbs no explosion would ever complete the wait in PresentDestroyed, so the queue is
    // opened here instead.
    if (data.destroyedNimbs.empty()) {
        UnlockQueue();
        return;
    }
    StartRoutine(PresentDestroyed(data.destroyedNimbs, GetPlayerType(data.player) == PlayerType::Local));
}

Engine::Routine BattleEvents::PresentDestroyed(std::vector<NimbrelInstanceInfo> nimbs, bool ownBoard) {
    // The first explosion to end lets the match go on; the others finish on their own.
    Engine::Completion<> firstExploded;
    for (const NimbrelInstanceInfo& nimb : nimbs) {
        std::vector<HexInfo> tiles;
        // Every hex of the nimb is marked destroyed in one update. The cast carries the number
        // over from one enum to the other, so both must use the same value for this state.
        for (const Hexagon::Hex& hex : nimb.hexes)
            tiles.push_back(
                {hex, static_cast<NimbrelServer::CommandData::HexState>(Board::TileState::Destroyed)});
        _battleViewHandler->UpdateBoard(tiles, ownBoard, firstExploded.Callback());
    }
    // Relies on at least one nimb in the list, which OnDestroyed checks before starting the
    // routine.
    co_await firstExploded;
    UnlockQueue();
}

void BattleEvents::OnCommandError(const CommandError& data) {
    // Any refused command other than a shot is reported as a failed skill, with the alert shown
    // even outside the player's turn.
    if (data.cmd != "FIRE") {
        ShowAlert("ERROR_SKILL_VALIDATION", 3);
        // A refusal that arrives outside the player's own turn must not hand the board back.
        if (_isLocalPlayerTurn) {
            _battleViewHandler->EnableInteraction();
            if (auto* bar = _battleHUDViewHandler->skillBar)
                bar->EnableInteraction(-1);
        }
        return;
    }
    // Takes back the marker that OnBoardClicked placed before the server had answered.
    if (_isLocalPlayerTurn)
        _battleViewHandler->HideShotFeedback();
}

void BattleEvents::OnEndGame(const EndGameRewards& data) {
    _battleHUDViewHandler->DisableCounter();
    const bool won = GetPlayerType(data.winnerId) == PlayerType::Local;
    if (won)
        SettingsStoreUtil::Increment("total_victories");
    if (_playerInfo) {
        _playerInfo->AddMedal(data.rewards.trophiesDelta, false);
        _playerInfo->AddCurrency("GO", data.rewards.goldDelta, false);
    }
    // Done before the results open, so a connection that drops from now on no longer brings up the
    // disconnect message over them.
    RemoveAllListeners();
    auto context = std::make_shared<ResultsContext>();
    context->isWinner = won;
    // Rewards and match info are copied into shared objects, so the results screen does not depend
    // on the lifetime of the server's message.
    context->rewardInfo = std::make_shared<RewardInfo>(data.rewards);
    context->matchInfo = std::make_shared<MatchInfo>(data.matchInfo);
    if (auto* control = Talvex::SceneManagement::SceneControl::Instance())
        control->LoadPopupScene(SceneName::RESULTS, context, nullptr);
    else
        Engine::Log::Error("BattleEvents: no scene controller for the results");
}

void BattleEvents::OnDisconnect() {
    if (!_feedbackView)
        return;
    // The confirmation captures nothing, so it can still lead to the arena if this controller is
    // gone when the player taps OK.
    _feedbackView->ShowSimpleConfirmationMessage(
        "feedback_error", "DISCONNECTED", "OK",
        [] {
            if (auto* control = Talvex::SceneManagement::SceneControl::Instance())
                control->LoadMainScene(SceneName::ARENA, nullptr, FullscreenVFXType::FLASH_SMOOTH_IN,
                                       FullscreenVFXType::FLASH_SMOOTH_OUT, true);
        },
        true);
}

// ---- the player's input

void BattleEvents::OnBoardClicked(HexCoord hex, const std::string& tileType) {
    // Tiles already opened are refused locally: no command is sent, and the board stays active for
    // another try.
    if (tileType == "TileOpenA" || tileType == "TileHit" || tileType == "TileDestroyed") {
        ShowAlert("TILE_ALREADY_HIT", 1.5f);
        return;
    }
    const Hexagon::Hex target = Hexagon::Util::ConvertHexCoordToHex(hex);
    _battleViewHandler->ShowShotFeedback(target);
    _battleViewHandler->SaveCameraPosition();
    // Stops a second shot or a skill from going out before the server replies. _isLocalPlayerTurn
    // stays true, unlike after InputOff, so OnCommandError still knows that a refusal belongs to
    // the player's own turn.
    _battleViewHandler->DisableInteraction();
    if (auto* bar = _battleHUDViewHandler->skillBar)
        bar->DisableInteraction();
    if (_server)
        _server->Fire(target);
}

void BattleEvents::OnSkillButtonClicked(const std::string& id, const std::string& balloonId,
                                        bool interactable, SkillButtonState state) {
    // Taps on a blocked button are explained only during the player's turn and ignored otherwise.
    // States other than Destroyed and LackActivations fall through to the energy message.
    if (!interactable) {
        if (!_isLocalPlayerTurn)
            return;
        const char* text = state == SkillButtonState::Destroyed         ? "NIMBREL_DESTROYED"
                           : state == SkillButtonState::LackActivations ? "NOT_ENOUGH_AMMO"
                                                                        : "NOT_ENOUGH_ENERGY";
        ShowAlert(text, 1.5f);
        return;
    }
    const SkillInfo* skill = _gameData.FindSkill(id);
    if (!skill) {
        Engine::Log::Error("BattleEvents: skill " + id + " is not in the game data");
        return;
    }
    // Held in a local because FindModule returns a copy and the pointer on the next line points
    // into it.
    const ModuleInfo area = FindModule(skill->modules, ModuleType::selectArea);
    const auto* select = std::get_if<SelectAreaInfo>(&area.value);
    if (!select) {
        Engine::Log::Error("BattleEvents: skill " + id + " has no area to select");
        return;
    }
    const auto offsets = Hexagon::Util::ConvertHexOffsetsToHexCoordsOffsets(select->offsets);
    if (auto* board = _battleViewHandler->opponentBoard)
        board->ActivateSelection(&offsets);
    auto* hud = _battleHUDViewHandler;
    // Switched off while the player aims, so the boards cannot be swapped with this button;
    // OnCancelSkill turns it on again, and otherwise the next OnTurn sets it.
    if (hud->toggleBoardButton)
        hud->toggleBoardButton->SetInteraction(false);
    if (hud->skillInfoHUD) {
        // The description is translated here because its tags are filled with this skill's values.
        // The name goes to the panel as a plain term.
        const std::string description =
            TagReader::ReplaceTags(Translate("item-" + balloonId + "-description"), *skill, std::nullopt);
        hud->skillInfoHUD->Show("item-" + balloonId + "-name", skill->type, description);
    }
    if (_skillHUDEnabled)
        hud->SetActiveConfirmationHUD(true);
}

void BattleEvents::ActiveSkillHUD(bool active) {
    _battleHUDViewHandler->SetActiveConfirmationHUD(active);
}

void BattleEvents::OnConfirmSkill() {
    _battleViewHandler->SaveCameraPosition();
    // Like a shot, a confirmed skill blocks further input but leaves _isLocalPlayerTurn set, which
    // lets OnCommandError reopen the board if the server refuses.
    _battleViewHandler->DisableInteraction();
    auto* hud = _battleHUDViewHandler;
    if (hud->skillBar)
        hud->skillBar->DisableInteraction();
    hud->PlaySkillActivationSound();
    // The skill, the hex and the rotation are read before the panel is closed and the selection is
    // dropped, since they describe exactly that selection.
    const std::string skillId = hud->skillBar ? hud->skillBar->GetSelectedSkillId() : std::string();
    NimbrelServer::CommandData::Outgoing::SelectAreaParams params;
    if (auto* board = _battleViewHandler->opponentBoard) {
        params.hex = Hexagon::Util::ConvertHexCoordToHex(board->GetSelectionHex());
        params.offsetsIndex = board->GetSelectionRotation();
    }
    hud->SetActiveConfirmationHUD(false);
    if (auto* board = _battleViewHandler->opponentBoard)
        board->DeactivateSelection();
    // The values are captured as copies, so the command still carries the confirmed choice
    // although the selection is gone when it is sent 0.3 s later.
    After(kUseSkillDelay, Engine::TimeBase::Scaled, [this, skillId, params] {
        if (_server)
            _server->UseSkill(skillId, params);
    });
}

// Undoes what choosing a skill set up and sends nothing to the server. Board and skill bar input
// need no restoring, because only confirming switches them off.
void BattleEvents::OnCancelSkill() {
    auto* hud = _battleHUDViewHandler;
    hud->SetActiveConfirmationHUD(false);
    if (hud->skillBar)
        hud->skillBar->RemoveSkillHighlights();
    if (hud->skillInfoHUD)
        hud->skillInfoHUD->Hide();
    if (hud->toggleBoardButton)
        hud->toggleBoardButton->SetInteraction(true);
    if (auto* board = _battleViewHandler->opponentBoard)
        board->DeactivateSelection();
}

void BattleEvents::OnToggleBoardButtonClicked() {
    _battleViewHandler->ChangeBoard();
}

// Returns a copy of the first module of the type. If there is none, the result is a default-built
// one, so the caller has to test which value it holds.
BattleEvents::ModuleInfo BattleEvents::FindModule(const std::vector<ModuleInfo>& modules, ModuleType type) {
    for (const ModuleInfo& module : modules)
        if (module.module == type)
            return module;
    return ModuleInfo{};
}

} // namespace Nimbrel::Scene
