/*
 * Checks how JsonMapper turns JSON text into C++ values and back, using sample types that cover
 * scalars, lists, maps, optionals, enumerations and a type with its own converter. A type joins in
 * by listing its fields in NIMBREL_JSON_FIELDS, or by supplying a ReadMapped and WriteMapped pair
 * as Module does. The tests then go through FromJson, which gives either the value or an error
 * message, and ToJson, which gives text. Most expectations are exact strings, so a change in
 * wording, spacing or field order shows up here.
 */
#include "platform/JsonMapper.h"
#include "platform/PlainJson.h"

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace MapperTest {

// The numbers have a gap between 1 and 5, which lets the failure test use 2 as a number that no
// enumerator has.
enum class Kind { None = 0, Hit = 1, Reveal = 5 };
NIMBREL_JSON_ENUM(Kind, None, Hit, Reveal)

struct Player {
    int id = 0;
    std::string name;
    NIMBREL_JSON_FIELDS(Player, id, name)
    bool operator==(const Player&) const = default;
};

// Holds one field for each shape of value the mapper handles. The order of names in
// NIMBREL_JSON_FIELDS is the order ToJson writes them in, so adding or moving one changes the text
// expected below.
struct Info {
    std::string profile;
    std::vector<Player> players;
    std::optional<std::string> note;
    std::optional<Player> host;
    Kind kind = Kind::None;
    std::map<std::string, int> prices;
    // Keeps the order of insertion where std::map sorts its keys: {"RM", "GC"} is written as RM,
    // GC and not as GC, RM.
    Platform::OrderedMap<std::uint32_t> currencies;
    bool ranked = false;
    double time = 0;
    float ratio = 0;
    std::int64_t big = 0;
    // The default is not zero, so a missing or null "level" can be told apart from one that was
    // read as 0.
    int level = 7;
    NIMBREL_JSON_FIELDS(Info, profile, players, note, host, kind, prices, currencies, ranked, time, ratio,
                        big, level)
    bool operator==(const Info&) const = default;
};

// Reads itself key by key in document order, as a converter that depends on key order would.
struct Module {
    std::string type;
    int number = 0;
    bool operator==(const Module&) const = default;
};
// Makes a single pass, so "value" counts only when "module" has already been seen as "energy".
// {"module":"energy","value":3} gives number 3, while {"value":4,"module":"energy"} leaves number
// at 0.
Engine::Result<void> ReadMapped(const Platform::JsonValue& v, Module& out) {
    for (auto& [key, value] : v.Members()) {
        if (key == "module")
            out.type = value.AsString().value_or("");
        else if (key == "value" && out.type == "energy")
            out.number = value.AsInt().value_or(-1);
    }
    // A missing "module", an empty one and one that is not a string all leave type empty and so
    // fail here. The mapper puts the path in front of this text, as in "$.modules[1]: module type
    // missing".
    if (out.type.empty())
        return Engine::Result<void>::Fail("module type missing");
    return Engine::Ok();
}
// Writes null whatever the module holds, so the output shows that ToJson called this function: two
// modules come out as [null,null].
void WriteMapped(Platform::JsonWriter& w, const Module&) {
    w.Null();
}

struct Skill {
    std::string id;
    std::vector<Module> modules;
    NIMBREL_JSON_FIELDS(Skill, id, modules)
};

} // namespace MapperTest

using namespace MapperTest;
using Platform::JsonMapper;
using Platform::PlainJson;

TEST(JsonMapper, ReadsKeysWithoutRegardToCaseAndEnumsByNameOrNumber) {
    // "unknown" matches no field and "level" is absent. Neither may make the read fail, and level
    // must keep its default of 7.
    auto info =
        JsonMapper::FromJson<Info>(R"({"PROFILE":"p1","Players":[{"ID":3,"Name":"Ann"}],"kind":"reveal",
        "host":{"id":9},"prices":{"GV":20,"RM":180},"currencies":{"RM":1,"GC":2},"Ranked":true,"TIME":12.5,
        "ratio":0.25,"big":9007199254740993,"unknown":{"x":[1]}})");
    ASSERT_TRUE(info.ok()) << info.error().Message;
    EXPECT_EQ(info->profile, "p1");
    EXPECT_EQ(info->players, (std::vector<Player>{{3, "Ann"}}));
    EXPECT_EQ(info->host, (Player{9, ""}));
    EXPECT_EQ(info->kind, Kind::Reveal);
    EXPECT_EQ(info->prices, (std::map<std::string, int>{{"GV", 20}, {"RM", 180}}));
    EXPECT_EQ(info->currencies, (Platform::OrderedMap<std::uint32_t>{{"RM", 1}, {"GC", 2}}));
    EXPECT_TRUE(info->ranked);
    EXPECT_DOUBLE_EQ(info->time, 12.5);
    EXPECT_FLOAT_EQ(info->ratio, 0.25f);
    EXPECT_EQ(info->big, 9007199254740993LL); // beyond a double's exact range
    EXPECT_EQ(info->level, 7);

    struct Case {
        const char* json;
        Kind kind;
    };
    // Names match in any case and numbers match by enumerator value, so "HIT" gives Hit and 5
    // gives Reveal.
    const Case enums[] = {{R"({"kind":"Hit"})", Kind::Hit},
                          {R"({"kind":"HIT"})", Kind::Hit},
                          {R"({"kind":5})", Kind::Reveal},
                          {R"({"kind":0})", Kind::None},
                          {R"({"Kind":"reveal"})", Kind::Reveal}};
    for (const Case& c : enums) {
        SCOPED_TRACE(c.json);
        auto read = JsonMapper::FromJson<Info>(c.json);
        ASSERT_TRUE(read.ok()) << read.error().Message;
        EXPECT_EQ(read->kind, c.kind);
    }
}

TEST(JsonMapper, ExactKeyWinsOverOneThatDiffersInCase) {
    // The key that differs in case comes first, so a reader that settled for the first loose match
    // would return "folded".
    auto info = JsonMapper::FromJson<Info>(R"({"Profile":"folded","profile":"exact"})");
    ASSERT_TRUE(info.ok());
    EXPECT_EQ(info->profile, "exact");
}

TEST(JsonMapper, NullAndMissingReadAsNone) {
    // An empty object, an object with each field null and a bare null must all read as a default
    // Info, which means level stays 7 rather than becoming 0.
    const char* texts[] = {
        R"({})",
        R"({"profile":null,"players":null,"note":null,"host":null,"kind":null,"prices":null,"currencies":null,
            "ranked":null,"time":null,"ratio":null,"big":null,"level":null})",
        "null",
    };
    for (const char* text : texts) {
        SCOPED_TRACE(text);
        auto info = JsonMapper::FromJson<Info>(text);
        ASSERT_TRUE(info.ok()) << info.error().Message;
        EXPECT_EQ(*info, Info{});
    }
    // A null inside a list is kept as an empty element and not skipped, so the player after it
    // stays at index 1.
    auto players = JsonMapper::FromJson<std::vector<std::optional<Player>>>(R"([null,{"id":1}])");
    ASSERT_TRUE(players.ok());
    EXPECT_EQ(*players, (std::vector<std::optional<Player>>{std::nullopt, Player{1, ""}}));
}

TEST(JsonMapper, WritesCompactlyInDeclarationOrderWithNoneAsNull) {
    Info info;
    info.profile = "p";
    info.players = {{1, "a"}, {2, "b"}};
    info.kind = Kind::Reveal;
    // Inserted as b then a but written as a then b, because std::map sorts. The currencies on the
    // next line keep their insertion order.
    info.prices = {{"b", 2}, {"a", 1}};
    info.currencies = {{"RM", 5}, {"GC", 6}};
    // Widened to a double, 0.1f is about 0.10000000149. The expected text "0.1" therefore needs
    // the number formatted as a float.
    info.ratio = 0.1f;
    EXPECT_EQ(JsonMapper::ToJson(info),
              R"({"profile":"p","players":[{"id":1,"name":"a"},{"id":2,"name":"b"}],"note":null,"host":null,)"
              R"("kind":5,"prices":{"a":1,"b":2},"currencies":{"RM":5,"GC":6},"ranked":false,"time":0.0,)"
              R"("ratio":0.1,"big":0,"level":7})");

    info.note = "n";
    info.host = Player{4, "h"};
    // This is -(2^53 + 1). Going through a double in either direction would round it to
    // -9007199254740992 and break the comparison.
    info.big = -9007199254740993LL;
    auto back = JsonMapper::FromJson<Info>(JsonMapper::ToJson(info));
    ASSERT_TRUE(back.ok()) << back.error().Message;
    EXPECT_EQ(*back, info);
}

TEST(JsonMapper, FailuresNameTheValueAndWhatWasWrong) {
    struct Case {
        const char* json;
        const char* message;
    };
    // Each message opens with the path to the value: $ is the root, .name a field, [1] a
    // zero-based list index and ["RM"] a map key. The limits are tested just outside the range,
    // with 2147483648 one past the largest int and -1 one below the smallest unsigned value.
    const Case cases[] = {
        {R"({"profile":3})", "$.profile: expected a string, got the number 3"},
        {R"({"players":[{"id":1},{"id":"2"}]})", "$.players[1].id: expected an integer from -2147483648 to "
                                                 "2147483647, got a string"},
        {R"({"players":{"id":1}})", "$.players: expected an array, got an object"},
        {R"({"host":[1]})", "$.host: expected an object, got an array"},
        {R"({"kind":"Miss"})", "$.kind: \"Miss\" is not a name of the enumeration"},
        {R"({"kind":2})", "$.kind: 2 is not a value of the enumeration"},
        {R"({"kind":true})", "$.kind: expected an enumeration name or number, got a boolean"},
        {R"({"level":2147483648})", "$.level: expected an integer from -2147483648 to 2147483647, got the "
                                    "number 2147483648"},
        {R"({"level":1.5})",
         "$.level: expected an integer from -2147483648 to 2147483647, got the number 1.5"},
        {R"({"currencies":{"RM":-1}})",
         "$.currencies[\"RM\"]: expected an integer from 0 to 4294967295, got the "
         "number -1"},
        {R"({"ranked":"true"})", "$.ranked: expected a boolean, got a string"},
        {R"({"ratio":1e300})", "$.ratio: expected a 32-bit float, got the number 1e+300"},
        {"[]", "$: expected an object, got an array"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        auto info = JsonMapper::FromJson<Info>(c.json);
        ASSERT_FALSE(info.ok());
        EXPECT_EQ(info.error().Message, c.message);
    }
    // These break the JSON syntax itself, so the message gives a byte position instead of a path.
    // In the last one, 0xC3 starts a two-byte UTF-8 character but a quote follows it.
    const char* documents[] = {"", "{\"profile\":", "{\"profile\":\"a\"", "{\"a\":1}}",
                               "{\"profile\":\"\xc3\"}"};
    for (const char* text : documents) {
        SCOPED_TRACE(text);
        auto info = JsonMapper::FromJson<Info>(text);
        ASSERT_FALSE(info.ok());
        // With a start position of 0, rfind can match only at the beginning, which makes this a
        // prefix test and leaves the byte number unchecked.
        EXPECT_EQ(info.error().Message.rfind("bad JSON at byte", 0), 0u) << info.error().Message;
    }
}

TEST(JsonMapper, NonAsciiTextRoundTrips) {
    Player p{1, "Ünïcødé 飛行船 🚀\"\\\n\t"};
    std::string text = JsonMapper::ToJson(p);
    // Text outside ASCII is written as raw UTF-8. The quote, the backslash, the newline and the
    // tab are escaped.
    EXPECT_EQ(text, "{\"id\":1,\"name\":\"Ünïcødé 飛行船 🚀\\\"\\\\\\n\\t\"}");
    EXPECT_EQ(*JsonMapper::FromJson<Player>(text), p);
    // Escaped surrogate pairs read as the same UTF-8.
    EXPECT_EQ(JsonMapper::FromJson<Player>(R"({"name":"\ud83d\ude80 \u00fc"})")->name, "🚀 ü");
    EXPECT_EQ(PlainJson::ToJson(p), text);
}

TEST(JsonMapper, TypesMayReadThemselvesInKeyOrder) {
    auto skill = JsonMapper::FromJson<Skill>(
        R"({"id":"s","modules":[{"module":"energy","value":3},{"value":4,"module":"energy"}]})");
    ASSERT_TRUE(skill.ok()) << skill.error().Message;
    EXPECT_EQ(skill->modules, (std::vector<Module>{{"energy", 3}, {"energy", 0}}));

    // The first module is valid and the second lacks "module", so the error must carry index 1 and
    // the whole read must fail.
    auto bad = JsonMapper::FromJson<Skill>(R"({"modules":[{"module":"energy"},{"value":1}]})");
    ASSERT_FALSE(bad.ok());
    EXPECT_EQ(bad.error().Message, "$.modules[1]: module type missing");
    EXPECT_EQ(JsonMapper::ToJson(*skill), R"({"id":"s","modules":[null,null]})");
}

TEST(JsonMapper, AnyJsonFieldKeepsItsValue) {
    // A JsonValue field accepts whatever JSON stands there and keeps it as it is, including the
    // key order z, a.
    struct Call {
        std::string FunctionName;
        Platform::JsonValue FunctionResult;
        NIMBREL_JSON_FIELDS(Call, FunctionName, FunctionResult)
    };
    // "functionname" finds its field without regard to case, but ToJson writes the declared
    // spelling "FunctionName".
    auto call = JsonMapper::FromJson<Call>(R"({"functionname":"f","FunctionResult":{"z":1,"a":[true]}})");
    ASSERT_TRUE(call.ok());
    EXPECT_EQ(call->FunctionResult.Dump(), R"({"z":1,"a":[true]})");
    EXPECT_EQ(JsonMapper::ToJson(*call), R"({"FunctionName":"f","FunctionResult":{"z":1,"a":[true]}})");
}
