#pragma once

#include "engine/Component.h"
#include "match/IMatchLogin.h"
#include "match/IServer.h"
#include "match/RemoteServerConfig.h"
#include "platform/HttpClient.h"
#include "platform/Socket.h"
#include "platform/SocketManager.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace NimbrelServer {

class IServerEventHandler;

// The back end of online matches: finds the match server (from Config, or from the load balancer
// over HTTP), opens a Socket.IO connection authenticated with the player's backend session and
// reports what the socket says to its handler. Main thread only; both clients deliver there,
// during the drains of the runtime's main-thread queue.
class RemoteServer : public Engine::Component, public IServer {
public:
    // Socket event names.
    struct EventType {
        static constexpr const char* Connect = "connect";
        static constexpr const char* ConnectError = "connect_error";
        static constexpr const char* GameCommand = "game_command";
        static constexpr const char* Disconnect = "disconnect";
        static constexpr const char* Error = "error";
        static constexpr const char* OnJoinRoom = "on_join_room";
        static constexpr const char* OnInvalidInfo = "invalid_info";
        static constexpr const char* MatchStart = "match_start";
        static constexpr const char* MatchInfo = "match_info";
        static constexpr const char* FindMatch = "find_match";
        static constexpr const char* PlayNow = "play_now";
        static constexpr const char* InstantBotPlay = "instant_bot_play";
    };
    // Names of the commands the client sends.
    struct GameCommand {
        static constexpr const char* Fire = "FIRE";
        static constexpr const char* Skill = "SKILL";
    };

    RemoteServerConfig Config;
    // The backend login; it must be set before the first Connect and outlive this.
    const IMatchLogin* playFab = nullptr;

    // ---- IServer
    void Setup(IServerEventHandler& handler, Core* core, const ::Nimbrel::MissionConfig* mission,
               PlayerInfo* player) override; // keeps only the handler
    void PlayNow() override;
    void Connect() override;
    // Closes the connection, and abandons a load-balancer lookup still running, so that the
    // cancelled search never opens a socket. With neither, the next socket attempt is cancelled.
    void Disconnect() override;
    void Fire(const Hexagon::Hex& hex) override;
    void UseSkill(const std::string& skillInstanceId,
                  const CommandData::Outgoing::SelectAreaParams& params) override;

    // ---- the steps of Connect
    void FindURLServer();
    void FindLoadBalancerServer(const LoadBalancerConfig& config);
    // host, then "?" before the first parameter and "&" before the others, as name=value,
    // unescaped: only settings go in.
    static std::string BuildUri(const std::string& host, const std::vector<RequestParameter>& parameters);
    void ConnectSocket(const std::string& host);

    // The latest connection's manager; it stays after its connection closed. Null before the first.
    Platform::SocketManager* manager() const { return _manager.get(); }
    bool abortConnection() const { return _abortConnection; }
    bool lookingUp() const { return _lookingUp; }

private:
    void Listen(Platform::Socket& socket);
    void OnLoadBalancerAnswer(const Platform::HttpResult& result);
    // A message that came without its argument ends the connection.
    void CloseOrAbort();
    IServerEventHandler& handler() const;

    IServerEventHandler* _eventHandler = nullptr;
    bool _abortConnection = false;
    std::uint64_t _lookupGeneration = 0; // a stale balancer answer is ignored
    bool _lookingUp = false;             // a balancer request is in flight
    std::unique_ptr<Platform::SocketManager> _manager;
    std::unique_ptr<Platform::HttpClient> _http; // last: gone first, so no answer reaches the rest
};

} // namespace NimbrelServer
