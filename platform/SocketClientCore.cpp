/*
 * Runs a Socket.IO session over a WebSocket, split between the main thread and the transport's
 * network thread. Connect, Emit and Close post work to the network side, where the session goes
 * from Idle through Opening, Handshaking and Joining to Connected; Raise sends events back through
 * the queue to Deliver, which calls the listeners. Connect and Close each bump an epoch number
 * that travels with the work and the events, so leftovers of an earlier session are recognised and
 * dropped.
 */
#include "platform/SocketClientCore.h"

#include "engine/Log.h"
#include "platform/SocketIoCodec.h"

#include <cassert>
#include <future>

namespace Platform {
namespace {

// Carries no payload, which the codec accepts for Connect and Disconnect; a Connect inside an
// Engine.IO message goes out as "40".
SocketIoPacket ControlPacket(SocketIoPacketType type) {
    SocketIoPacket packet;
    packet.Type = type;
    return packet;
}

} // namespace

SocketClientCore::SocketClientCore(Engine::Result<WebSocketAddress> address,
                                   std::chrono::milliseconds timeout, std::size_t maxMessageBytes,
                                   Engine::MainThreadQueue& queue)
    : _address(std::move(address)), _timeout(timeout), _maxMessageBytes(maxMessageBytes), _queue(queue) {}

SocketClientCore::~SocketClientCore() {
    // A link event may be running on the network thread now and reach for _transport, which
    // reset() nulls before it joins: idle the session on that thread first, so whatever the
    // transport raises until it is joined finds nothing to do.
    if (_transport) {
        std::promise<void> idle;
        _transport->Post([this, &idle] {
            _phase = Phase::Idle;
            idle.set_value();
        });
        idle.get_future().wait();
    }
    // Joins the network thread: nothing below runs on it any more.
    _transport.reset();
    // A handler that destroys the manager mid-delivery must not see the others called after.
    RemoveAllListeners();
}

// ---- main thread ----

void SocketClientCore::On(std::string event, SocketHandler handler) {
    assert(handler);
    // Shared, so the list copied by Deliver and RemoveAllListeners see the same removed flag.
    _main->listeners[std::move(event)].push_back(std::make_shared<Listener>(Listener{std::move(handler)}));
}

// Flags each listener before clearing the map: a delivery in progress walks its own copy of the
// list, which the clear does not reach.
void SocketClientCore::RemoveAllListeners() {
    for (auto& [event, listeners] : _main->listeners) {
        for (auto& listener : listeners) {
            listener->removed = true;
        }
    }
    _main->listeners.clear();
}

void SocketClientCore::Emit(std::string_view event, SocketArguments arguments) {
    // The session counts as open from Connect on, so events emitted while connecting pass. With a
    // bad address it is open until "connect_error" is delivered, yet may have no transport; hence
    // the second test.
    if (!_main->open || !_transport) {
        Engine::Log::Warning("socket: not connected, \"" + std::string(event) + "\" dropped");
        return;
    }
    // Encoded on the calling thread, so only finished text crosses over: event "chat" with
    // argument "hi" becomes 42["chat","hi"].
    std::string text =
        EncodeEngineIoPacket(EngineIoPacketType::Message, EncodeSocketIoEvent(event, arguments));
    _transport->Post(
        [this, epoch = _main->epoch, text = std::move(text)]() mutable { NetSend(epoch, std::move(text)); });
}

void SocketClientCore::Connect() {
    if (_main->open) {
        return;
    }
    _main->open = true;
    const std::uint64_t epoch = ++_main->epoch;
    if (!_address) {
        // Queued like a network failure, so no handler runs inside Connect; delivering it also
        // clears open.
        PostToMain(epoch, "connect_error", {_address.error().Message});
        return;
    }
    // Created on the first Connect and reused by later ones.
    if (!_transport) {
        _transport = WebSocketTransport::Create(
            {
                .Opened = [this] { NetOpened(); },
                .TextReceived = [this](std::string text) { NetText(text); },
                .Closed = [this](std::string reason, bool failed) { NetClosed(reason, failed); },
                .TimerExpired = [this] { NetTimer(); },
            },
            _maxMessageBytes);
    }
    _transport->Post([this, epoch] { NetStart(epoch); });
}

// The epoch is bumped before "disconnect" is posted, or that event would be stale itself. If
// Connect made epoch 1, Close makes it 2 and events still queued with 1 are ignored. When
// "connect" was not delivered yet, the game gets neither event.
void SocketClientCore::Close() {
    if (!_main->open) {
        return;
    }
    _main->open = false;
    const std::uint64_t epoch = ++_main->epoch;
    if (_main->connected) {
        _main->connected = false;
        PostToMain(epoch, "disconnect", {"io client disconnect"});
    }
    if (_transport) {
        _transport->Post([this, epoch] { NetClose(epoch); });
    }
}

void SocketClientCore::Deliver(const std::weak_ptr<MainSide>& weak, std::uint64_t epoch,
                               const std::string& event, const SocketArguments& arguments) {
    // Works on the locked main-thread half alone, since a handler may destroy the core during the
    // loop. The epoch is checked once: a handler that calls Close does not stop the remaining
    // handlers of this event.
    const std::shared_ptr<MainSide> main = weak.lock();
    if (!main || main->epoch != epoch) {
        return;
    }
    // The flags change before the handlers run and even when nobody listens, so a "disconnect"
    // handler can call Connect and find the socket closed.
    if (event == "connect") {
        main->connected = true;
    } else if (event == "disconnect" || event == "connect_error") {
        main->connected = false;
        main->open = false;
    }
    const auto found = main->listeners.find(event);
    if (found == main->listeners.end()) {
        return;
    }
    // Copied because a handler may add or remove listeners; one added now is first called for the
    // next event.
    const std::vector<std::shared_ptr<Listener>> listeners = found->second;
    for (const auto& listener : listeners) {
        if (!listener->removed) {
            listener->handler(arguments);
        }
    }
}

void SocketClientCore::PostToMain(std::uint64_t epoch, std::string event, SocketArguments arguments) {
    // Captures the weak pointer and not this, so the task may outlive the core.
    _queue.Post([weak = _mainWeak, epoch, event = std::move(event), arguments = std::move(arguments)] {
        Deliver(weak, epoch, event, arguments);
    });
}

// ---- network thread ----

void SocketClientCore::Raise(std::string event, SocketArguments arguments) {
    PostToMain(_epoch, std::move(event), std::move(arguments));
}

void SocketClientCore::LogWarning(std::string text) {
    // The log's sinks belong to the main thread.
    _queue.Post([text = std::move(text)] { Engine::Log::Warning(text); });
}

// Posted only after Connect has checked the address, so dereferencing it holds. The one timer
// started here covers opening, handshake and joining together; it is replaced when the server
// confirms the join.
void SocketClientCore::NetStart(std::uint64_t epoch) {
    _epoch = epoch;
    _phase = Phase::Opening;
    _pending.clear();
    _transport->Open(*_address);
    _transport->StartTimer(_timeout);
}

void SocketClientCore::NetClose(std::uint64_t epoch) {
    // Taken even when idle, so sends posted under an older epoch are refused.
    _epoch = epoch;
    if (_phase == Phase::Idle) {
        return;
    }
    if (_phase == Phase::Connected) {
        _transport->Send(
            EncodeEngineIoPacket(EngineIoPacketType::Message,
                                 EncodeSocketIoPacket(ControlPacket(SocketIoPacketType::Disconnect))));
    }
    // Idle comes before the transport's Close, so a closing event it raises is ignored. Nothing is
    // raised here, as the main thread has already posted "disconnect" if one was due.
    _phase = Phase::Idle;
    _pending.clear();
    _transport->StopTimer();
    _transport->Close();
}

void SocketClientCore::NetSend(std::uint64_t epoch, std::string text) {
    // The network side can end a session before the main thread hears of it; events emitted in
    // between arrive here.
    if (epoch != _epoch || _phase == Phase::Idle) {
        LogWarning("socket: closed before an event could be sent, dropped");
        return;
    }
    if (_phase == Phase::Connected) {
        _transport->Send(std::move(text));
    } else {
        // Held until the server confirms the join, then sent in the order emitted.
        _pending.push_back(std::move(text));
    }
}

void SocketClientCore::NetOpened() {
    if (_phase == Phase::Opening) {
        _phase = Phase::Handshaking;
    }
}

void SocketClientCore::NetText(const std::string& text) {
    if (_phase == Phase::Idle) {
        return;
    }
    auto packet = ParseEngineIoPacket(text);
    if (!packet) {
        ProtocolError(packet.error().Message);
        return;
    }
    switch (packet->Type) {
    case EngineIoPacketType::Open: {
        if (_phase != Phase::Handshaking) {
            ProtocolError("unexpected open packet");
            return;
        }
        auto handshake = ParseEngineIoHandshake(packet->Data);
        if (!handshake) {
            ProtocolError(handshake.error().Message);
            return;
        }
        // The longest silence allowed between pings once connected: an interval of 25000 and a
        // timeout of 20000 give 45000 ms.
        _deadAfter = std::chrono::milliseconds(handshake->PingInterval + handshake->PingTimeout);
        _phase = Phase::Joining;
        _transport->Send(EncodeEngineIoPacket(
            EngineIoPacketType::Message, EncodeSocketIoPacket(ControlPacket(SocketIoPacketType::Connect))));
        return;
    }
    case EngineIoPacketType::Close:
        EndSession("transport close", "transport close");
        return;
    case EngineIoPacketType::Ping:
        _transport->Send(EncodeEngineIoPacket(EngineIoPacketType::Pong, packet->Data));
        // Before the join is confirmed a ping is answered but leaves the timer alone, so pings
        // cannot stretch the connection timeout.
        if (_phase == Phase::Connected) {
            _transport->StartTimer(_deadAfter);
        }
        return;
    case EngineIoPacketType::Message:
        NetMessage(packet->Data);
        return;
    case EngineIoPacketType::Pong:
    case EngineIoPacketType::Upgrade:
    case EngineIoPacketType::Noop:
        return;
    }
}

void SocketClientCore::NetMessage(const std::string& data) {
    if (_phase != Phase::Joining && _phase != Phase::Connected) {
        ProtocolError("message before the handshake");
        return;
    }
    auto packet = ParseSocketIoPacket(data);
    if (!packet) {
        ProtocolError(packet.error().Message);
        return;
    }
    if (packet->Namespace != "/") {
        return; // we join no other namespace
    }
    switch (packet->Type) {
    case SocketIoPacketType::Connect:
        // A repeated confirmation is ignored, or it would raise "connect" twice.
        if (_phase == Phase::Joining) {
            _phase = Phase::Connected;
            _transport->StartTimer(_deadAfter);
            // Flushed on the network thread before another NetSend can run, so waiting events go
            // ahead of later ones.
            for (std::string& text : _pending) {
                _transport->Send(std::move(text));
            }
            _pending.clear();
            Raise("connect");
        }
        return;
    case SocketIoPacketType::ConnectError:
        if (_phase == Phase::Joining) {
            // While Joining, EndSession raises "connect_error", so only the second argument
            // reaches the game.
            EndSession("io server disconnect", ConnectErrorMessage(*packet));
        }
        return;
    case SocketIoPacketType::Disconnect:
        EndSession("io server disconnect", "io server disconnect");
        return;
    case SocketIoPacketType::Event:
        if (_phase == Phase::Connected) {
            // The codec has already checked for a non-empty array led by a string that is no
            // reserved name. ["chat","hi",1] raises "chat" with the arguments "hi" and 1.
            const nlohmann::json& items = *packet->Payload;
            Raise(items[0].get<std::string>(), SocketArguments(items.begin() + 1, items.end()));
        }
        return;
    case SocketIoPacketType::BinaryEvent:
    case SocketIoPacketType::BinaryAck:
        LogWarning("socket: binary packets are not supported, dropped");
        return;
    case SocketIoPacketType::Ack:
        return; // we never ask for one
    }
}

void SocketClientCore::NetClosed(const std::string& reason, bool failed) {
    if (_phase == Phase::Idle) {
        return;
    }
    // The transport's own reason reaches the game only if the session was not yet connected.
    EndSession(failed ? "transport error" : "transport close", reason);
}

void SocketClientCore::NetTimer() {
    if (_phase == Phase::Idle) {
        return;
    }
    // Serves both uses of the timer: a connection that took too long and a server whose pings
    // stopped.
    EndSession("ping timeout", "timeout");
}

void SocketClientCore::ProtocolError(const std::string& detail) {
    LogWarning("socket: " + detail);
    EndSession("parse error", "parse error");
}

// Ends a session from the network side and raises exactly one event: "disconnect" if the join had
// been confirmed, otherwise "connect_error". The phase is read before it is reset, and reset
// before the transport closes, so a Closed callback cannot report the end a second time.
void SocketClientCore::EndSession(const std::string& disconnectReason,
                                  const std::string& connectErrorMessage) {
    const bool wasConnected = _phase == Phase::Connected;
    _phase = Phase::Idle;
    _pending.clear();
    _transport->StopTimer();
    _transport->Close();
    if (wasConnected) {
        Raise("disconnect", {disconnectReason});
    } else {
        Raise("connect_error", {connectErrorMessage});
    }
}

} // namespace Platform
