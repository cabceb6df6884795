/*
 * Links the game core to the event handler: moves go to the core as player 0, and its answers go
 * out command by command. Setup must give a handler and a core before Connect, which subscribes;
 * Disconnect drops the subscriptions.
 */
#include "match/LocalServer.h"

#include "engine/Log.h"
#include "match/Core.h"
#include "match/IServerEventHandler.h"
#include <cassert>

namespace NimbrelServer {

std::string LocalServer::LocalGameData(const Core& core) {
    // The texts are pasted in unparsed, so each must be valid JSON by itself: hulls {"a":1} and
    // skills {} give { "Hulls": {"a":1}, "Skills": {} }.
    return "{ \"Hulls\": " + core.hulls + ", \"Skills\": " + core.skills + " }";
}

void LocalServer::Setup(IServerEventHandler& handler, Core* core, const ::Nimbrel::MissionConfig* mission,
                        PlayerInfo*) {
    _eventHandler = &handler;
    _core = core;
    _missionConfig = mission;
}

void LocalServer::Connect() {
    assert(_eventHandler && _core);
    _subscriptions.push_back(_core->OnCommandsReceived.Connect(
        [this](const std::vector<Command>& commands) { OnCommandsReceived(commands); }));
    _eventHandler->PushMatchInfo(_core->matchInfo);
    _eventHandler->PushGameCommand(Command{"GAME_DATA", LocalGameData(*_core)});
}

void LocalServer::Disconnect() {
    _subscriptions.clear();
}

void LocalServer::Fire(const Hexagon::Hex& hex) {
    // While connected, the answers reach the handler before this call returns; a failure is only
    // logged.
    if (auto done = _core->Fire(0, hex); !done)
        Engine::Log::Error(done.error().Message);
}

void LocalServer::UseSkill(const std::string& skillInstanceId,
                           const CommandData::Outgoing::SelectAreaParams& params) {
    if (auto done = _core->UseSkill(0, skillInstanceId, params); !done)
        Engine::Log::Error(done.error().Message);
}

void LocalServer::OnCommandsReceived(const std::vector<Command>& commands) {
    for (const Command& command : commands)
        _eventHandler->PushGameCommand(command);
}

} // namespace NimbrelServer
