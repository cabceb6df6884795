/*
 * Checks the helpers that build tutorial commands and judge their results. Most builders are
 * compared with the exact text of their command data, and some of that text is parsed back into
 * records to show that nothing is lost on the way. The remaining cases cover the two questions
 * asked of hexes and skill results: whether a list of hexes is covered, and how many tiles a skill
 * hit.
 */
#include "match/TutorialUtil.h"
#include "match/CommandParser.h"
#include "platform/JsonMapper.h"

#include <gtest/gtest.h>

using namespace NimbrelServer;
using namespace NimbrelServer::CommandData::Incoming;
using Hexagon::Hex;

TEST(TutorialUtilTest, BuildersWriteTheTextsTheQueueReads) {
    // Just the winner and the match info are set, so the expected text also fixes how untouched
    // fields are written: numbers as 0, the chest and the slots as null, the arena as an empty
    // string.
    EndGameRewards rewards;
    rewards.winnerId = 1;
    rewards.matchInfo = {"p", {{"p", "Me"}}};
    // Data is compared as text, so the order of the keys counts as well as their values. A scene's
    // context is a string that may hold JSON itself, which is why its inner quotes appear escaped.
    // A hex is written with its third coordinate: (1,-1) gives s 0.
    const std::pair<Command, Command> cases[] = {
        {TutorialUtil::CreateQuestCommand("shoot_center"), {"tutorial_quest", "shoot_center"}},
        {TutorialUtil::CreateQuestCompleteCommand("destroy_the_enemy", "Destroy the enemy"),
         {"tutorial_quest_complete", R"({"id":"destroy_the_enemy","action":"Destroy the enemy"})"}},
        {TutorialUtil::CreateAlertCommand("shoot_right_alert"), {"tutorial_alert", "shoot_right_alert"}},
        {TutorialUtil::CreateHideHandCommand(), {"tutorial_hide_hand", ""}},
        {TutorialUtil::CreateTileHighlightCommand(Hex(0, 0)),
         {"tutorial_highlight_tile", R"({"q":0,"r":0,"s":0})"}},
        {TutorialUtil::CreateChangeBoardCommand(), {"tutorial_change_board", ""}},
        {TutorialUtil::CreateHelperCommand({2, 0, {false, false}}),
         {"tutorial_helper",
          R"({"index":2,"helperType":0,"extraData":{"blockClick":false,"shouldActivateBoard":false}})"}},
        {TutorialUtil::CreateHelperCommand({3, 0, {false, true}}),
         {"tutorial_helper",
          R"({"index":3,"helperType":0,"extraData":{"blockClick":false,"shouldActivateBoard":true}})"}},
        {TutorialUtil::CreateChangeSceneCommand(
             {::Nimbrel::SceneManagement::SceneName::MISSION, "\"Missions/a\""}),
         {"CHANGE_SCENE", R"({"sceneName":8,"context":"\"Missions/a\""})"}},
        {TutorialUtil::CreateMissionEndGameCommand(rewards),
         {"MISSION_END_GAME",
          R"({"winnerId":1,"rewards":{"goldDelta":0,"goldTotal":0,"trophiesDelta":0,"trophiesTotal":0,"level":0,"xpDelta":0,"xpTotal":0,"grantedChest":null,"chestFeedback":0,"slotsGranted":null,"arena":""},"matchInfo":{"profile":"p","players":[{"id":"p","name":"Me"}]}})"}},
        {TutorialUtil::CreateMessageCommand("hello", true),
         {"tutorial_message", R"({"id":"hello","shouldActivateBoard":true})"}},
        {TutorialUtil::CreateHandHexCommand({Hex(1, -1)}, "up", true),
         {"tutorial_hand_hex", R"({"hexes":[{"q":1,"r":-1,"s":0}],"rotation":"up","flip":true})"}},
        {TutorialUtil::CreateHandSkillCommand("s1", "", false),
         {"tutorial_hand_skill", R"({"skillId":"s1","rotation":"","flip":false})"}},
        {TutorialUtil::CreateSpotlightCommand("bar"), {"tutorial_spotlight", "bar"}},
        {TutorialUtil::CreateHandCommand("tap"), {"tutorial_hand", "tap"}},
        {TutorialUtil::CreateFinishTutorialCommand(), {"tutorial_finish", ""}},
    };
    for (const auto& [built, expected] : cases) {
        // Names the command in a failure message; entries that share a name, such as the two
        // tutorial_helper ones, have to be told apart by the printed data.
        SCOPED_TRACE(expected.cmd);
        EXPECT_EQ(built, expected);
    }
    // This builder is checked by reading its text back: with the winner alone given, the other
    // parts must return equal to default ones.
    auto end = Platform::JsonMapper::FromJson<EndGameRewards>(
        TutorialUtil::CreateEndGameRewardsCommand({1}).cmdData);
    ASSERT_TRUE(end);
    EXPECT_EQ(*end, (EndGameRewards{1, {}, {}}));
}

TEST(TutorialUtilTest, TextsReadBackToTheSameRecords) {
    auto quest = CommandParser::ParseTutorialQuestComplete(
        TutorialUtil::CreateQuestCompleteCommand("destroy_the_enemy", "Destroy the enemy").cmdData);
    ASSERT_TRUE(quest);
    EXPECT_EQ(*quest, (TutorialQuestCompleteInfo{"destroy_the_enemy", "Destroy the enemy"}));
    // The context here is a bare x, not JSON, so it has to travel as an opaque string.
    auto scene = Platform::JsonMapper::FromJson<SceneData>(
        TutorialUtil::CreateChangeSceneCommand({::Nimbrel::SceneManagement::SceneName::ARENA, "x"}).cmdData);
    ASSERT_TRUE(scene);
    EXPECT_EQ(*scene, (SceneData{::Nimbrel::SceneManagement::SceneName::ARENA, "x"}));
}

// Coverage is one-way and ignores order. Extra actual hexes do no harm, an empty expectation is
// met by an empty list, and a hex expected twice needs to be present once: (2,0), (1,0), (1,0) is
// covered by (1,0), (2,0).
TEST(TutorialUtilTest, CompareHexCoordListAsksEveryExpectedHexToBeCovered) {
    struct Case {
        std::vector<Hex> expected, actual;
        bool result;
    };
    const Case cases[] = {
        {{Hex(1, 0)}, {Hex(0, 0), Hex(1, 0)}, true},
        {{Hex(1, 0), Hex(2, 0)}, {Hex(1, 0)}, false},
        {{}, {}, true},
        {{Hex(2, 0), Hex(1, 0), Hex(1, 0)}, {Hex(1, 0), Hex(2, 0)}, true},
        {{Hex(0, 1)}, {Hex(1, 0)}, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TutorialUtil::CompareHexCoordList(c.expected, c.actual), c.result);
}

TEST(TutorialUtilTest, SkillHitsCountTheHitTilesOfTheArea) {
    // A command with no name and no data counts as zero hits, not as an error.
    EXPECT_EQ(*TutorialUtil::GetSkillHits(Command{}), 0);
    // Of the three tiles two are in state hit and one is open, so the answer is 2. The hexes list
    // names a single hex and has no part in the count.
    const Command skill{
        "SKILL",
        R"({"id":"s1","skillId":"b","turn":0,"player":1,"modules":[{"module":"nHitsInArea","value":)"
        R"({"hexes":[{"q":0,"r":0,"s":0}],"tiles":[{"hex":{"q":0,"r":0,"s":0},"state":"hit"},)"
        R"({"hex":{"q":1,"r":0,"s":-1},"state":"open"},{"hex":{"q":2,"r":0,"s":-2},"state":"hit"}]}}]})"};
    auto hits = TutorialUtil::GetSkillHits(skill);
    ASSERT_TRUE(hits) << hits.error().Message;
    EXPECT_EQ(*hits, 2);
    // A skill without an nHitsInArea module is an error here, which keeps it apart from a skill
    // that hit nothing.
    EXPECT_FALSE(TutorialUtil::GetSkillHits(Command{
        "SKILL",
        R"({"id":"s1","skillId":"b","turn":0,"player":1,"modules":[{"module":"energy","value":1}]})"}));
}
