/*
 * Plays a match over a socket. Connect builds the address from the settings or asks a load
 * balancer for it, and both ways end in ConnectSocket, which creates the socket manager, registers
 * the listeners and opens the link. From there the server's events become handler calls, and moves
 * go out as game commands. _lookupGeneration, _lookingUp and _abortConnection let a disconnect or
 * a newer lookup cancel a connection that is still on its way. Setup must come before Connect,
 * because failures are reported through the handler.
 */
#include "match/RemoteServer.h"

#include "engine/Log.h"
#include "engine/Runtime.h"
#include "match/IServerEventHandler.h"
#include "platform/PlainJson.h"

#include <cassert>
#include <utility>

namespace NimbrelServer {

namespace {

constexpr const char* kCouldNotConnect = "ERROR_COULDNT_CONNECT_TO_SERVER";

// A value of the socket's error event as text: strings as they are, anything else as JSON.
std::string Text(const nlohmann::json& value) {
    // dump() would put quotes around a string, so strings are taken out directly: "full" reads as
    // full, and the number 7 as 7.
    return value.is_string() ? value.get<std::string>() : value.dump();
}

std::string ArgumentsText(const Platform::SocketArguments& arguments) {
    std::string text;
    for (const auto& argument : arguments)
        text += (text.empty() ? "" : " ") + Text(argument);
    return text;
}

} // namespace

void RemoteServer::Setup(IServerEventHandler& handler, Core*, const ::Nimbrel::MissionConfig*, PlayerInfo*) {
    _eventHandler = &handler;
}

IServerEventHandler& RemoteServer::handler() const {
    assert(_eventHandler && "RemoteServer used before Setup");
    return *_eventHandler;
}

void RemoteServer::PlayNow() {
    if (_manager)
        _manager->GetSocket().Emit(EventType::PlayNow);
}

void RemoteServer::Connect() {
    switch (Config.environment) {
    case ServerEnvironment::URL:
        FindURLServer();
        break;
    case ServerEnvironment::SANDBOX:
    case ServerEnvironment::PRODUCTION:
        FindLoadBalancerServer(Config.loadBalancerConfig);
        break;
    }
}

void RemoteServer::Disconnect() {
    // Kept because the flag is cleared below, and the last branch must know whether a lookup was
    // cancelled.
    const bool lookupCancelled = _lookingUp;
    if (_lookingUp) {
        // Even when an older connection's manager exists: the player cancelled this search, so its
        // answer is let in and ignored.
        ++_lookupGeneration;
        _lookingUp = false;
    }
    // An existing link is closed even when a lookup was cancelled too. With neither, the flag
    // makes the next ConnectSocket return once without connecting.
    if (_manager)
        _manager->Close();
    else if (!lookupCancelled)
        _abortConnection = true;
}

void RemoteServer::Fire(const Hexagon::Hex& hex) {
    if (!_manager)
        return;
    // cmdData is a string that holds JSON text, not a nested object, so the move is serialized
    // here first and then again as part of the message.
    const std::string data = Platform::PlainJson::ToJson(CommandData::Outgoing::Fire{hex});
    _manager->GetSocket().Emit(EventType::GameCommand,
                               nlohmann::json{{"cmd", GameCommand::Fire}, {"cmdData", data}});
}

void RemoteServer::UseSkill(const std::string& skillInstanceId,
                            const CommandData::Outgoing::SelectAreaParams& params) {
    if (!_manager)
        return;
    // The inner braces fill ModulesParams, so the params end up under skillParam.selectArea.
    CommandData::Outgoing::Skill skill{skillInstanceId, {params}};
    const std::string data = Platform::PlainJson::ToJson(skill);
    Engine::Log::Info(data);
    _manager->GetSocket().Emit(EventType::GameCommand,
                               nlohmann::json{{"cmd", GameCommand::Skill}, {"cmdData", data}});
}

void RemoteServer::FindURLServer() {
    ConnectSocket(Config.host + ":" + std::to_string(Config.port));
}

// Parameters keep their order: host h with game=a and match_id=test gives h?game=a&match_id=test,
// and an empty list gives the bare host. Nothing is escaped here, so names and values must already
// fit a query string.
std::string RemoteServer::BuildUri(const std::string& host, const std::vector<RequestParameter>& parameters) {
    std::string uri = host;
    for (std::size_t i = 0; i < parameters.size(); ++i)
        uri += (i == 0 ? "?" : "&") + parameters[i].name + "=" + parameters[i].value;
    return uri;
}

void RemoteServer::FindLoadBalancerServer(const LoadBalancerConfig& config) {
    if (!_http)
        _http = std::make_unique<Platform::HttpClient>(Engine::Runtime::Current().mainThread());
    // A newer lookup supersedes one still running.
    const std::uint64_t generation = ++_lookupGeneration;
    const std::string uri = BuildUri(config.host, {{"game", config.game}, {"match_id", "test"}});
    _lookingUp = true;
    // Each request remembers its own generation. If it holds 4 and a Disconnect or a new lookup
    // has raised the counter to 5, its answer returns before it can clear _lookingUp or open a
    // socket.
    _http->Get(uri, {{"x-api-key", config.authKey}}, [this, generation](const Platform::HttpResult& result) {
        if (generation != _lookupGeneration)
            return;
        _lookingUp = false;
        OnLoadBalancerAnswer(result);
    });
}

void RemoteServer::OnLoadBalancerAnswer(const Platform::HttpResult& result) {
    if (!result.ok()) {
        Engine::Log::Error(std::string("Load balancer request failed: ") +
                           Platform::HttpFailureKindName(result.failure().Kind));
        handler().PushError(kCouldNotConnect);
        return;
    }
    const Platform::HttpResponse& response = result.response();
    if (response.Status == 404) {
        Engine::Log::Error("Load balancer answered 404");
        handler().PushError(kCouldNotConnect);
        return;
    }
    // Any other status is read for its reply; without one the lobby would wait for ever.
    auto reply = Platform::PlainJson::FromJson<LoadBalancerResponse>(response.Body);
    // The status does not decide here: a 500 whose body names a serverURL still connects, while a
    // 200 with an empty one is an error.
    if (!reply || reply->serverURL.empty()) {
        Engine::Log::Error("Load balancer answered " + std::to_string(response.Status) + " without a server");
        handler().PushError(kCouldNotConnect);
        return;
    }
    ConnectSocket(reply->serverURL);
}

void RemoteServer::ConnectSocket(const std::string& host) {
    // The flag stops one connection and is then cleared, so the attempt after it goes through.
    if (_abortConnection) {
        _abortConnection = false;
        return;
    }
    assert(playFab && "RemoteServer needs the backend login before it connects");
    const MatchLoginInfo login = playFab->GetMatchLoginInfo();
    Platform::SocketOptions options;
    // Given raw: the manager percent-encodes each value exactly once.
    options.Query = {{"sessionTicket", login.SessionTicket}, {"titleId", login.TitleId}};
    // The old manager goes with its link; its events, even those already queued, are dropped.
    _manager = std::make_unique<Platform::SocketManager>(host + "/socket.io/", std::move(options),
                                                         Engine::Runtime::Current().mainThread());
    // The listeners are registered before Open so that no early event is missed.
    Listen(_manager->GetSocket());
    _manager->Open();
}

void RemoteServer::CloseOrAbort() {
    if (_manager)
        _manager->Close();
    else
        _abortConnection = true;
}

// Registers one handler per event on a fresh socket, so it runs once for each manager. Where a
// room, match info, waiting time or command is expected, an event without an argument closes the
// connection; one of the wrong type is logged and dropped, and the connection stays.
void RemoteServer::Listen(Platform::Socket& socket) {
    using Arguments = Platform::SocketArguments;
    socket.On(EventType::Connect, [this](const Arguments&) {
        Engine::Log::Info("Socket connected");
        handler().OnClientConnect();
    });
    socket.On(EventType::Disconnect, [this](const Arguments&) {
        Engine::Log::Info("Socket disconnected");
        handler().PushDisconnect();
    });
    socket.On(EventType::ConnectError, [this](const Arguments& arguments) {
        Engine::Log::Error("Socket connect error: " + ArgumentsText(arguments));
        // The disconnect is reported before the error term here, while the plain error event below
        // reports only the term.
        handler().PushDisconnect();
        handler().PushError(kCouldNotConnect);
    });
    socket.On(EventType::Error, [this](const Arguments& arguments) {
        std::string code;
        std::string message;
        // An object gives code and message separately, and a missing one stays empty: {"code":4}
        // is logged as "4: ". Any other argument becomes the message as a whole.
        if (!arguments.empty() && arguments[0].is_object()) {
            code = arguments[0].contains("code") ? Text(arguments[0]["code"]) : "";
            message = arguments[0].contains("message") ? Text(arguments[0]["message"]) : "";
        } else if (!arguments.empty()) {
            message = Text(arguments[0]);
        }
        Engine::Log::Warning(" OnError: >>>> " + code + ": " + message);
        handler().PushError(kCouldNotConnect);
    });
    socket.On(EventType::OnJoinRoom, [this](const Arguments& arguments) {
        if (arguments.empty())
            return CloseOrAbort();
        if (!arguments[0].is_string()) {
            Engine::Log::Error("Dropped on_join_room: the room id is not text");
            return;
        }
        const std::string room = arguments[0].get<std::string>();
        // Exactly "lobby": any other id, "Lobby" too, is a game room.
        if (room == "lobby") {
            // The lobby id is not passed on to the handler; it is answered with a FindMatch event.
            if (_manager)
                _manager->GetSocket().Emit(EventType::FindMatch, true);
            return;
        }
        handler().GameRoomJoined(room);
    });
    socket.On(EventType::OnInvalidInfo, [this](const Arguments& arguments) {
        Engine::Log::Error("Invalid info: " + ArgumentsText(arguments));
        // The server will not match what it refused: the search is over, and the lobby must not
        // keep showing its connection message.
        handler().PushError(kCouldNotConnect);
        if (_manager)
            _manager->Close();
    });
    socket.On(EventType::MatchStart, [](const Arguments& arguments) {
        Engine::Log::Info("Match start: " + ArgumentsText(arguments));
    });
    socket.On(EventType::MatchInfo, [this](const Arguments& arguments) {
        if (arguments.empty())
            return CloseOrAbort();
        if (!arguments[0].is_string()) {
            Engine::Log::Error("Dropped match_info: it is not text");
            return;
        }
        const std::string json = arguments[0].get<std::string>();
        Engine::Log::Info("Match info: " + json);
        handler().PushMatchInfo(json);
    });
    socket.On(EventType::FindMatch, [this](const Arguments& arguments) {
        if (arguments.empty())
            return CloseOrAbort();
        if (!arguments[0].is_number()) {
            Engine::Log::Error("Dropped find_match: the waiting time is not a number");
            return;
        }
        // dump() gives the bare number as text: 12 becomes "12".
        const std::string time = arguments[0].dump();
        Engine::Log::Info("Find match: " + time);
        handler().FindMatch(time);
    });
    socket.On(EventType::GameCommand, [this](const Arguments& arguments) {
        if (arguments.empty())
            return CloseOrAbort();
        const nlohmann::json& message = arguments[0];
        // The order of the tests matters: contains comes before [] because reading a missing key
        // of a const JSON object is undefined. The text in cmdData is then passed on unparsed.
        if (!message.is_object() || !message.contains("cmd") || !message["cmd"].is_string() ||
            !message.contains("cmdData") || !message["cmdData"].is_string()) {
            Engine::Log::Error("Dropped a game_command whose cmd or cmdData is not text");
            return;
        }
        handler().PushGameCommand(
            Command{message["cmd"].get<std::string>(), message["cmdData"].get<std::string>()});
    });
}

} // namespace NimbrelServer
