/*
 * Declares a component that is subscribed to four server signals from Awake to OnDestroy, with one
 * handler and one stored connection for each.
 */
#pragma once

#include "engine/Component.h"
#include "engine/Signal.h"
#include "match/MatchRecords.h"
#include "match/MoveRecords.h"

#include <string>

namespace Nimbrel::Scene {

// Reports the steps of matchmaking to analytics while its object exists.
class MatchMakingStatistics : public Engine::Component {
public:
    void OnFindMatch(const NimbrelServer::CommandData::Incoming::FindMatchInfo& data);
    void OnMatchInfo(const NimbrelServer::CommandData::Incoming::MatchInfo& data);
    void OnJoinGameRoom(const std::string& roomId);
    void OnConnect();

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    // Kept as members because OnDestroy needs them to end the subscriptions that Awake made.
    Engine::Connection _findMatch;
    Engine::Connection _matchInfo;
    Engine::Connection _roomJoined;
    Engine::Connection _connect;
};

} // namespace Nimbrel::Scene
