/*
 * Converts between packet text and structures for two nested layers: Engine.IO, a type digit
 * followed by data, and Socket.IO, which travels inside Engine.IO messages. Parsers return an
 * error for malformed input, while the Socket.IO encoder asserts that its caller built a valid
 * packet. Incoming JSON passes the depth check in ParseJsonValue, and PayloadFits applies the same
 * payload rules in both directions, so a parsed packet's payload can be used without testing its
 * shape again.
 */
#include "platform/SocketIoCodec.h"

#include <cassert>
#include <limits>

namespace Platform {
namespace {

using Json = nlohmann::json;

// JavaScript timers cap at this, so larger handshake times are nonsense.
constexpr std::int64_t MaxTimerMs = std::numeric_limits<std::int32_t>::max();

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// Reads decimal digits at pos; fails on overflow. Returns nullopt (pos unchanged) when there are none.
Engine::Result<std::optional<std::uint64_t>> ReadNumber(std::string_view text, std::size_t& pos) {
    std::optional<std::uint64_t> value;
    while (pos < text.size() && IsDigit(text[pos])) {
        const std::uint64_t digit = static_cast<std::uint64_t>(text[pos] - '0');
        const std::uint64_t current = value.value_or(0);
        // Rearranged from current * 10 + digit > max so that the test itself cannot overflow.
        // After 1844674407370955161 a further 5 still fits and gives the largest 64-bit value; a 6
        // is refused.
        if (current > (std::numeric_limits<std::uint64_t>::max() - digit) / 10) {
            return Engine::Error{"number too large", 0};
        }
        value = current * 10 + digit;
        ++pos;
    }
    return value;
}

// These names also matter to SocketClientCore::Deliver, which changes the connection flags on
// "connect", "disconnect" and "connect_error".
bool IsReservedEvent(std::string_view name) {
    // A server may not raise the client's own events by name.
    return name == "connect" || name == "connect_error" || name == "disconnect" || name == "disconnecting" ||
           name == "newListener" || name == "removeListener";
}

bool PayloadFits(SocketIoPacketType type, const std::optional<Json>& payload) {
    switch (type) {
    case SocketIoPacketType::Connect:
        return !payload || payload->is_object();
    case SocketIoPacketType::Disconnect:
        return !payload;
    case SocketIoPacketType::Event:
    case SocketIoPacketType::BinaryEvent:
        // The order matters: the first item is read only once the payload is known to be a
        // non-empty array, and its text only once it is a string.
        return payload && payload->is_array() && !payload->empty() && (*payload)[0].is_string() &&
               !IsReservedEvent((*payload)[0].get_ref<const std::string&>());
    case SocketIoPacketType::Ack:
    case SocketIoPacketType::BinaryAck:
        return payload && payload->is_array();
    case SocketIoPacketType::ConnectError:
        return payload && (payload->is_string() || payload->is_object());
    }
    return false;
}

std::string Dump(const Json& value) {
    // Replace rather than throw on invalid UTF-8 in strings the game built.
    return value.dump(-1, ' ', false, Json::error_handler_t::replace);
}

// Reads a time or size from the handshake, with both limits inclusive. A missing key gives the
// fallback unless required; a key that is present but wrong is an error even when optional.
Engine::Result<std::int64_t> TimeField(const Json& object, const char* key, bool required,
                                       std::int64_t fallback, std::int64_t minimum) {
    const auto it = object.find(key);
    if (it == object.end()) {
        if (required) {
            return Engine::Error{std::string("handshake lacks ") + key, 0};
        }
        return fallback;
    }
    // A number written with a fraction, such as 25000.0, is refused too.
    if (!it->is_number_integer()) {
        return Engine::Error{std::string("handshake ") + key + " is not an integer", 0};
    }
    // Unsigned values above the signed range read back negative here and are refused below.
    const std::int64_t value =
        it->is_number_unsigned() ? static_cast<std::int64_t>(std::min<std::uint64_t>(
                                       it->get<std::uint64_t>(), static_cast<std::uint64_t>(MaxTimerMs) + 1))
                                 : it->get<std::int64_t>();
    // Large unsigned values were cut to MaxTimerMs + 1, which is 2147483648, so they fail the
    // upper limit instead of wrapping round.
    if (value < minimum || value > MaxTimerMs) {
        return Engine::Error{std::string("handshake ") + key + " out of range", 0};
    }
    return value;
}

} // namespace

// Measures nesting in a plain scan first, so text deeper than MaxJsonDepth is refused before a
// value is built from it. The scan does not check the syntax: a stray closing bracket only lowers
// the count, and the parse then rejects the text.
Engine::Result<Json> ParseJsonValue(std::string_view text) {
    int depth = 0;
    bool inString = false;
    bool escaped = false;
    for (const char c : text) {
        // Brackets inside strings do not count, and a quote after a backslash does not end the
        // string.
        if (inString) {
            if (escaped) {
                escaped = false;
            } else if (c == '\\') {
                escaped = true;
            } else if (c == '"') {
                inString = false;
            }
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            if (++depth > MaxJsonDepth) {
                return Engine::Error{"JSON nested too deeply", 0};
            }
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    // The last argument turns exceptions off; bad text yields a discarded value instead.
    Json value = Json::parse(text.begin(), text.end(), nullptr, false);
    if (value.is_discarded()) {
        return Engine::Error{"malformed JSON", 0};
    }
    return value;
}

Engine::Result<EngineIoPacket> ParseEngineIoPacket(std::string_view text) {
    if (text.empty()) {
        return Engine::Error{"empty Engine.IO packet", 0};
    }
    if (text[0] < '0' || text[0] > '6') {
        return Engine::Error{"unknown Engine.IO packet type", 0};
    }
    // The digit is the enum value, so the enumerators must keep the protocol's numbers. 42["a"]
    // becomes a Message whose data is 2["a"].
    return EngineIoPacket{static_cast<EngineIoPacketType>(text[0] - '0'), std::string(text.substr(1))};
}

Engine::Result<EngineIoHandshake> ParseEngineIoHandshake(std::string_view json) {
    auto parsed = ParseJsonValue(json);
    if (!parsed) {
        return parsed.error();
    }
    const Json& object = *parsed;
    if (!object.is_object()) {
        return Engine::Error{"handshake is not an object", 0};
    }
    EngineIoHandshake handshake;
    const auto sid = object.find("sid");
    // An empty sid counts as missing.
    if (sid == object.end() || !sid->is_string() || sid->get_ref<const std::string&>().empty()) {
        return Engine::Error{"handshake lacks sid", 0};
    }
    handshake.Sid = sid->get<std::string>();
    // The interval must be at least 1 ms, while the timeout below may be 0.
    auto interval = TimeField(object, "pingInterval", true, 0, 1);
    if (!interval) {
        return interval.error();
    }
    auto timeout = TimeField(object, "pingTimeout", true, 0, 0);
    if (!timeout) {
        return timeout.error();
    }
    // Optional: without the key the structure's default stays.
    auto maxPayload = TimeField(object, "maxPayload", false, handshake.MaxPayload, 1);
    if (!maxPayload) {
        return maxPayload.error();
    }
    handshake.PingInterval = *interval;
    handshake.PingTimeout = *timeout;
    handshake.MaxPayload = *maxPayload;
    return handshake;
}

std::string EncodeEngineIoPacket(EngineIoPacketType type, std::string_view data) {
    // Holds for single-digit types only, since one character is written.
    std::string text(1, static_cast<char>('0' + static_cast<int>(type)));
    text += data;
    return text;
}

// Reads the parts in their fixed order: type, attachment count, namespace, ack id, payload.
// 51-/chat,7["x"] gives type 5, one attachment, namespace "/chat", ack id 7 and the payload ["x"].
Engine::Result<SocketIoPacket> ParseSocketIoPacket(std::string_view text) {
    if (text.empty()) {
        return Engine::Error{"empty Socket.IO packet", 0};
    }
    if (text[0] < '0' || text[0] > '6') {
        return Engine::Error{"unknown Socket.IO packet type", 0};
    }
    SocketIoPacket packet;
    packet.Type = static_cast<SocketIoPacketType>(text[0] - '0');
    std::size_t pos = 1;

    if (packet.Type == SocketIoPacketType::BinaryEvent || packet.Type == SocketIoPacketType::BinaryAck) {
        auto count = ReadNumber(text, pos);
        if (!count) {
            return count.error();
        }
        // Needs at least one digit and then the dash; a count of 0 is accepted.
        if (!*count || pos >= text.size() || text[pos] != '-') {
            return Engine::Error{"binary packet lacks its attachment count", 0};
        }
        packet.Attachments = **count;
        ++pos;
    }

    if (pos < text.size() && text[pos] == '/') {
        // Without a comma the namespace takes the rest of the text, so 0/chat has no ack id or
        // payload.
        const std::size_t comma = text.find(',', pos);
        const std::size_t end = comma == std::string_view::npos ? text.size() : comma;
        packet.Namespace = std::string(text.substr(pos, end - pos));
        pos = comma == std::string_view::npos ? text.size() : comma + 1;
    }

    // Digits here can only be an ack id: the payloads accepted are objects, arrays and strings,
    // and none of these starts with a digit.
    auto ackId = ReadNumber(text, pos);
    if (!ackId) {
        return ackId.error();
    }
    packet.AckId = *ackId;

    if (pos < text.size()) {
        auto payload = ParseJsonValue(text.substr(pos));
        if (!payload) {
            return payload.error();
        }
        packet.Payload = std::move(*payload);
    }
    // Checked even when no payload came, which refuses an event without one.
    if (!PayloadFits(packet.Type, packet.Payload)) {
        return Engine::Error{"Socket.IO payload does not fit the packet type", 0};
    }
    return packet;
}

std::string EncodeSocketIoPacket(const SocketIoPacket& packet) {
    assert(PayloadFits(packet.Type, packet.Payload));
    // A comma inside the namespace would end it early when the text is parsed.
    assert(!packet.Namespace.empty() && packet.Namespace[0] == '/' &&
           packet.Namespace.find(',') == std::string::npos);
    std::string text(1, static_cast<char>('0' + static_cast<int>(packet.Type)));
    if (packet.Type == SocketIoPacketType::BinaryEvent || packet.Type == SocketIoPacketType::BinaryAck) {
        text += std::to_string(packet.Attachments) + "-";
    }
    // The default namespace is left out, and the parser then keeps its own default.
    if (packet.Namespace != "/") {
        text += packet.Namespace + ",";
    }
    if (packet.AckId) {
        text += std::to_string(*packet.AckId);
    }
    if (packet.Payload) {
        text += Dump(*packet.Payload);
    }
    return text;
}

// Builds one array with the name first, then the arguments. An argument that is itself an array
// stays nested: "move" with [1,2] gives 2["move",[1,2]]. A reserved name trips the encoder's
// assert.
std::string EncodeSocketIoEvent(std::string_view name, const std::vector<Json>& arguments) {
    SocketIoPacket packet;
    packet.Type = SocketIoPacketType::Event;
    Json items = Json::array();
    items.push_back(std::string(name));
    for (const Json& argument : arguments) {
        items.push_back(argument);
    }
    packet.Payload = std::move(items);
    return EncodeSocketIoPacket(packet);
}

// The payload may be a plain string or an object: {"message":"full"} yields "full", and an object
// without a string under that key yields the fixed text.
std::string ConnectErrorMessage(const SocketIoPacket& packet) {
    assert(packet.Type == SocketIoPacketType::ConnectError && packet.Payload);
    const Json& payload = *packet.Payload;
    if (payload.is_string()) {
        return payload.get<std::string>();
    }
    const auto message = payload.find("message");
    if (message != payload.end() && message->is_string()) {
        return message->get<std::string>();
    }
    return "connection refused";
}

} // namespace Platform
