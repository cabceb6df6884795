/*
 * Checks the text codec for Engine.IO packets, the Engine.IO handshake and the Socket.IO packets
 * carried inside Engine.IO messages, and also the escaping used for URI query values. Most tests
 * are tables: a text is parsed, compared with an expected packet, and encoded again to check the
 * way back. Other tables hold malformed input that must give a failed result. The Packet helper
 * builds the expected Socket.IO packets.
 */
#include "platform/SocketIoCodec.h"
#include "platform/UriEscape.h"

#include <gtest/gtest.h>

using namespace Platform;
using Json = nlohmann::json;

namespace {

TEST(SocketIoCodec, ReadsEngineIoPackets) {
    struct Case {
        std::string Text;
        EngineIoPacket Expected;
    };
    // The first character is the packet type and the rest is passed on untouched. In 42["a"] the 4
    // means Message, and the data 2["a"] is itself a Socket.IO packet.
    const Case cases[] = {
        {R"(0{"sid":"a"})", {EngineIoPacketType::Open, R"({"sid":"a"})"}},
        {"1", {EngineIoPacketType::Close, ""}},
        {"2", {EngineIoPacketType::Ping, ""}},
        {"3probe", {EngineIoPacketType::Pong, "probe"}},
        {R"(42["a"])", {EngineIoPacketType::Message, R"(2["a"])"}},
        {"6", {EngineIoPacketType::Noop, ""}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Text);
        const auto packet = ParseEngineIoPacket(c.Text);
        ASSERT_TRUE(packet.ok());
        EXPECT_EQ(*packet, c.Expected);
        // Encoding what was parsed must give the same text, so each row tests both directions.
        EXPECT_EQ(EncodeEngineIoPacket(packet->Type, packet->Data), c.Text);
    }
    // 7 is one past the highest type, which is 6. The last entry is a string holding a single zero
    // byte; it needs the length form, as a plain literal would end at that byte and be empty.
    for (const std::string& bad : std::vector<std::string>{"", "7", "b4AAAA", "x2", std::string(1, '\0')}) {
        SCOPED_TRACE(bad);
        EXPECT_FALSE(ParseEngineIoPacket(bad).ok());
    }
}

TEST(SocketIoCodec, ReadsTheHandshakeAndRefusesBadOnes) {
    const auto handshake = ParseEngineIoHandshake(
        R"({"sid":"r40Y","upgrades":[],"pingInterval":25000,"pingTimeout":20000,"maxPayload":1000000})");
    ASSERT_TRUE(handshake.ok());
    // The values stand in the order session id, ping interval, ping timeout and maximum payload.
    EXPECT_EQ(*handshake, (EngineIoHandshake{"r40Y", 25000, 20000, 1000000}));
    // Without maxPayload the handshake is still good and 1000000 is used. A pingTimeout of 0 is
    // allowed, whereas a pingInterval of 0 is refused below.
    const auto noMax = ParseEngineIoHandshake(R"({"sid":"s","pingInterval":1,"pingTimeout":0})");
    ASSERT_TRUE(noMax.ok());
    EXPECT_EQ(noMax->MaxPayload, 1000000);

    // The numeric rows sit at the edges. 2147483648 is one past the largest 32-bit signed integer,
    // and 18446744073709551615 is 2^64 - 1, which would turn into -1 if it were simply cast to a
    // signed type.
    const char* bad[] = {
        "",
        "{",
        "[]",
        R"("sid")",
        R"({"pingInterval":1,"pingTimeout":1})",
        R"({"sid":"","pingInterval":1,"pingTimeout":1})",
        R"({"sid":5,"pingInterval":1,"pingTimeout":1})",
        R"({"sid":"s","pingTimeout":1})",
        R"({"sid":"s","pingInterval":"1","pingTimeout":1})",
        R"({"sid":"s","pingInterval":1.5,"pingTimeout":1})",
        R"({"sid":"s","pingInterval":0,"pingTimeout":1})",
        R"({"sid":"s","pingInterval":1,"pingTimeout":-1})",
        R"({"sid":"s","pingInterval":1,"pingTimeout":2147483648})",
        R"({"sid":"s","pingInterval":18446744073709551615,"pingTimeout":1})",
        R"({"sid":"s","pingInterval":1,"pingTimeout":1,"maxPayload":0})",
        R"({"sid":"s","pingInterval":1,"pingTimeout":1} x)",
    };
    for (const char* text : bad) {
        SCOPED_TRACE(text);
        EXPECT_FALSE(ParseEngineIoHandshake(text).ok());
    }
}

// Builds an expected packet in one expression. Passing {} for ack or payload means there is none,
// which differs from ack id 0 or a JSON null.
SocketIoPacket Packet(SocketIoPacketType type, std::string nsp, std::optional<std::uint64_t> ack,
                      std::optional<Json> payload, std::uint64_t attachments = 0) {
    SocketIoPacket packet;
    packet.Type = type;
    packet.Namespace = std::move(nsp);
    packet.AckId = ack;
    packet.Payload = std::move(payload);
    packet.Attachments = attachments;
    return packet;
}

TEST(SocketIoCodec, ReadsSocketIoPacketsAndWritesThemBack) {
    using T = SocketIoPacketType;
    struct Case {
        std::string Text;
        SocketIoPacket Expected;
        // An empty string means that encoding gives Text back unchanged.
        std::string Written; // when it differs from Text
    };
    // The fields after the type come in a fixed order: attachment count with a dash, namespace
    // with a comma, ack id, then payload. So 62-/a,3[...] is type 6 with two attachments,
    // namespace /a and ack id 3. Written is filled in where the input is not in its shortest or
    // usual form: 0/game gains its comma, 2/, loses the default namespace, and ack id 007 becomes
    // 7.
    const Case cases[] = {
        {"0", Packet(T::Connect, "/", {}, {}), ""},
        {R"(0{"sid":"MGFS"})", Packet(T::Connect, "/", {}, Json{{"sid", "MGFS"}}), ""},
        {R"(0/game,{"token":"x"})", Packet(T::Connect, "/game", {}, Json{{"token", "x"}}), ""},
        {"0/game", Packet(T::Connect, "/game", {}, {}), "0/game,"},
        {"1", Packet(T::Disconnect, "/", {}, {}), ""},
        {"1/game,", Packet(T::Disconnect, "/game", {}, {}), ""},
        {"2/,[\"a\"]", Packet(T::Event, "/", {}, Json::array({"a"})), "2[\"a\"]"},
        {R"(2["find_match",12.5])", Packet(T::Event, "/", {}, Json::array({"find_match", 12.5})), ""},
        {R"(2["game_command",{"cmd":"FIRE","cmdData":"{}"}])",
         Packet(T::Event, "/", {}, Json::array({"game_command", {{"cmd", "FIRE"}, {"cmdData", "{}"}}})), ""},
        {R"(21["hello",{"s":"ünï"}])", Packet(T::Event, "/", 1, Json::array({"hello", {{"s", "ünï"}}})), ""},
        {R"(2/game,007["room","lobby"])", Packet(T::Event, "/game", 7, Json::array({"room", "lobby"})),
         R"(2/game,7["room","lobby"])"},
        {R"(2[" x ", null, true])", Packet(T::Event, "/", {}, Json::array({" x ", nullptr, true})),
         R"(2[" x ",null,true])"},
        {R"(31[{"ok":true}])", Packet(T::Ack, "/", 1, Json::array({{{"ok", true}}})), ""},
        {"3/a,2[]", Packet(T::Ack, "/a", 2, Json::array()), ""},
        {R"(4{"message":"bad token"})", Packet(T::ConnectError, "/", {}, Json{{"message", "bad token"}}), ""},
        {R"(4"refused")", Packet(T::ConnectError, "/", {}, Json("refused")), ""},
        {R"(51-["f",{"_placeholder":true,"num":0}])",
         Packet(T::BinaryEvent, "/", {}, Json::array({"f", {{"_placeholder", true}, {"num", 0}}}), 1), ""},
        {R"(62-/a,3[{"_placeholder":true,"num":1}])",
         Packet(T::BinaryAck, "/a", 3, Json::array({{{"_placeholder", true}, {"num", 1}}}), 2), ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Text);
        const auto packet = ParseSocketIoPacket(c.Text);
        ASSERT_TRUE(packet.ok()) << packet.error().Message;
        EXPECT_EQ(*packet, c.Expected);
        // Picks the normalised text when a row has one and otherwise expects the input itself.
        EXPECT_EQ(EncodeSocketIoPacket(*packet), c.Written.empty() ? c.Text : c.Written);
    }
}

TEST(SocketIoCodec, RefusesMalformedSocketIoPackets) {
    // The outer array adds one level to the MaxJsonDepth brackets inside it, so this is nested one
    // level deeper than the limit.
    const std::string deep =
        "2[\"a\"," + std::string(MaxJsonDepth, '[') + std::string(MaxJsonDepth, ']') + "]";
    const std::string bad[] = {
        "",
        "7",
        "x",
        "-1",
        "2",                               // an event without its array
        "2[]",                             // nor a name
        "2[1]",                            // the name must be a string
        "2{}",                             //
        "2\"a\"",                          //
        "2[\"a\"",                         // cut short
        "2[\"a\"]x",                       // trailing text
        "2[\"a\"][\"b\"]",                 // two values
        "2[\"connect\"]",                  // the client's own events cannot be raised by the server
        "2[\"disconnect\",\"forged\"]",    //
        "2[\"connect_error\",\"forged\"]", //
        "2[\"a\",\"\xff\"]",               // invalid UTF-8
        "2/game[\"a\"]",                   // a namespace runs to its comma
        "21x[\"a\"]",                      //
        "218446744073709551616[\"a\"]",    // ack id overflows
        "1{}",                             // a disconnect carries nothing
        "1/a,\"x\"",                       //
        "0[]",                             // a connect carries an object
        "0\"sid\"",                        //
        "3",                               // an ack carries an array
        "3{}",                             //
        "4",                               // connect error carries a string or an object
        "44",                              //
        "4[\"m\"]",                        //
        "5[\"a\"]",                        // binary packets need their attachment count
        "5-[\"a\"]",                       //
        "51[\"a\"]",                       //
        "518446744073709551616-[\"a\"]",   //
        deep,                              // nested past the limit
    };
    for (const std::string& text : bad) {
        SCOPED_TRACE(text);
        EXPECT_FALSE(ParseSocketIoPacket(text).ok());
    }
    // With one bracket fewer inside, the depth including the outer array is exactly MaxJsonDepth,
    // which must still be accepted.
    const std::string deepest =
        "2[\"a\"," + std::string(MaxJsonDepth - 1, '[') + std::string(MaxJsonDepth - 1, ']') + "]";
    EXPECT_TRUE(ParseSocketIoPacket(deepest).ok());
    // Brackets inside strings are not nesting.
    EXPECT_TRUE(ParseSocketIoPacket("2[\"a\",\"" + std::string(1000, '[') + "\\\"\"]").ok());
}

TEST(SocketIoCodec, EncodesEventsAsTheServerReadsThem) {
    // The event name becomes the first element of the array and the arguments follow it. Without
    // arguments the name stands alone, as in 2["play_now"].
    EXPECT_EQ(EncodeSocketIoEvent("find_match", {true}), R"(2["find_match",true])");
    EXPECT_EQ(EncodeSocketIoEvent("play_now", {}), R"(2["play_now"])");
    // cmdData is a string that holds JSON, not a nested object, so its quotes must appear escaped
    // in the encoded event.
    const Json command = {{"cmd", "FIRE"}, {"cmdData", R"({"hex":{"q":1,"r":-1,"s":0}})"}};
    EXPECT_EQ(EncodeSocketIoEvent("game_command", {command}),
              R"(2["game_command",{"cmd":"FIRE","cmdData":"{\"hex\":{\"q\":1,\"r\":-1,\"s\":0}}"}])");
    // Text the game built with broken UTF-8 is mended, not thrown over.
    EXPECT_EQ(EncodeSocketIoEvent("e", {std::string("a\xff")}), "2[\"e\",\"a\xEF\xBF\xBD\"]");
}

TEST(SocketIoCodec, ConnectErrorMessage) {
    // The text comes from the "message" member of an object or from a payload that is itself a
    // string. When "message" is not a string, as with 3, the fixed text "connection refused" is
    // used.
    EXPECT_EQ(ConnectErrorMessage(*ParseSocketIoPacket(R"(4{"message":"bad token","data":1})")), "bad token");
    EXPECT_EQ(ConnectErrorMessage(*ParseSocketIoPacket(R"(4"plain")")), "plain");
    EXPECT_EQ(ConnectErrorMessage(*ParseSocketIoPacket(R"(4{"message":3})")), "connection refused");
}

TEST(UriEscape, EscapesEverythingButUnreservedCharacters) {
    struct Case {
        std::string Text;
        std::string Escaped;
    };
    // Works on bytes and writes upper-case hex, so the two UTF-8 bytes of ü become %C3%BC. The
    // last row gives its length explicitly because it starts with a zero byte.
    const Case cases[] = {
        {"", ""},
        {"AZaz09-._~", "AZaz09-._~"},
        {"a+b/c=d==", "a%2Bb%2Fc%3Dd%3D%3D"},
        {"%2B", "%252B"}, // escaped once: already-escaped text is escaped again
        {"a b&c?d#e", "a%20b%26c%3Fd%23e"},
        {"ü", "%C3%BC"},
        {std::string("\0\x7f", 2), "%00%7F"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Text);
        EXPECT_EQ(EscapeDataString(c.Text), c.Escaped);
    }
}

} // namespace
