/*
 * Checks how records are turned into JSON and back outside CommandParser. JsonHelper handles lists
 * of tiles and nimbrels, PlainJson writes the outgoing moves, and JsonMapper reads and writes the
 * reward, scene and helper records. The readers are more forgiving here: enums may be numbers or
 * names, and keys may be missing or differ in case. Exact strings are compared on output, so the
 * order of the fields counts as well.
 */
#include "match/BoardRecords.h"
#include "match/JsonHelper.h"
#include "match/MatchRecords.h"
#include "match/OutgoingRecords.h"
#include "match/TutorialRecords.h"
#include "tests/match/WireSamples.h"

#include "data/Descriptors.h"
#include "platform/JsonMapper.h"
#include "platform/PlainJson.h"

#include <gtest/gtest.h>

using namespace NimbrelServer;
using namespace NimbrelServer::CommandData;
using namespace NimbrelServer::CommandData::Incoming;
using Hexagon::Hex;

TEST(JsonHelper, ReadsBareArraysOfBoardsAndFleets) {
    // A state may be a number or a name: 1 gives Open and "Hit" gives Hit. CommandParser differs,
    // as it knows only the lower-case words and reads "Hit" as Closed.
    auto board = JsonHelper::FromJson<HexInfo>(
        R"([{"hex":{"q":0,"r":0,"s":0},"state":1},{"hex":{"q":1,"r":-1,"s":0},"state":"Hit"}])");
    ASSERT_TRUE(board.ok()) << board.error().Message;
    EXPECT_EQ(*board, (std::vector<HexInfo>{{Hex(0, 0), HexState::Open}, {Hex(1, -1), HexState::Hit}}));

    // Keys such as "balloonId" and "hexes" are missing and the nimbrel is still read.
    // CommandParser would refuse the same element inside a NIMBS command.
    auto fleet = JsonHelper::FromJson<NimbrelInstanceInfo>(
        R"([{"hullId":"hull-a","uid":"p1","direction":2,"hex":{"q":1,"r":0,"s":-1},"modifiers":["m"]}])");
    ASSERT_TRUE(fleet.ok()) << fleet.error().Message;
    ASSERT_EQ(fleet->size(), 1u);
    EXPECT_EQ((*fleet)[0].hullId, "hull-a");
    EXPECT_EQ((*fleet)[0].direction, 2);
    EXPECT_EQ((*fleet)[0].hex, Hex(1, 0));
    EXPECT_EQ((*fleet)[0].modifiers, std::vector<std::string>{"m"});

    EXPECT_TRUE(JsonHelper::FromJson<HexInfo>("[]")->empty());
    // Being forgiving about keys does not reach as far as shape or type: an object in place of the
    // array fails, and so does text where a coordinate belongs.
    EXPECT_FALSE(JsonHelper::FromJson<HexInfo>(R"({"hex":{}})").ok());
    EXPECT_FALSE(JsonHelper::FromJson<HexInfo>(R"([{"hex":{"q":"x"}}])").ok());

    // The array's text is placed inside an object under "items" as it stands, which is the shape
    // that FromJsonWrapped reads and ToJson writes.
    EXPECT_EQ(JsonHelper::WrapArray("[1]"), R"({ "items": [1]})");
    EXPECT_EQ(*JsonHelper::FromJsonWrapped<HexInfo>(R"({"items":[{"hex":{"q":2,"r":0,"s":-2},"state":3}]})"),
              (std::vector<HexInfo>{{Hex(2, 0), HexState::Hit}}));
    std::vector<HexInfo> tiles{{Hex(1, -1), HexState::Revealed}};
    EXPECT_EQ(JsonHelper::ToJson(tiles), R"({"items":[{"hex":{"q":1,"r":-1,"s":0},"state":2}]})");
    // With the second argument set the text must still read back as the same tiles, so only its
    // equality after reading is checked, not its exact form.
    EXPECT_EQ(*JsonHelper::FromJsonWrapped<HexInfo>(JsonHelper::ToJson(tiles, true)), tiles);
}

TEST(OutgoingRecords, ShotsAndSkillsAreWrittenAsTheServerReadsThem) {
    // s is written out along with q and r, here as -(1) - (-1) = 0, although CommandParser does
    // not need it when reading.
    EXPECT_EQ(Platform::PlainJson::ToJson(Outgoing::Fire{Hex(1, -1)}), R"({"hex":{"q":1,"r":-1,"s":0}})");
    Outgoing::Skill skill{"s1", {{Hex(0, 2), 3}}};
    EXPECT_EQ(
        Platform::PlainJson::ToJson(skill),
        R"({"skillId":"s1","skillParam":{"selectArea":{"hex":{"q":0,"r":2,"s":-2},"offsetsIndex":3}}})");
}

// Reads a full sample, then a sparse one with odd key case, and finally writes the first back to
// see that nothing is lost.
TEST(MappedRecords, EndGameRewardsReadWithLooseKeysAndEnumNames) {
    auto rewards = Platform::JsonMapper::FromJson<EndGameRewards>(WireSamples::kEndGameRewards);
    ASSERT_TRUE(rewards.ok()) << rewards.error().Message;
    EXPECT_EQ(rewards->winnerId, 0);
    EXPECT_EQ(rewards->rewards.goldTotal, 110);
    EXPECT_EQ(rewards->rewards.chestFeedback, ChestFeedback::ChestLimit);
    ASSERT_TRUE(rewards->rewards.grantedChest.has_value());
    EXPECT_EQ(rewards->rewards.grantedChest->ItemInstanceId, "I1");
    EXPECT_EQ(rewards->rewards.grantedChest->CustomData,
              (std::map<std::string, std::string>{{"level", "1"}}));
    // Values that are missing from the sample stay empty optionals, which is different from an
    // empty list or a zero.
    EXPECT_FALSE(rewards->rewards.grantedChest->RemainingUses.has_value());
    EXPECT_FALSE(rewards->rewards.slotsGranted.has_value());
    EXPECT_EQ(rewards->matchInfo.players, (std::vector<Player>{{"P1", "Ann"}, {"BOT", "Bot"}}));

    // "WINNERID" and "itemid" match their fields despite the case, and chestFeedback given as 1
    // means the same ChestLimit as in the sample. There is no "matchInfo" at all, and that is no
    // error.
    auto loose = Platform::JsonMapper::FromJson<EndGameRewards>(
        R"({"WINNERID":1,"Rewards":{"chestFeedback":1,"slotsGranted":[{"itemid":"slot-4"}]}})");
    ASSERT_TRUE(loose.ok()) << loose.error().Message;
    EXPECT_EQ(loose->winnerId, 1);
    EXPECT_EQ(loose->rewards.chestFeedback, ChestFeedback::ChestLimit);
    ASSERT_TRUE(loose->rewards.slotsGranted.has_value());
    EXPECT_EQ((*loose->rewards.slotsGranted)[0].ItemId, "slot-4");

    // Written back in full, none as null, it reads back the same.
    std::string text = Platform::JsonMapper::ToJson(*rewards);
    EXPECT_NE(text.find(R"("slotsGranted":null)"), std::string::npos) << text;
    // An empty optional is written as null, and reading that null has to give an empty optional
    // again for the two records to be equal.
    EXPECT_EQ(*Platform::JsonMapper::FromJson<EndGameRewards>(text), *rewards);
}

TEST(MappedRecords, SceneChangesAndHelpers) {
    using Nimbrel::SceneManagement::SceneName;
    // The same enum is read from the number 10 and, below, from the lower-case name "missions".
    // The number 20 is refused, so it can't end up as a scene without a name.
    EXPECT_EQ(Platform::JsonMapper::FromJson<SceneData>(R"({"sceneName":10,"context":"ctx/a"})")->sceneName,
              SceneName::BATTLE);
    EXPECT_EQ(Platform::JsonMapper::FromJson<SceneData>(R"({"sceneName":"missions"})")->sceneName,
              SceneName::MISSIONS);
    EXPECT_FALSE(Platform::JsonMapper::FromJson<SceneData>(R"({"sceneName":20})").ok());
    TutorialHelperData helper{2, 0, {false, false}};
    // Values of 0 and false are written out too, not left away as defaults.
    EXPECT_EQ(Platform::JsonMapper::ToJson(helper),
              R"({"index":2,"helperType":0,"extraData":{"blockClick":false,"shouldActivateBoard":false}})");
}

TEST(CustomUserDeck, HoldsAFleetOfInstances) {
    NimbrelInstanceInfo n;
    n.uid = "p1";
    Nimbrel::CustomUserDeck deck{{n}};
    // The deck starts with one instance from the braces and takes copies, so n can be added a
    // second time, which makes two entries with the same uid.
    deck.deck.push_back(n);
    EXPECT_EQ(deck.deck.size(), 2u);
    EXPECT_EQ(deck.deck[1].uid, "p1");
}
