#pragma once

#include "engine/MainThreadQueue.h"
#include "engine/Result.h"
#include "platform/Socket.h"
#include "platform/WebSocketTransport.h"

#include <chrono>
#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Platform {

struct SocketOptions {
    // Extra query parameters, given unescaped: each key and value is percent-encoded once here.
    std::vector<std::pair<std::string, std::string>> Query;
    // For the whole connection: TCP, TLS, websocket and both handshakes, up to "connect".
    std::chrono::milliseconds Timeout{20000};
    // The longest message taken from the server; a longer one drops the link as a transport error.
    std::size_t MaxMessageBytes = WebSocketTransport::DefaultMaxMessageBytes;

    bool operator==(const SocketOptions&) const = default;
};

// A Socket.IO client (Engine.IO 4, websocket transport only, no reconnection) for one address,
// such as "http://127.0.0.1:3000/socket.io/" (ws, wss, http and https; the path defaults to
// "/socket.io/"). Creating it opens nothing; its network thread starts with the first Connect.
// The queue must outlive the manager. Destroying the manager drops the link and joins its thread.
class SocketManager {
public:
    SocketManager(std::string_view url, SocketOptions options, Engine::MainThreadQueue& queue);
    ~SocketManager();
    SocketManager(const SocketManager&) = delete;
    SocketManager& operator=(const SocketManager&) = delete;

    Socket& GetSocket() { return _socket; }
    void Open() { _socket.Connect(); }
    void Close() { _socket.Close(); }

    // The websocket address the client would open: EIO=4, transport=websocket, then the options' query.
    static Engine::Result<WebSocketAddress> BuildAddress(std::string_view url, const SocketOptions& options);

private:
    std::unique_ptr<SocketClientCore> _core;
    Socket _socket;
};

} // namespace Platform
