#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace Platform {

struct WebSocketAddress {
    bool Secure = false; // wss: TLS checked against the system store and the host name
    std::string Host;
    std::uint16_t Port = 0;
    std::string Target = "/"; // path and query

    bool operator==(const WebSocketAddress&) const = default;
};

// A text websocket client running on a thread of its own. Every event is raised on that thread;
// every method may be called from any thread and only queues the work.
class WebSocketTransport {
public:
    struct Events {
        std::function<void()> Opened;
        std::function<void(std::string)> TextReceived;
        // Once per Open that did not end with a later Open: the link failed (failed = true, reason
        // says why), or it closed (either side).
        std::function<void(std::string reason, bool failed)> Closed;
        std::function<void()> TimerExpired;
    };

    // A longer incoming message drops the link as failed, before more of it is held.
    static constexpr std::size_t DefaultMaxMessageBytes = 1024 * 1024;

    // The thread starts here; the destructor stops and joins it, and raises no event after.
    static std::unique_ptr<WebSocketTransport> Create(Events events,
                                                      std::size_t maxMessageBytes = DefaultMaxMessageBytes);
    virtual ~WebSocketTransport() = default;

    // Drops any link that is still open (without raising its Closed) and opens a new one.
    virtual void Open(WebSocketAddress address) = 0;
    // Sent in order; text queued before a Close goes out before the close frame.
    virtual void Send(std::string text) = 0;
    virtual void Close() = 0;
    virtual void Post(std::function<void()> action) = 0;
    // One timer: starting it again replaces the pending expiry.
    virtual void StartTimer(std::chrono::milliseconds delay) = 0;
    virtual void StopTimer() = 0;
};

} // namespace Platform
