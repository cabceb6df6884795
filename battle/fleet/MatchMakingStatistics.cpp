/*
 * Turns four static server signals into analytics broadcasts of one common shape. Awake connects a
 * lambda to each signal, the lambda calls the matching handler, and the handler gives Report an
 * event name, a subtype and a value.
 */
#include "battle/fleet/MatchMakingStatistics.h"

#include "match/Server.h"
#include "shell/analytics/EventBroadcaster.h"

namespace Nimbrel::Scene {

using NimbrelServer::Server;
using namespace NimbrelServer::CommandData::Incoming;

namespace {
// Context, location and type are the same for each event. Joining room "r1", for example, sends
// join_room with subtype on_join_room and value "r1".
void Report(const char* name, const char* subtype, const std::string& value) {
    EventBroadcaster::Broadcast(name, {{"context", "matchmaking"},
                                       {"location", "fleet"},
                                       {"type", "random"},
                                       {"subtype", subtype},
                                       {"value", value},
                                       {"extra_data", ""}});
}
} // namespace

void MatchMakingStatistics::Awake() {
    _findMatch = Server::OnFindMatch.Connect([this](const FindMatchInfo& data) { OnFindMatch(data); });
    _matchInfo = Server::OnMatchInfo.Connect([this](const MatchInfo& data) { OnMatchInfo(data); });
    _roomJoined = Server::OnGameRoomJoined.Connect([this](const std::string& room) { OnJoinGameRoom(room); });
    _connect = Server::OnConnect.Connect([this] { OnConnect(); });
}

// The lambdas capture a raw this, so none of the four may stay connected once the component is
// gone.
void MatchMakingStatistics::OnDestroy() {
    _findMatch.Disconnect();
    _matchInfo.Disconnect();
    _roomJoined.Disconnect();
    _connect.Disconnect();
}

void MatchMakingStatistics::OnConnect() {
    Report("on_connect", "on_connect", "lobby");
}

void MatchMakingStatistics::OnFindMatch(const FindMatchInfo& /*data*/) {
    Report("find_match", "on_find_match", "");
}

void MatchMakingStatistics::OnJoinGameRoom(const std::string& roomId) {
    Report("join_room", "on_join_room", roomId);
}

void MatchMakingStatistics::OnMatchInfo(const MatchInfo& /*data*/) {
    Report("match_info", "on_match_info", "");
}

} // namespace Nimbrel::Scene
