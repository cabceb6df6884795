/*
 * Checks PlainJson, which uses the same field lists as JsonMapper but follows stricter and plainer
 * rules. Keys match only in their exact case, an unset text is written as "" instead of null, and
 * output can be indented on request. Entry, with a nested Hex, carries most of the checks through
 * ToJson and FromJson, and Wrapper shows how a bare array is read.
 */
#include "platform/PlainJson.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace PlainTest {

// Closed is 0 and Open is 1. An enumeration is written as its number, so Open gives "state":1, yet
// the name "Open" is accepted when reading.
enum class State { Closed, Open };
NIMBREL_JSON_ENUM(State, Closed, Open)

struct Hex {
    int q = 0;
    int r = 0;
    int s = 0;
    NIMBREL_JSON_FIELDS(Hex, q, r, s)
    bool operator==(const Hex&) const = default;
};

struct Entry {
    int equipedSlot = 0;
    Hex hex;
    int direction = 0;
    std::vector<std::string> modifiers;
    std::string shapeInstanceId;
    // Unset, this is written as "" and not as null. A null in the input reads back as unset.
    std::optional<std::string> balloonInstanceId;
    State state = State::Closed;
    NIMBREL_JSON_FIELDS(Entry, equipedSlot, hex, direction, modifiers, shapeInstanceId, balloonInstanceId,
                        state)
    bool operator==(const Entry&) const = default;
};

struct Wrapper {
    std::vector<Entry> items;
    NIMBREL_JSON_FIELDS(Wrapper, items)
};

} // namespace PlainTest

using namespace PlainTest;
using Platform::PlainJson;

TEST(PlainJson, WritesEveryFieldCompactlyInDeclarationOrder) {
    // Values are given by position, so they must follow the order in which Entry declares its
    // fields.
    Entry e{0, {1, -2, 1}, 3, {"A1", "B2"}, "C3", "D4", State::Open};
    EXPECT_EQ(PlainJson::ToJson(e),
              R"({"equipedSlot":0,"hex":{"q":1,"r":-2,"s":1},"direction":3,)"
              R"("modifiers":["A1","B2"],"shapeInstanceId":"C3","balloonInstanceId":"D4",)"
              R"("state":1})");
    // Nothing is ever null: an unset text is "" and an empty list is [].
    EXPECT_EQ(PlainJson::ToJson(Entry{}), R"({"equipedSlot":0,"hex":{"q":0,"r":0,"s":0},"direction":0,)"
                                          R"("modifiers":[],"shapeInstanceId":"","balloonInstanceId":"",)"
                                          R"("state":0})");
    // balloonInstanceId is set in e, so this round trip does not involve the "" that stands for an
    // unset one.
    auto back = PlainJson::FromJson<Entry>(PlainJson::ToJson(e));
    ASSERT_TRUE(back.ok()) << back.error().Message;
    EXPECT_EQ(*back, e);
}

TEST(PlainJson, PrettyPrintsOneMemberPerLine) {
    Hex h{1, 2, -3};
    // The indent is four spaces, a space follows each colon, and no newline ends the text.
    EXPECT_EQ(PlainJson::ToJson(h, true), "{\n    \"q\": 1,\n    \"r\": 2,\n    \"s\": -3\n}");
}

TEST(PlainJson, MatchesKeysExactly) {
    // "Direction", "HEX" and the inner "Q" differ from the fields only in case and are ignored.
    // Only direction 2 and r 1 are taken, which leaves q at 0.
    auto e = PlainJson::FromJson<Entry>(R"({"Direction":4,"direction":2,"HEX":{"q":9},"hex":{"Q":5,"r":1}})");
    ASSERT_TRUE(e.ok()) << e.error().Message;
    EXPECT_EQ(e->direction, 2);
    EXPECT_EQ(e->hex, (Hex{0, 1, 0}));
}

TEST(PlainJson, ReadsBareArraysThroughAWrapper) {
    std::string array = R"([{"equipedSlot":1,"state":"Open"},{"modifiers":["x"],"balloonInstanceId":null}])";
    // The array is placed under the key "items" by joining strings, so that Wrapper can take it as
    // its one field.
    auto wrapper = PlainJson::FromJson<Wrapper>("{ \"items\": " + array + "}");
    ASSERT_TRUE(wrapper.ok()) << wrapper.error().Message;
    ASSERT_EQ(wrapper->items.size(), 2u);
    EXPECT_EQ(wrapper->items[0].equipedSlot, 1);
    EXPECT_EQ(wrapper->items[0].state, State::Open);
    EXPECT_EQ(wrapper->items[1].modifiers, (std::vector<std::string>{"x"}));
    // An explicit null leaves the optional empty and does not count as a wrong type.
    EXPECT_EQ(wrapper->items[1].balloonInstanceId, std::nullopt);
}

TEST(PlainJson, WrongTypesAndBadDocumentsFail) {
    struct Case {
        const char* json;
        const char* message;
    };
    // A null message marks a document with broken syntax, here one closing brace short. For that
    // case only the start of the error text is compared.
    const Case cases[] = {
        {R"({"hex":{"q":"1"}})", "$.hex.q: expected an integer from -2147483648 to 2147483647, got a string"},
        {R"({"modifiers":["a",2]})", "$.modifiers[1]: expected a string, got the number 2"},
        {R"({"hex":[]})", "$.hex: expected an object, got an array"},
        {R"({"hex":{"q":1})", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        auto e = PlainJson::FromJson<Entry>(c.json);
        ASSERT_FALSE(e.ok());
        if (c.message)
            EXPECT_EQ(e.error().Message, c.message);
        else
            EXPECT_EQ(e.error().Message.rfind("bad JSON", 0), 0u) << e.error().Message;
    }
}
