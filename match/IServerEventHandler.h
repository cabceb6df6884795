#pragma once

#include "match/Command.h"

#include <string>

namespace NimbrelServer {

// How a match back end reports to the game. Everything is called on the main thread.
class IServerEventHandler {
public:
    virtual ~IServerEventHandler() = default;

    virtual void OnClientConnect() = 0;
    virtual void PushDisconnect() = 0;
    virtual void PushError(const std::string& term) = 0;        // a localization term
    virtual void PushMatchInfo(const std::string& json) = 0;    // MatchInfo as JSON text
    virtual void FindMatch(const std::string& waitingTime) = 0; // a bare JSON number
    virtual void GameRoomJoined(const std::string& roomId) = 0;
    virtual void PushGameCommand(const Command& command) = 0;
};

} // namespace NimbrelServer
