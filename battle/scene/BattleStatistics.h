#pragma once

#include "battle/scene/PlayerType.h"
#include "engine/Component.h"
#include "engine/Signal.h"
#include "match/MatchRecords.h"
#include "match/MoveRecords.h"

#include <string>
#include <utility>
#include <vector>

namespace Nimbrel::Scene {

// Reports the start, every turn and the end of a match to analytics. Changes no game state.
class BattleStatistics : public Engine::Component {
public:
    using Parameters = std::vector<std::pair<std::string, std::string>>;

    std::string _initiatingId;
    std::string _challengerId;
    bool _isSinglePlayer = false;
    int _botCount = 0;
    std::string _matchId;
    std::string _localPlayerId;
    int _numberOfTurns = 0;
    int _numberOfRounds = 0;
    std::vector<NimbrelServer::CommandData::Incoming::Player> _players;

    void OnMatchStart(const NimbrelServer::CommandData::Incoming::MatchInfo& data);
    void OnTurn(const NimbrelServer::CommandData::Incoming::Turn& data);
    void OnMatchEnd(const NimbrelServer::CommandData::Incoming::EndGameRewards& data);
    PlayerType GetPlayerType(const std::string& id) const;

    // The nine parameters of every match event, in their order.
    Parameters MatchParameters() const;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    Engine::Connection _matchInfo;
    Engine::Connection _turn;
    Engine::Connection _endGame;
};

} // namespace Nimbrel::Scene
