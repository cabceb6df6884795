/*
 * Checks JsonValue, the untyped view of a JSON document: parsing, the typed getters, key order and
 * writing back with Dump. Keys match exactly unless FindIgnoringCase is used. The getters return a
 * result rather than throwing, and their error names the key and what was found there. ParseOk
 * supplies the documents for the tests that expect valid input, while the test of bad documents
 * calls Parse directly.
 */
#include "platform/JsonValue.h"

#include <gtest/gtest.h>

using Platform::JsonValue;

namespace {

// Returns a value, so it uses EXPECT_TRUE, as ASSERT_TRUE would need a function returning void.
// After a failed parse the test is marked as failed and goes on with a default JsonValue.
JsonValue ParseOk(std::string_view text) {
    auto parsed = JsonValue::Parse(text);
    // error() is reached only when the parse failed; the conditional keeps it from being called on
    // a good result.
    EXPECT_TRUE(parsed.ok()) << (parsed.ok() ? "" : parsed.error().Message);
    return parsed.ok() ? *parsed : JsonValue();
}

} // namespace

TEST(JsonValue, TypedGettersReadMembersWithExactKeys) {
    JsonValue v = ParseOk(R"({"player":1,"energy_total":5,"name":"ünï 🚀","on":true,"time":12.5,
                              "hex":{"q":1,"r":-1},"tiles":[{"q":0},{"q":2}],"nothing":null,"big":3000000000})");
    EXPECT_EQ(*v.GetInt("player"), 1);
    EXPECT_EQ(*v.GetInt("energy_total"), 5);
    EXPECT_EQ(*v.GetString("name"), "ünï 🚀");
    EXPECT_TRUE(*v.GetBool("on"));
    EXPECT_DOUBLE_EQ(*v.GetDouble("time"), 12.5);
    EXPECT_FLOAT_EQ(*v.GetFloat("player"), 1.0f); // an integer is a number too
    // 3000000000 is above 2147483647, the largest 32-bit integer, so it is read with GetInt64. The
    // next test expects GetInt to refuse the same number.
    EXPECT_EQ(*v.GetInt64("big"), 3000000000LL);
    EXPECT_EQ(*v.GetObject("hex")->GetInt("r"), -1);
    auto tiles = v.GetArray("tiles");
    ASSERT_TRUE(tiles.ok());
    ASSERT_EQ(tiles->size(), 2u);
    EXPECT_EQ(*(*tiles)[1].GetInt("q"), 2);
    // A member whose value is null still counts as present.
    EXPECT_TRUE(v.Has("nothing"));
    EXPECT_TRUE(v.Get("nothing")->IsNull());
    EXPECT_FALSE(v.Has("Player"));
    EXPECT_EQ(v.FindIgnoringCase("PLAYER")->AsInt().value_or(0), 1);
}

TEST(JsonValue, GettersFailOnMissingKeysAndWrongTypes) {
    JsonValue v = ParseOk(R"({"msg":"x","n":1.5,"big":3000000000,"arr":[],"obj":{},"flag":0})");
    struct Case {
        const char* what;
        Engine::Error error;
    };
    // Each getter runs while this array is built, and its error is stored. Row i here belongs to
    // row i of expected, so a case added to one array needs its message at the same place in the
    // other.
    const Case cases[] = {
        {"key differs in case", v.GetString("Msg").error()},
        {"string read as int", v.GetInt("msg").error()},
        {"fraction read as int", v.GetInt("n").error()},
        {"out of 32-bit range", v.GetInt("big").error()},
        {"array read as object", v.GetObject("arr").error()},
        {"object read as array", v.GetArray("obj").error()},
        {"number read as bool", v.GetBool("flag").error()},
        {"member of a non-object", v.GetObject("obj")->GetObject("x").error()},
        {"member of an array", (*v.Get("arr")).GetString("x").error()},
    };
    const char* expected[] = {
        "key \"Msg\" is missing",
        "key \"msg\": expected an integer, got a string",
        "key \"n\": expected an integer, got the number 1.5",
        "key \"big\": expected a 32-bit integer, got the number 3000000000",
        "key \"arr\": expected an object, got an array",
        "key \"obj\": expected an array, got an object",
        "key \"flag\": expected a boolean, got the number 0",
        "key \"x\" is missing",
        "expected an object, got an array",
    };
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(cases[i].what);
        EXPECT_EQ(cases[i].error.Message, expected[i]);
    }
}

TEST(JsonValue, BadDocumentsFailToParse) {
    // Covers empty and cut-off input, a trailing comma, a missing comma, a partial literal, text
    // after the value, single quotes, bytes that are not UTF-8 and a number with a leading zero.
    const char* bad[] = {
        "", "{", "{\"a\":1,}", "[1 2]", "tru", "{\"a\":1} x", "{'a':1}", "\"\xff\xfe\"", "{\"a\":01}"};
    for (const char* text : bad) {
        SCOPED_TRACE(text);
        auto parsed = JsonValue::Parse(text);
        ASSERT_FALSE(parsed.ok());
        EXPECT_NE(parsed.error().Message.find("bad JSON at byte"), std::string::npos)
            << parsed.error().Message;
    }
}

TEST(JsonValue, KeepsKeyOrderAndDumpsCompactly) {
    JsonValue v =
        ParseOk(R"({ "zeta" : 1, "alpha" : [ 1, 2 ], "mid" : { "b" : null, "a" : "\ud83d\ude80" } })");
    EXPECT_EQ(v.Keys(), (std::vector<std::string>{"zeta", "alpha", "mid"}));
    // Dump drops the spaces of the source and keeps the key order. The escaped surrogate pair
    // comes out as the character itself.
    EXPECT_EQ(v.Dump(), "{\"zeta\":1,\"alpha\":[1,2],\"mid\":{\"b\":null,\"a\":\"🚀\"}}");
    auto members = v.Members();
    ASSERT_EQ(members.size(), 3u);
    EXPECT_EQ(members[2].second.Keys(), (std::vector<std::string>{"b", "a"}));
    // A value taken out outlives the document it came from.
    JsonValue inner = *v.GetObject("mid");
    v = JsonValue();
    EXPECT_EQ(*inner.GetString("a"), "🚀");
}

TEST(JsonValue, BareValuesAreDocumentsToo) {
    EXPECT_DOUBLE_EQ(*ParseOk("12.5").AsDouble(), 12.5);
    // The document is a string that happens to contain JSON. AsString undoes one level of escaping
    // and leaves the content as text.
    EXPECT_EQ(*ParseOk("\"{\\\"player\\\":0}\"").AsString(), "{\"player\":0}");
    EXPECT_TRUE(ParseOk("null").IsNull());
    EXPECT_EQ(ParseOk("[3,4]").Elements().size(), 2u);
}
