#pragma once

#include "engine/Component.h"
#include "engine/Signal.h"
#include "match/Command.h"
#include "match/IServer.h"

#include <string>
#include <vector>

namespace NimbrelServer {

// The simplest on-device back end: the game core's answers go straight to the handler.
class LocalServer : public Engine::Component, public IServer {
public:
    // "{ \"Hulls\": <hulls>, \"Skills\": <skills> }", the GAME_DATA of a match on the device.
    static std::string LocalGameData(const Core& core);

    void Setup(IServerEventHandler& handler, Core* core, const ::Nimbrel::MissionConfig* mission,
               PlayerInfo* player) override;
    // Pushes the match info and the game data; starts no game.
    void Connect() override;
    void Disconnect() override;
    void PlayNow() override {}
    void Fire(const Hexagon::Hex& hex) override;
    void UseSkill(const std::string& skillInstanceId,
                  const CommandData::Outgoing::SelectAreaParams& params) override;
    void OnCommandsReceived(const std::vector<Command>& commands);

private:
    const ::Nimbrel::MissionConfig* _missionConfig = nullptr;
    IServerEventHandler* _eventHandler = nullptr;
    Core* _core = nullptr;
    // One per Connect: connecting twice delivers every answer twice.
    std::vector<Engine::Connection> _subscriptions;
};

} // namespace NimbrelServer
