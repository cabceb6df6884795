/*
 * Lets the player arrange a fleet on a board and then opens a mission or searches for an online
 * match. OnSceneContext fills _nimbs from a custom deck or the stored one and shows it; the
 * board's callbacks then keep positions and validity current. Ready takes the mission path or
 * saves the deck, and only a successful save starts matchmaking. From there server events drive
 * the screen, ending in the battle scene or back at enabled buttons. _deckIndexOfNimb links shown
 * entries to stored ones throughout and must change together with them.
 */
#include "battle/fleet/Fleet.h"

#include "backend/PlayFabInventory.h"
#include "backend/PlayFabProfile.h"
#include "battle/board/BoardEvents.h"
#include "battle/fleet/FleetHandler.h"
#include "battle/scene/BattleContext.h"
#include "data/Descriptors.h"
#include "engine/Button.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Runtime.h"
#include "match/Server.h"
#include "match/Util.h"
#include "shell/analytics/EventBroadcaster.h"
#include "shell/common/CameraState.h"
#include "shell/scenes/SceneControl.h"
#include "shell/scenes/SceneName.h"
#include "shell/tutorial/MissionDescriptors.h"
#include "shell/ui/FeedbackView.h"

#include <cassert>
#include <charconv>
#include <cmath>

namespace Nimbrel::Scene {

namespace {

using NimbrelServer::Server;
using SceneManagement::SceneName;

// The item's "level" custom data as a decimal number; 1 without one.
int LevelOf(const ItemInstance& item) {
    const std::string text = PlayFab::PlayFabInventory::GetCustomData(item, "level", "");
    int level = 1;
    // from_chars reads leading digits, so "7x" gives 7, while "x7" or a number too large for int
    // gives 1.
    if (text.empty() || std::from_chars(text.data(), text.data() + text.size(), level).ec != std::errc())
        return 1;
    return level;
}

// Shared by the open and close events so that both carry the same parameters.
EventBroadcaster::Parameters MenuParameters() {
    return {{"name", "fleet"}, {"location", "lobby"}};
}

bool LoadMainScene(SceneName name, Talvex::SceneManagement::SceneContextPtr context,
                   Talvex::SceneManagement::SceneTransition in,
                   Talvex::SceneManagement::SceneTransition out) {
    auto* control = Talvex::SceneManagement::SceneControl::Instance();
    // Callers here ignore the result, so without a controller the player stays on this screen and
    // only the log tells why.
    if (!control) {
        Engine::Log::Error("Fleet: no scene controller to open " + std::string(SceneNameText(name)));
        return false;
    }
    return control->LoadMainScene(name, std::move(context), in, out, true);
}

} // namespace

void Fleet::Awake() {
    auto& runtime = Engine::Runtime::Current();
    if (Engine::GameObject* playFab = runtime.FindWithTag("PlayFab")) {
        _playFabInventory = playFab->GetComponent<PlayFab::PlayFabInventory>();
        _playFabProfile = playFab->GetComponent<PlayFab::PlayFabProfile>();
    }
    if (Engine::GameObject* feedback = runtime.FindWithTag(Feedback::FeedbackView::Tag))
        _feedbackView = feedback->GetComponent<Feedback::FeedbackView>();
    _randomizeCount = 0;
    if (_viewHandler) {
        // The template only places the buttons; their taps are this screen's to handle.
        _viewHandler->readyButton->onClick.AddListener([this] { OnReadyClicked(); }, this);
        _viewHandler->backButton->onClick.AddListener([this] { OnCloseButtonClick(); }, this);
        _viewHandler->randomizeButton->onClick.AddListener([this] { RandomizeNimbrelPositions(); }, this);
    }

    EventBroadcaster::Broadcast("view_fleet_screen");
    EventBroadcaster::Broadcast("app_menu_open", MenuParameters());

    if (Engine::Camera* camera = Engine::Camera::main())
        if (auto* state = camera->gameObject().GetComponent<CameraState>())
            state->UpdateCameraState("battle");

    // These handlers capture a plain this, so the connections are kept in a list that is cleared
    // before the screen goes away.
    _serverListeners.push_back(
        Server::OnFindMatch.Connect([this](const FindMatchInfo& f) { OnFindMatch(f); }));
    _serverListeners.push_back(Server::OnMatchInfo.Connect([this](const MatchInfo& m) { OnMatchInfo(m); }));
    _serverListeners.push_back(Server::OnDisconnect.Connect([this] { OnDisconnect(); }));
    _serverListeners.push_back(Server::OnError.Connect([this](const std::string& t) { OnError(t); }));
}

void Fleet::OnDestroy() {
    EventBroadcaster::Broadcast("app_menu_close", MenuParameters());
    // Covers leaving without a match; after OnMatchInfo the list is already empty and clearing it
    // again does nothing.
    RemoveAllServerListeners();
    StopMatchmakingTimeCounter();
}

void Fleet::OnSceneContext(std::shared_ptr<FleetContext> given) {
    assert(_board && _viewHandler && _gameShapeInfo && "the fleet template sets its board, view and shapes");
    // Opened without a context: the player's deck, with the back button.
    if (!given)
        context = std::make_shared<FleetContext>();
    _viewHandler->SetBackButtonActive(context->showBackButton);

    if (context->customDeck) {
        _nimbs = context->customDeck->deck;
        // An empty index list fits a custom deck: moves on the board then have no stored entry to
        // update.
        _deckIndexOfNimb.clear();
    } else {
        _nimbs = ParseUserDeck();
    }

    // Index 1 is the tile total including the base size, so the map grows with the fleet and
    // _nimbs has to be filled first.
    const int size = GetFleetStats(_nimbs)[1];
    // The board's callbacks go through a reference and do nothing once this screen is gone. They
    // are set before the fleet is placed, so reports raised during placement arrive too.
    Engine::Ref<Fleet> self = this;
    _board->OnFormationChanged = [self](const std::vector<NimbrelServer::Nimbrel>& entries) {
        if (Fleet* fleet = self.get())
            fleet->OnFormationChanged(entries);
    };
    _board->OnValidateFormation = [self](bool valid) {
        if (Fleet* fleet = self.get())
            fleet->OnValidateFormation(valid);
    };
    _board->SetShapeInfo(_gameShapeInfo);
    _board->Create(Hexagon::Util::GenerateMap(size), true, true, false, nullptr);
    _board->SetNimbInteraction(true);
    ShowFleet(false);

    if (Engine::Camera* camera = Engine::Camera::main())
        camera->gameObject().SetPosition(_board->GetCameraInitPosition());
}

// Resolves each stored entry's instance ids to item ids and levels. An entry with an unknown item
// is skipped whole, and _deckIndexOfNimb records where the kept ones came from: if entry 1 of 0,
// 1, 2 is dropped, the result has two elements and the index list is {0, 2}.
std::vector<Fleet::NimbrelInstanceInfo> Fleet::ParseUserDeck() {
    assert(_userDeck && _playFabInventory && "the player's deck needs the deck asset and the inventory");
    std::vector<NimbrelInstanceInfo> fleet;
    _deckIndexOfNimb.clear();
    const auto& entries = _userDeck->deck.nimbs;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const NimbrelServer::Nimbrel& entry = entries[i];
        // The deck is written by the server and may name an item this inventory no longer holds;
        // such an entry cannot be shown, so it is left out rather than guessed at.
        auto missing = [&](const char* part, const std::string& id) {
            Engine::Log::Error("Fleet: deck entry " + std::to_string(i) + " names " + part + " " + id +
                               ", which the inventory lacks; the entry is left out");
        };
        const ItemInstance* hull = _playFabInventory->GetItemInstance(entry.shapeInstanceId);
        if (!hull) {
            missing("the hull", entry.shapeInstanceId);
            continue;
        }
        NimbrelInstanceInfo info;
        info.shapeInstanceId = entry.shapeInstanceId;
        info.hullId = hull->ItemId;
        info.hullLevel = LevelOf(*hull);
        // A balloon is optional: an empty id leaves the balloon fields at their defaults, whereas
        // an id that cannot be found drops the entry.
        if (!entry.balloonInstanceId.empty()) {
            const ItemInstance* balloon = _playFabInventory->GetItemInstance(entry.balloonInstanceId);
            if (!balloon) {
                missing("the balloon", entry.balloonInstanceId);
                continue;
            }
            info.balloonInstanceId = entry.balloonInstanceId;
            info.balloonId = balloon->ItemId;
            info.balloonLevel = LevelOf(*balloon);
        }
        // A continue inside the inner loop would only move to the next mod, so the flag carries
        // the decision out to the entry loop.
        bool modsFound = true;
        for (const std::string& modInstanceId : entry.modifiers) {
            const ItemInstance* mod = _playFabInventory->GetItemInstance(modInstanceId);
            if (!mod) {
                missing("the mod", modInstanceId);
                modsFound = false;
                break;
            }
            // Ids and levels are pushed in pairs; GetCardStats matches them by position.
            info.modifiers.push_back(mod->ItemId);
            info.modifierLevels.push_back(LevelOf(*mod));
        }
        if (!modsFound)
            continue;
        info.direction = entry.direction;
        info.hex = entry.hex;
        info.alive = false;
        info.hits = 0;
        info.hexes = HexesOf(info.hullId, info.hex, info.direction);
        fleet.push_back(std::move(info));
        // Pushed only together with the entry above, which keeps both lists the same length.
        _deckIndexOfNimb.push_back(i);
    }
    return fleet;
}

// Turns a hull's offsets for one direction into board hexes around the anchor. The number of
// directions depends on the hull, so the index is checked against that hull's own list; an unknown
// hull or direction gives an empty result.
std::vector<Hexagon::Hex> Fleet::HexesOf(const std::string& hullId, const Hexagon::Hex& anchor,
                                         int direction) const {
    auto it = _gameShapeInfo->map.find(hullId);
    if (it == _gameShapeInfo->map.end() || direction < 0 ||
        static_cast<std::size_t>(direction) >= it->second.directions.size()) {
        // No shape to cover: the board reports the formation invalid instead of guessing one.
        Engine::Log::Error("Fleet: no shape for hull " + hullId + " in direction " +
                           std::to_string(direction));
        return {};
    }
    return Hexagon::Util::HexesFromOffsets(anchor,
                                           it->second.directions[static_cast<std::size_t>(direction)]);
}

// Returns {speed, tiles} for one entry: the hull's values plus the effects of its speed and tile
// mods. A hull with speed 3 and 4 tiles and a "mod-tiles" of effect 2 gives {3, 6}. Whatever the
// tables lack counts as 0.
std::array<int, 2> Fleet::GetCardStats(const NimbrelInstanceInfo& entry) const {
    int speed = 0;
    int tiles = 0;
    if (_cachedLevelMetaHull)
        if (const auto* hull = _cachedLevelMetaHull->Find(entry.hullLevel - 1, entry.hullId)) {
            speed = hull->speed;
            tiles = hull->tiles;
        }
    for (std::size_t i = 0; i < entry.modifiers.size(); ++i) {
        const std::string& id = entry.modifiers[i];
        if (id != "mod-speed" && id != "mod-tiles")
            continue;
        // A mod without a recorded level counts as level 1.
        const int level = i < entry.modifierLevels.size() ? entry.modifierLevels[i] : 1;
        const auto* mod = _cachedLevelMetaMod ? _cachedLevelMetaMod->Find(level - 1, id) : nullptr;
        if (!mod)
            continue;
        (id == "mod-speed" ? speed : tiles) += mod->effect;
    }
    return {speed, tiles};
}

std::array<int, 2> Fleet::GetFleetStats(const std::vector<NimbrelInstanceInfo>& fleet) const {
    // Only the tile total starts from the base size, so an empty fleet still gets a board; cards
    // with 4 and 6 tiles give kBaseBoardSize + 10.
    std::array<int, 2> total{0, kBaseBoardSize};
    for (const auto& entry : fleet) {
        if (entry.shapeInstanceId.empty())
            continue;
        const auto stats = GetCardStats(entry);
        total[0] += stats[0];
        total[1] += stats[1];
    }
    return total;
}

void Fleet::ShowFleet(bool forceRandomize) {
    // Cleared first, since this also runs on a board that already shows the fleet.
    _board->RemoveAllNimbrels();
    _board->AddNimbrels(_nimbs, true, false, forceRandomize);
}

// Copies the board's positions into _nimbs and, for the player's own deck, into the stored deck in
// memory. Entries are matched by position, so the board has to report them in the order ShowFleet
// passed them. Nothing is sent to the service until SaveAndFindMatch.
void Fleet::OnFormationChanged(const std::vector<NimbrelServer::Nimbrel>& entries) {
    const bool ownDeck = context && !context->customDeck;
    for (std::size_t i = 0; i < entries.size() && i < _nimbs.size(); ++i) {
        NimbrelInstanceInfo& nimb = _nimbs[i];
        nimb.hex = entries[i].hex;
        nimb.direction = entries[i].direction;
        nimb.hexes = HexesOf(nimb.hullId, nimb.hex, nimb.direction);
        if (!ownDeck || !_userDeck || i >= _deckIndexOfNimb.size())
            continue;
        auto& stored = _userDeck->deck.nimbs;
        // With the index list {0, 2}, moving the second shown entry updates stored entry 2 and
        // leaves the skipped entry 1 alone.
        const std::size_t at = _deckIndexOfNimb[i];
        if (at >= stored.size())
            continue;
        // Starting from the stored entry keeps its hull, balloon and mod ids; only hex and
        // direction change.
        NimbrelServer::Nimbrel moved = stored[at];
        moved.hex = entries[i].hex;
        moved.direction = entries[i].direction;
        stored[at] = moved;
    }
}

void Fleet::OnValidateFormation(bool valid) {
    _isValidFleet = valid;
}

void Fleet::RandomizeNimbrelPositions() {
    // Counted only for the analytics event sent when a search starts.
    ++_randomizeCount;
    ShowFleet(true);
}

void Fleet::OnCloseButtonClick() {
    LoadMainScene(SceneName::ARENA, nullptr, FullscreenVFXType::WIPE_IN, FullscreenVFXType::WIPE_OUT);
}

// Takes one of three ways: an invalid formation shows a message and stays, a mission id opens that
// mission without saving a deck, and otherwise an online search begins. The validity is the one
// last reported by the board.
void Fleet::OnReadyClicked() {
    if (!_isValidFleet) {
        EventBroadcaster::Broadcast("click_matchmaking_start",
                                    {{"screen", "Fleet"}, {"deck_status", "invalid"}});
        if (_feedbackView)
            _feedbackView->ShowAutoHideMessage("feedback_alert", "INVALID_FORMATION", kMessageSeconds, true);
        return;
    }

    if (context && !context->missionId.empty()) {
        std::shared_ptr<MissionConfig> mission = _missions ? _missions->Find(context->missionId) : nullptr;
        if (!mission) {
            Engine::Log::Error("Fleet: no mission " + context->missionId + " in the mission table");
            return;
        }
        // Done before the scene loads, so the mission can find the placed fleet.
        if (context->customDeck) {
            // The placed fleet stays with the mission for the rest of the run.
            context->customDeck->deck = _nimbs;
            if (!mission->playerNimbs)
                mission->playerNimbs = std::make_shared<CustomUserDeck>();
            mission->playerNimbs->deck = _nimbs;
        }
        LoadMainScene(SceneName::MISSION, mission->contextOnInit, FullscreenVFXType::FLASH_SMOOTH_IN,
                      FullscreenVFXType::FLASH_SMOOTH_OUT);
        return;
    }

    EventBroadcaster::Broadcast("click_matchmaking_start",
                                {{"screen", "Fleet"},
                                 {"deck_status", "valid"},
                                 {"deck_randomize_count", std::to_string(_randomizeCount)}});
    // Blocks a second tap while saving and searching. Each way back to this screen, whether a
    // failed save, an absent server, a cancel, a disconnect or an error, has to enable the buttons
    // again.
    if (_viewHandler)
        _viewHandler->SetNavButtonsDisabled();
    if (_feedbackView)
        _feedbackView->ShowManualHideMessage("feedback_connection", "CONNECTING", false);
    SaveAndFindMatch();
}

void Fleet::SaveAndFindMatch() {
    assert(_userDeck && _playFabProfile && "an online match saves the deck through the PlayFab object");
    Engine::Ref<Fleet> self = this;
    // The stored deck becomes the fleet on the board: an entry the lobby could not show (no hull,
    // or items the inventory lacks) must neither sail nor make the service refuse the whole deck.
    NimbrelServer::NimbrelDeck shown;
    // Walks the index list rather than the stored deck, so skipped entries stay out and the order
    // matches _nimbs.
    for (std::size_t at : _deckIndexOfNimb)
        if (at < _userDeck->deck.nimbs.size())
            shown.nimbs.push_back(_userDeck->deck.nimbs[at]);
    _playFabProfile->SaveDeck(
        shown.ToJson(),
        [self, shown] {
            // The reply may come after the screen has closed, so both callbacks check the
            // reference first.
            Fleet* fleet = self.get();
            if (!fleet)
                return;
            // The local deck is replaced only once the service has accepted it; a failed save
            // leaves it and its indexes untouched.
            fleet->_userDeck->deck = shown;
            // The skipped entries are gone now, so positions coincide: {0, 2} becomes {0, 1}.
            // Keeping the old indexes would send later moves to the wrong entry or past the end.
            fleet->_deckIndexOfNimb.clear();
            for (std::size_t i = 0; i < shown.nimbs.size(); ++i)
                fleet->_deckIndexOfNimb.push_back(i);
            Engine::GameObject* tagged = Engine::Runtime::Current().FindWithTag("Server");
            // Kept in a member because OnCloseDialog needs it to disconnect.
            fleet->_server = tagged ? tagged->GetComponent<Server>() : nullptr;
            if (!fleet->_server) {
                Engine::Log::Error("Fleet: no match server object");
                if (fleet->_viewHandler)
                    fleet->_viewHandler->SetNavButtonsEnabled();
                fleet->ShowErrorPopup(kCouldNotConnect);
                return;
            }
            // A cancelled search whose connection closed before it opened never hears its
            // disconnect; this search must not inherit that silence.
            fleet->_cancelingMatchmaking = false;
            fleet->_server->LockQueue();
            fleet->_server->StartMatchmaking();
        },
        [self](PlayFab::NimbrelPlayFabErrorCode code) {
            Fleet* fleet = self.get();
            if (!fleet)
                return;
            Engine::Log::Error("Fleet: the deck could not be saved, error code " +
                               std::to_string(static_cast<int>(code)));
            if (fleet->_viewHandler)
                fleet->_viewHandler->SetNavButtonsEnabled();
            fleet->ShowErrorPopup(kCouldNotConnect);
        },
        false);
}

void Fleet::ShowErrorPopup(const std::string& text) {
    if (_feedbackView)
        _feedbackView->ShowAutoHideMessage("feedback_error", text, kMessageSeconds, true);
}

void Fleet::OnFindMatch(const FindMatchInfo&) {
    if (_feedbackView) {
        Engine::Ref<Fleet> self = this;
        _feedbackView->ShowSimpleCancelMessage(
            "feedback_connection", "MATCHMAKING", "CANCEL",
            [self] {
                if (Fleet* fleet = self.get())
                    fleet->OnCloseDialog();
            },
            false);
    }
    // Ends an earlier counter first, so a repeated event does not leave two routines writing the
    // same parameter.
    StopMatchmakingTimeCounter();
    _matchmakingTimeCounter = StartRoutine(MatchmakingCounterRoutine());
}

// Counts the seconds shown while searching. The loop has no exit of its own and relies on
// StopMatchmakingTimeCounter.
Engine::Routine Fleet::MatchmakingCounterRoutine() {
    double t = 0;
    while (true) {
        // Unscaled: the search takes real seconds whatever the game's time scale.
        t += Engine::Runtime::Current().time().unscaledDeltaTime;
        if (_feedbackView)
            _feedbackView->SetLocalizationParameter("matchmakingTime",
                                                    std::to_string(static_cast<long long>(std::floor(t))));
        co_await Engine::NextFrame();
    }
}

void Fleet::StopMatchmakingTimeCounter() {
    // Zero means no counter is running, so calling this repeatedly does no harm.
    if (_matchmakingTimeCounter != 0)
        StopRoutine(_matchmakingTimeCounter);
    _matchmakingTimeCounter = 0;
}

void Fleet::OnCloseDialog() {
    EventBroadcaster::Broadcast("click_matchmaking_cancel");
    // Set before Disconnect, so that OnDisconnect sees it even if the event is raised inside that
    // call, and shows no error for a search the player cancelled.
    _cancelingMatchmaking = true;
    StopMatchmakingTimeCounter();
    if (_server)
        _server->Disconnect();
    if (_viewHandler)
        _viewHandler->SetNavButtonsEnabled();
}

void Fleet::OnMatchInfo(const MatchInfo& data) {
    // Comes first so that a disconnect or error during the scene change no longer reaches this
    // screen and cannot raise a popup over the battle.
    RemoveAllServerListeners();
    StopMatchmakingTimeCounter();
    if (_feedbackView)
        _feedbackView->Hide();
    auto battle = std::make_shared<BattleContext>();
    battle->matchInfo = data;
    battle->willShowVersus = true;
    // Looks at the first two players at most; one with the id "BOT" is enough to mark the battle.
    for (std::size_t i = 0; i < data.players.size() && i < 2; ++i)
        if (data.players[i].id == "BOT")
            battle->isVSBot = true;
    LoadMainScene(SceneName::BATTLE, battle, FullscreenVFXType::FLASH_SMOOTH_IN,
                  FullscreenVFXType::FLASH_SMOOTH_OUT);
}

void Fleet::OnDisconnect() {
    if (_viewHandler)
        _viewHandler->SetNavButtonsEnabled();
    StopMatchmakingTimeCounter();
    // The flag covers a single disconnect: a cancelled search ends quietly and clears it, so the
    // next lost connection shows the error again.
    if (!_cancelingMatchmaking) {
        ShowErrorPopup(kCouldNotConnect);
        return;
    }
    _cancelingMatchmaking = false;
}

// Unlike OnDisconnect, this does not consult the cancel flag, so an error shows its popup even
// during a cancel.
void Fleet::OnError(const std::string&) {
    if (_viewHandler)
        _viewHandler->SetNavButtonsEnabled();
    StopMatchmakingTimeCounter();
    // The server's own text is for the log, not the player.
    ShowErrorPopup(kCouldNotConnect);
}

void Fleet::RemoveAllServerListeners() {
    // Dropping the stored connections is what ends the subscriptions, so a new server listener
    // belongs in this list too.
    _serverListeners.clear();
}

} // namespace Nimbrel::Scene
