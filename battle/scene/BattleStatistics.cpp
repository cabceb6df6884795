/*
 * Reports a match to analytics as broadcast events at its start, at each turn and at its end,
 * driven by server signals connected in Awake and released in OnDestroy. OnMatchStart stores the
 * player ids, and the later events repeat them through MatchParameters, so the match info must
 * arrive before the first turn for them to carry those ids. Turns are counted here from the
 * signals and not read from the command.
 */
#include "battle/scene/BattleStatistics.h"

#include "engine/Log.h"
#include "match/Server.h"
#include "shell/analytics/EventBroadcaster.h"

namespace Nimbrel::Scene {

using NimbrelServer::Server;
using namespace NimbrelServer::CommandData::Incoming;

namespace {
constexpr const char* kBot = "BOT";
}

void BattleStatistics::Awake() {
    _matchInfo = Server::OnMatchInfo.Connect([this](const MatchInfo& data) { OnMatchStart(data); });
    _turn = Server::OnTurn.Connect([this](const Turn& data) { OnTurn(data); });
    _endGame = Server::OnEndGame.Connect([this](const EndGameRewards& data) { OnMatchEnd(data); });
}

void BattleStatistics::OnDestroy() {
    _matchInfo.Disconnect();
    _turn.Disconnect();
    _endGame.Disconnect();
}

// The fields shared by the three events. team_member_ids has to stay last, because OnMatchEnd
// removes the final entry; add new fields above it.
BattleStatistics::Parameters BattleStatistics::MatchParameters() const {
    return {
        {"initiating_id", _initiatingId},
        {"challenger_ids", _challengerId},
        {"single_player", _isSinglePlayer ? "True" : "False"},
        {"type", "null"},
        {"player_count", "2"},
        {"game_team_id", "null"},
        {"bot_count", std::to_string(_botCount)},
        {"match_id", _matchId},
        {"team_member_ids", "null"},
    };
}

void BattleStatistics::OnMatchStart(const MatchInfo& data) {
    // A match always has two players; anything else is not a match to report.
    if (data.players.size() < 2) {
        Engine::Log::Warning("BattleStatistics: match info with " + std::to_string(data.players.size()) +
                             " players not reported");
        return;
    }
    _players = data.players;
    _localPlayerId = data.profile;
    const std::string& first = _players[0].id;
    const std::string& second = _players[1].id;
    // The player at position 0 counts as the one who started the match, even when it is the bot.
    if (first == kBot) {
        _initiatingId = kBot;
        _challengerId = second;
        _isSinglePlayer = true;
        ++_botCount;
    } else {
        _initiatingId = first;
        if (second == kBot) {
            _challengerId = kBot;
            _isSinglePlayer = true;
            ++_botCount;
        } else {
            _challengerId = second;
        }
    }
    // Built from the ids in position order: "A" and "B" give "A_VS_B".
    _matchId = first + "_VS_" + second;
    EventBroadcaster::Broadcast("game_match_start", MatchParameters());
}

void BattleStatistics::OnTurn(const Turn& /*data*/) {
    ++_numberOfTurns;
    // A round is two turns, rounded up: turns 1 and 2 are round 1, turn 3 gives (3 + 1) / 2 = 2.
    _numberOfRounds = (_numberOfTurns + 1) / 2;
    auto params = MatchParameters();
    params.emplace_back("turn_number", std::to_string(_numberOfTurns));
    params.emplace_back("round_number", std::to_string(_numberOfRounds));
    EventBroadcaster::Broadcast("game_match_turn", std::move(params));
}

void BattleStatistics::OnMatchEnd(const EndGameRewards& data) {
    std::string winner;
    std::string loser;
    for (std::size_t i = 0; i < _players.size(); ++i) {
        // winnerId is a position in _players, not a profile id: with winnerId 1, the second player
        // is the winner and the first the loser.
        if (static_cast<int>(i) == data.winnerId)
            winner = _players[i].id;
        else
            loser = _players[i].id;
    }
    Engine::Log::Info("LOCAL PLAYER: " + _localPlayerId);
    auto params = MatchParameters();
    params.pop_back(); // the end event has no team members
    params.emplace_back("winner_id", winner);
    params.emplace_back("loser_ids", loser);
    params.emplace_back("turn_number", std::to_string(_numberOfTurns));
    params.emplace_back("round_number", std::to_string(_numberOfRounds));
    params.emplace_back("context", "match");
    params.emplace_back("location", "battle");
    EventBroadcaster::Broadcast("game_match_end", std::move(params));
}

PlayerType BattleStatistics::GetPlayerType(const std::string& id) const {
    return id == _localPlayerId ? PlayerType::Local : PlayerType::Rival;
}

} // namespace Nimbrel::Scene
