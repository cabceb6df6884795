#pragma once

#include <nlohmann/json.hpp>

#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Platform {

class SocketClientCore;

using SocketArguments = std::vector<nlohmann::json>;
using SocketHandler = std::function<void(const SocketArguments&)>;

// The default namespace of a SocketManager; use it on the main thread only. Handlers run from
// the manager's main-thread queue when it is drained, never on the network thread.
// Built-in events: "connect" (no arguments), "disconnect" (the reason: "io server disconnect",
// "io client disconnect", "ping timeout", "transport close", "transport error", "parse error")
// and "connect_error" (a message). After "disconnect" or "connect_error" the socket is closed
// and Connect may open it again.
class Socket {
public:
    Socket(const Socket&) = delete;
    Socket& operator=(const Socket&) = delete;

    // Several handlers may listen to one event; they run in the order they were added.
    void On(std::string event, SocketHandler handler);
    // A handler removed while an event is being delivered is not called after.
    void RemoveAllListeners();

    // Each argument becomes a JSON value: a string, number, bool, nlohmann::json object or array.
    template <class... Args> void Emit(std::string_view event, Args&&... args) {
        EmitArguments(event, SocketArguments{nlohmann::json(std::forward<Args>(args))...});
    }
    // Events emitted while connecting are sent once connected; when closed they are dropped
    // with a warning.
    void EmitArguments(std::string_view event, SocketArguments arguments);

    // Does nothing while already open (connecting or connected).
    void Connect();
    // Sends the disconnect to the server and closes; "disconnect" follows if "connect" was seen.
    // Events the network raised before the call and not yet delivered are dropped.
    void Close();
    // True between the delivery of "connect" and that of the end of the connection.
    bool connected() const;

private:
    friend class SocketManager;
    explicit Socket(SocketClientCore& core) : _core(core) {}

    SocketClientCore& _core;
};

} // namespace Platform
