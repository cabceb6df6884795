#pragma once

#include "engine/MainThreadQueue.h"
#include "engine/Result.h"
#include "platform/Socket.h"
#include "platform/WebSocketTransport.h"

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace Platform {

// The state behind a SocketManager and its Socket. The main-thread half (listeners, what the game
// has seen) and the network half (the Engine.IO / Socket.IO session) share nothing but the queue:
// the main thread posts work to the transport's thread, which posts events back through the queue.
class SocketClientCore {
public:
    SocketClientCore(Engine::Result<WebSocketAddress> address, std::chrono::milliseconds timeout,
                     std::size_t maxMessageBytes, Engine::MainThreadQueue& queue);
    ~SocketClientCore();

    void On(std::string event, SocketHandler handler);
    void RemoveAllListeners();
    void Emit(std::string_view event, SocketArguments arguments);
    void Connect();
    void Close();
    bool connected() const { return _main->connected; }

private:
    struct Listener {
        SocketHandler handler;
        bool removed = false;
    };
    // Main thread only. Queued events hold it weakly, so they do nothing once the manager is gone.
    struct MainSide {
        std::map<std::string, std::vector<std::shared_ptr<Listener>>, std::less<>> listeners;
        std::uint64_t epoch = 0; // bumped by Connect and Close: older queued events are stale
        bool open = false;
        bool connected = false;
    };
    enum class Phase { Idle, Opening, Handshaking, Joining, Connected };

    static void Deliver(const std::weak_ptr<MainSide>& weak, std::uint64_t epoch, const std::string& event,
                        const SocketArguments& arguments);
    void PostToMain(std::uint64_t epoch, std::string event, SocketArguments arguments);

    // Network thread only.
    void NetStart(std::uint64_t epoch);
    void NetClose(std::uint64_t epoch);
    void NetSend(std::uint64_t epoch, std::string text);
    void NetOpened();
    void NetText(const std::string& text);
    void NetMessage(const std::string& data);
    void NetClosed(const std::string& reason, bool failed);
    void NetTimer();
    void ProtocolError(const std::string& detail);
    void EndSession(const std::string& disconnectReason, const std::string& connectErrorMessage);
    void Raise(std::string event, SocketArguments arguments = {});
    void LogWarning(std::string text);

    const Engine::Result<WebSocketAddress> _address;
    const std::chrono::milliseconds _timeout;
    const std::size_t _maxMessageBytes;
    Engine::MainThreadQueue& _queue;
    const std::shared_ptr<MainSide> _main = std::make_shared<MainSide>();
    const std::weak_ptr<MainSide> _mainWeak = _main;

    Phase _phase = Phase::Idle;
    std::uint64_t _epoch = 0;
    std::chrono::milliseconds _deadAfter{0};
    std::vector<std::string> _pending;

    // Last, so it is destroyed (and its thread joined) before everything it calls into.
    std::unique_ptr<WebSocketTransport> _transport;
};

} // namespace Platform
