#pragma once

#include "engine/Result.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The text packets of Engine.IO 4 and Socket.IO 5 over a websocket, as pure functions:
// no I/O, and malformed input comes back as a failure rather than an exception.
namespace Platform {

enum class EngineIoPacketType { Open = 0, Close = 1, Ping = 2, Pong = 3, Message = 4, Upgrade = 5, Noop = 6 };

struct EngineIoPacket {
    EngineIoPacketType Type = EngineIoPacketType::Noop;
    std::string Data; // everything after the type digit

    bool operator==(const EngineIoPacket&) const = default;
};

// The JSON body of the open packet.
struct EngineIoHandshake {
    std::string Sid;
    std::int64_t PingInterval = 0; // milliseconds
    std::int64_t PingTimeout = 0;  // milliseconds
    std::int64_t MaxPayload = 1000000;

    bool operator==(const EngineIoHandshake&) const = default;
};

enum class SocketIoPacketType {
    Connect = 0,
    Disconnect = 1,
    Event = 2,
    Ack = 3,
    ConnectError = 4,
    BinaryEvent = 5,
    BinaryAck = 6
};

struct SocketIoPacket {
    SocketIoPacketType Type = SocketIoPacketType::Event;
    std::string Namespace = "/";
    std::optional<std::uint64_t> AckId;
    std::uint64_t Attachments = 0; // binary packets only
    // Connect: absent or an object. Disconnect: absent. Event: an array whose first item is the
    // event name. Ack: an array. ConnectError: a string or an object.
    std::optional<nlohmann::json> Payload;

    bool operator==(const SocketIoPacket&) const = default;
};

// Nesting beyond this is refused: copying and destroying a JSON tree recurses per level.
inline constexpr int MaxJsonDepth = 64;

Engine::Result<EngineIoPacket> ParseEngineIoPacket(std::string_view text);
Engine::Result<EngineIoHandshake> ParseEngineIoHandshake(std::string_view json);
std::string EncodeEngineIoPacket(EngineIoPacketType type, std::string_view data = {});

Engine::Result<SocketIoPacket> ParseSocketIoPacket(std::string_view text);
// Asserts on a packet that parsing would refuse (for example an event without a name).
std::string EncodeSocketIoPacket(const SocketIoPacket& packet);
// "2[\"name\",args...]" on the default namespace; wrap it in an Engine.IO message to send.
std::string EncodeSocketIoEvent(std::string_view name, const std::vector<nlohmann::json>& arguments);

// The message of a CONNECT_ERROR payload: its "message" field, or the string itself.
std::string ConnectErrorMessage(const SocketIoPacket& packet);

// Parses one JSON value, refusing trailing text and nesting deeper than MaxJsonDepth.
Engine::Result<nlohmann::json> ParseJsonValue(std::string_view text);

} // namespace Platform
