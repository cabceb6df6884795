/*
 * Receives the match when the screen opens, passes it to the battle controller and the statistics,
 * and keeps its own count of turns. Awake subscribes to the server's signals, and the end of the
 * match or the screen's destruction drops those subscriptions. The screen stays covered until
 * OnSceneContext or the loaded VERSUS popup clears _shouldHoldSceneShow.
 */
#include "battle/scene/Battle.h"

#include "battle/scene/BattleEvents.h"
#include "battle/scene/BattleStatistics.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Runtime.h"
#include "match/Server.h"
#include "shell/analytics/EventBroadcaster.h"
#include "shell/common/CameraState.h"
#include "shell/scenes/SceneName.h"

#include <cassert>

namespace Nimbrel::Scene {

using NimbrelServer::Server;
using namespace NimbrelServer::CommandData::Incoming;

void Battle::Awake() {
    _shouldHoldSceneShow = true;
    _turn = Server::OnTurn.Connect([this](const Turn& data) { OnTurn(data); });
    _nimbs = Server::OnNimbs.Connect([this](const Nimbs& data) { OnNimbs(data); });
    _endGame = Server::OnEndGame.Connect([this](const EndGameRewards& data) { OnEndGame(data); });
    auto* camera = Engine::Camera::main();
    auto* state = camera ? camera->gameObject().GetComponent<CameraState>() : nullptr;
    if (state)
        state->UpdateCameraState("battle");
    else
        Engine::Log::Warning("Battle: the main camera has no camera state");
}

void Battle::OnDestroy() {
    RemoveSubscriptions();
}

void Battle::RemoveSubscriptions() {
    _turn.Disconnect();
    _nimbs.Disconnect();
    _endGame.Disconnect();
}

void Battle::OnSceneContext(std::shared_ptr<BattleContext> battleContext) {
    // The screen is only ever opened with the match it shows.
    assert(battleContext && _battleEvents && "BATTLE opens with a match and its controller");
    // Has to be set before OnMatchInfo below, which reads it to choose between playing the intro
    // and showing the HUD at once.
    _battleEvents->willShowVersus = battleContext->willShowVersus;
    _isVSBot = battleContext->isVSBot;
    // Without an intro nothing would ever release the cover.
    if (!battleContext->willShowVersus)
        _shouldHoldSceneShow = false;
    if (battleContext->willShowVersus)
        if (auto* object = Engine::Runtime::Current().FindWithTag("Server"))
            _server = object->GetComponent<Server>();
    _battleEvents->OnMatchInfo(battleContext->matchInfo);
    if (_battleStatistics)
        _battleStatistics->OnMatchStart(battleContext->matchInfo);
}

void Battle::OnPopupLoaded(SceneManagement::SceneName name) {
    if (name == SceneManagement::SceneName::VERSUS)
        _shouldHoldSceneShow = false;
}

void Battle::OnTurn(const Turn& data) {
    // Counts changes of player, not messages: turns for players 0, 0, 1, 0 give 1, 1, 2, 3. The
    // flag marks the first turn, so the initial _lastTurnPlayer is not compared.
    if (!_hadTurn) {
        _hadTurn = true;
        _matchTurnCounter = 1;
    } else if (data.player != _lastTurnPlayer) {
        ++_matchTurnCounter;
    }
    _lastTurnPlayer = data.player;
    // Without a controller the turn counts as not local.
    _isLocalPlayerTurn = _battleEvents && _battleEvents->IsLocalPlayer(data.player);
}

void Battle::OnNimbs(const Nimbs&) {
    EventBroadcaster::Broadcast("view_match_screen");
}

void Battle::OnEndGame(const EndGameRewards&) {
    RemoveSubscriptions();
}

} // namespace Nimbrel::Scene
