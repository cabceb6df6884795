/*
 * Pins down the text form of a deck from both sides. ToJson must give an exact string, and
 * DeckReader::ParseNewDeck must turn such a string back into an equal deck. The reader is laxer
 * than the writer about key case, unknown keys and a missing slot, but it refuses an entry that
 * lacks one of its other parts.
 */
#include "data/DeckReader.h"
#include "data/NimbrelDeck.h"

#include <gtest/gtest.h>

using Hexagon::Hex;
using NimbrelServer::DeckReader;
using NimbrelServer::Nimbrel;
using NimbrelServer::NimbrelDeck;

namespace {
// The text of the deck entry that Entry() builds; the two must change together. The s of 1 follows
// from q and r: -(1 + -2) = 1.
const std::string kEntry = R"({"equipedSlot":0,"hex":{"q":1,"r":-2,"s":1},"direction":3,)"
                           R"("modifiers":["A1","B2"],"shapeInstanceId":"C3","balloonInstanceId":"D4"})";

Nimbrel Entry() {
    return Nimbrel{0, Hex(1, -2), 3, {"A1", "B2"}, "C3", "D4"};
}
} // namespace

TEST(DeckJson, WritesTheStoredTextByteForByte) {
    NimbrelDeck empty;
    EXPECT_EQ(empty.ToJson(), R"({ "nimbrels" : []})");

    NimbrelDeck one{{Entry()}};
    EXPECT_EQ(one.ToJson(), R"({ "nimbrels" : [)" + kEntry + "]}");

    // The hex is given an s of 9, which does not fit q = -1 and r = 0. The writer puts out the
    // stored s as it is and does not recompute it.
    Nimbrel second{4, Hex(-1, 0, 9), 0, {}, "", "E5"};
    NimbrelDeck two{{Entry(), second}};
    EXPECT_EQ(two.ToJson(),
              R"({ "nimbrels" : [)" + kEntry +
                  R"(,{"equipedSlot":4,"hex":{"q":-1,"r":0,"s":9},"direction":0,"modifiers":[],)"
                  R"("shapeInstanceId":"","balloonInstanceId":"E5"}]})");
    EXPECT_EQ(two.numOfCards(), 1);
}

// A quote, a backslash, a line break and a tab would each break the JSON if written raw. The first
// three are checked in the text, the tab through the round trip.
TEST(DeckJson, IdsAreEscapedSoTheTextStaysReadable) {
    Nimbrel odd{1, Hex(0, 0), 2, {"a\"b", "c\\d"}, "line\nbreak", "tab\there"};
    NimbrelDeck deck{{odd}};
    std::string text = deck.ToJson();
    EXPECT_NE(text.find(R"("modifiers":["a\"b","c\\d"])"), std::string::npos) << text;
    EXPECT_NE(text.find(R"("shapeInstanceId":"line\nbreak")"), std::string::npos) << text;

    auto back = DeckReader::ParseNewDeck(text);
    ASSERT_TRUE(back.ok()) << back.error().Message;
    EXPECT_EQ(*back, deck);
}

TEST(DeckJson, ReadsBackWhatItWrote) {
    Nimbrel second{2, Hex(-3, 1), 1, {"M"}, "H", "B"};
    NimbrelDeck deck{{Entry(), second}};
    auto back = DeckReader::ParseNewDeck(deck.ToJson());
    ASSERT_TRUE(back.ok()) << back.error().Message;
    EXPECT_EQ(*back, deck);
    // Hex equality leaves s out, so the deck comparison above would not notice a wrong one. For q
    // = -3 and r = 1 it is 3 - 1 = 2.
    EXPECT_EQ(back->nimbs[1].hex.s, 2);
}

TEST(DeckJson, MissingSlotReadsZeroAndStoredSIsRecomputed) {
    // The entry has no equipedSlot, a stored s of 40 and unknown keys at both levels. The slot
    // reads 0, the unknown keys are skipped, and s becomes -(2 + -1) = -1.
    auto deck = DeckReader::ParseNewDeck(
        R"({"nimbrels":[{"hex":{"q":2,"r":-1,"s":40},"direction":1,"modifiers":[],)"
        R"("shapeInstanceId":"H","balloonInstanceId":"B","extra":[1,2]}],"other":true})");
    ASSERT_TRUE(deck.ok()) << deck.error().Message;
    ASSERT_EQ(deck->nimbs.size(), 1u);
    const Nimbrel& n = deck->nimbs[0];
    EXPECT_EQ(n.equipedSlot, 0);
    EXPECT_EQ(n.hex.q, 2);
    EXPECT_EQ(n.hex.r, -1);
    EXPECT_EQ(n.hex.s, -1);
}

// The balloon id is null here and reads as an empty string. That differs from leaving the key out,
// which the reader refuses.
TEST(DeckJson, KeysAreMatchedWithoutRegardToCase) {
    auto deck = DeckReader::ParseNewDeck(
        R"({"Nimbrels":[{"EquipedSlot":3,"Hex":{"Q":1,"R":1},"Direction":2,"Modifiers":["x"],)"
        R"("ShapeInstanceId":"H","BalloonInstanceId":null}]})");
    ASSERT_TRUE(deck.ok()) << deck.error().Message;
    EXPECT_EQ(deck->nimbs[0], (Nimbrel{3, Hex(1, 1), 2, {"x"}, "H", ""}));
}

TEST(DeckJson, RefusesDecksThatLackWhatAnEntryNeeds) {
    struct Case {
        const char* name;
        const char* text;
    };
    // Nearly all the rows break one thing in an otherwise complete deck, so the row's name tells
    // which rule failed. A slot may be missing but not be a string. The direction 4294967296 is
    // 2^32, which would wrap to 0 if cut to 32 bits, so it has to be refused rather than narrowed.
    const Case cases[] = {
        {"not json", R"({ "nimbrels" : [)"},
        {"no nimbrels", R"({"deck":[]})"},
        {"nimbrels not a list", R"({"nimbrels":{}})"},
        {"no shape",
         R"({"nimbrels":[{"hex":{"q":0,"r":0},"direction":0,"modifiers":[],"balloonInstanceId":"B"}]})"},
        {"no balloon",
         R"({"nimbrels":[{"hex":{"q":0,"r":0},"direction":0,"modifiers":[],"shapeInstanceId":"H"}]})"},
        {"no direction",
         R"({"nimbrels":[{"hex":{"q":0,"r":0},"modifiers":[],"shapeInstanceId":"H","balloonInstanceId":"B"}]})"},
        {"no hex",
         R"({"nimbrels":[{"direction":0,"modifiers":[],"shapeInstanceId":"H","balloonInstanceId":"B"}]})"},
        {"no modifiers",
         R"({"nimbrels":[{"hex":{"q":0,"r":0},"direction":0,"shapeInstanceId":"H","balloonInstanceId":"B"}]})"},
        {"hex without r",
         R"({"nimbrels":[{"hex":{"q":0},"direction":0,"modifiers":[],"shapeInstanceId":"H","balloonInstanceId":"B"}]})"},
        {"slot not a number",
         R"({"nimbrels":[{"equipedSlot":"1","hex":{"q":0,"r":0},"direction":0,"modifiers":[],)"
         R"("shapeInstanceId":"H","balloonInstanceId":"B"}]})"},
        {"direction too large", R"({"nimbrels":[{"hex":{"q":0,"r":0},"direction":4294967296,"modifiers":[],)"
                                R"("shapeInstanceId":"H","balloonInstanceId":"B"}]})"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto deck = DeckReader::ParseNewDeck(c.text);
        EXPECT_FALSE(deck.ok());
    }
}
