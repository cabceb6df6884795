#pragma once

#include "battle/scene/BattleContext.h"
#include "engine/Signal.h"
#include "match/BoardRecords.h"
#include "match/MoveRecords.h"
#include "shell/scenes/SceneBase.h"

#include <memory>
#include <string>

namespace NimbrelServer {
class Server;
}

namespace Nimbrel::Scene {

class BattleEvents;
class BattleStatistics;

// The BATTLE screen: takes the match from the fleet lobby, frames the camera for the boards and
// hands the match to the battle controller. It stays covered until the versus intro has loaded.
class Battle : public Talvex::SceneManagement::SceneBase<BattleContext> {
public:
    // ---- set on the template
    BattleEvents* _battleEvents = nullptr;
    BattleStatistics* _battleStatistics = nullptr;

    NimbrelServer::Server* _server = nullptr; // found when the versus intro is wanted
    bool _isVSBot = false;
    std::string _playerDeck; // reserved
    bool _isLocalPlayerTurn = false;
    int _matchTurnCounter = 0;
    bool _shouldHoldSceneShow = true;

    void OnSceneContext(std::shared_ptr<BattleContext> context) override;
    void OnPopupLoaded(SceneManagement::SceneName name) override;
    bool ShouldHoldSceneShow() override { return _shouldHoldSceneShow; }

    void OnTurn(const NimbrelServer::CommandData::Incoming::Turn& data);
    void OnNimbs(const NimbrelServer::CommandData::Incoming::Nimbs& data);
    void OnEndGame(const NimbrelServer::CommandData::Incoming::EndGameRewards& data);

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void RemoveSubscriptions();

    Engine::Connection _turn;
    Engine::Connection _nimbs;
    Engine::Connection _endGame;
    bool _hadTurn = false;
    int _lastTurnPlayer = -1;
};

} // namespace Nimbrel::Scene
