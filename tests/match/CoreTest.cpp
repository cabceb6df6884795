/*
 * Runs Core with a small JavaScript rules script in place of full game rules and checks the
 * commands that come back. The fixture fills in the script and data texts, then collects each
 * delivered answer in answers through OnCommandsReceived. A test calls StartGame first, since
 * moves fail without a game, and then makes moves and reads the answers. The last test puts a
 * LocalServer between Core and a recording handler to check what is pushed on and how often.
 */
#include "match/Core.h"
#include "match/IServerEventHandler.h"
#include "match/LocalServer.h"
#include "platform/JsonValue.h"
#include "tests/support/EngineFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace NimbrelServer;
using Hexagon::Hex;

namespace {

// A rules script small enough to read: the start answer comes from the configuration, each move
// echoes what it was given, and one global shows whether a game's variables outlive it.
const char* const kEchoRules = R"(
var Core = {
    Game: function () {
        function answer(list) {
            var out = [];
            for (var i = 0; i < list.length; i++)
                out.push({ cmd: list[i][0], cmdData: JSON.stringify(list[i][1]) });
            return JSON.stringify(out);
        }
        return {
            startGame: function (players, nimbs, skills, bot, config, map) {
                if (config.raw !== undefined) return config.raw;
                var seen = typeof leftover;
                leftover = config.mark;
                return answer(config.start.concat([["SEEN", { leftover: seen, players: players.length }]]));
            },
            fire: function (p, h) {
                return answer([["FIRE", { turn: p, hex: h }], ["TURN", { player: 1 - p }]]);
            },
            useSkill: function (p, id, params) {
                return answer([["SKILL", { turn: p, id: id, params: params }]]);
            },
            playBot: function () {
                return answer([["BOT", { turn: 1 }], ["TURN", { player: 0 }]]);
            }
        };
    }
};
)";

class CoreTest : public EngineFixture {
protected:
    // The texts are set here, before a test can call StartGame. They are kept tiny so that
    // expected output can be written out in full.
    CoreTest() : core(Make("Server").AddComponent<Core>()) {
        core.core = kEchoRules;
        core.skills = R"({"s1":{"id":"s1"}})";
        core.hulls = R"({"hull-mini":{"size":2}})";
        core.bot = "{}";
        core.botMap = "{}";
        core.matchInfo = R"({"profile":"p","players":[{"id":"p","name":"A"},{"id":"BOT","name":"B"}]})";
        // The answer is stored before onAnswer runs. A move made from inside the hook therefore
        // lands at a later index than the move that caused it. onAnswer is tested first because
        // calling an empty std::function throws.
        subscription = core.OnCommandsReceived.Connect([this](const std::vector<Command>& answer) {
            answers.push_back(answer);
            if (onAnswer)
                onAnswer(answer);
        });
    }

    // Uses at, so a test that expects an answer which never came gets an exception instead of
    // reading past the end.
    std::vector<std::string> Names(std::size_t index) const {
        std::vector<std::string> names;
        for (const auto& c : answers.at(index))
            names.push_back(c.cmd);
        return names;
    }

    Core& core;
    std::vector<std::vector<Command>> answers;
    std::function<void(const std::vector<Command>&)> onAnswer;
    // Declared last, so it is destroyed before answers and onAnswer, which the connected lambda
    // reaches through this.
    Engine::Connection subscription;
};

// The script turns each pair into a command and adds SEEN at the end. "mark" is what it stores in
// the global leftover.
const char* const kStart = R"({"mark":"first","start":[
    ["NIMBS",{"playerId":0}],["NIMBS",{"playerId":1}],
    ["NIMB_FORMATIONS",{"playerId":0}],["NIMB_FORMATIONS",{"playerId":1}],
    ["TURN",{"player":0}]]})";

TEST_F(CoreTest, StartAnswerKeepsOwnFleetAndTheBotsFormationsInOrder) {
    ASSERT_TRUE(core.StartGame(kStart, "[{},{}]"));
    ASSERT_EQ(answers.size(), 1u);
    // The script sends six commands and four arrive. Player 1's NIMBS and player 0's
    // NIMB_FORMATIONS are dropped, so player 0 gets their own full fleet but only the formations
    // of the bot. The rest keep their order.
    EXPECT_EQ(Names(0), (std::vector<std::string>{"NIMBS", "NIMB_FORMATIONS", "TURN", "SEEN"}));
    EXPECT_EQ(answers[0][0].cmdData, R"({"playerId":0})");
    EXPECT_EQ(answers[0][1].cmdData, R"({"playerId":1})");
    EXPECT_EQ(answers[0][3].cmdData, R"({"leftover":"undefined","players":2})");
}

TEST_F(CoreTest, ASecondGameForgetsTheFirstGamesGlobals) {
    ASSERT_TRUE(core.StartGame(kStart, "[{},{}]"));
    ASSERT_TRUE(core.StartGame(R"({"mark":"second","start":[]})", "[{}]"));
    ASSERT_EQ(answers.size(), 2u);
    // The first game set leftover to "first", so an engine that was reused would report "string"
    // here. The player count of 1 comes from the one-entry fleet list of the second call.
    EXPECT_EQ(answers[1].back().cmdData, R"({"leftover":"undefined","players":1})");
}

// The script returns "raw" unchanged, so the test controls the exact text that Core has to decode.
TEST_F(CoreTest, DataTextsComeOutDecodedWithTheirEscapesIntact) {
    // Quotes, backslashes and non-ASCII text inside a command's data must survive the trip.
    ASSERT_TRUE(core.StartGame(
        R"({"raw":"[{\"cmd\":\"TURN\",\"cmdData\":\"{\\\"player\\\":1}\"},)"
        R"({\"cmd\":\"ERROR\",\"cmdData\":\"{\\\"msg\\\":\\\"say \\\\\\\"hi\\\\\\\" \\\\\\\\ ok \u00e9\\\"}\"}]"})",
        "[]"));
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_EQ(answers[0][0], (Command{"TURN", R"({"player":1})"}));
    EXPECT_EQ(answers[0][1].cmdData, "{\"msg\":\"say \\\"hi\\\" \\\\ ok \xc3\xa9\"}");
}

TEST_F(CoreTest, AnswersArriveBeforeTheMoveReturnsAndTheBotMovesFromInsideOne) {
    ASSERT_TRUE(core.StartGame(kStart, "[{},{}]"));
    std::vector<std::string> order;
    // Set only after StartGame, so the start answer isn't in order. The lambda refers to the local
    // order, so it may only run while this test body does.
    onAnswer = [&](const std::vector<Command>& answer) {
        order.push_back("answer " + answer[0].cmd);
        if (answer[0].cmd == "FIRE") {
            // The nested move is delivered before this handler goes on.
            ASSERT_TRUE(core.PlayBot());
            order.push_back("after PlayBot");
        }
    };
    ASSERT_TRUE(core.Fire(0, Hex(0, -2)));
    order.push_back("Fire returned");
    EXPECT_EQ(order,
              (std::vector<std::string>{"answer FIRE", "answer BOT", "after PlayBot", "Fire returned"}));
    // Index 0 is the start answer, so the shot is at 1. The hex is passed with its derived s: -0 -
    // (-2) = 2.
    EXPECT_EQ(answers[1][0].cmdData, R"({"turn":0,"hex":{"q":0,"r":-2,"s":2}})");
}

TEST_F(CoreTest, SkillIdsGoInAsStringLiteralsSoNoneCanBreakOrInjectScript) {
    ASSERT_TRUE(core.StartGame(kStart, "[{},{}]"));
    const CommandData::Outgoing::SelectAreaParams params{Hex(1, 0), 2};
    // After a plain id come one that would close a quoted literal and assign to leftover, one with
    // a backslash, and one that starts with U+2028, which older JavaScript treats as a line end
    // inside a string literal. Each must come back unchanged.
    const std::string ids[] = {"s1", R"(s1", {}); leftover = "injected"; ("x)", "back\\slash",
                               "\xe2\x80\xa8line"};
    for (const std::string& id : ids) {
        SCOPED_TRACE(id);
        answers.clear();
        ASSERT_TRUE(core.UseSkill(0, id, params));
        ASSERT_EQ(answers.size(), 1u);
        auto tree = Platform::JsonValue::Parse(answers[0][0].cmdData);
        ASSERT_TRUE(tree);
        EXPECT_EQ(*tree->GetString("id"), id);
    }
    EXPECT_EQ(answers[0][0].cmdData.find("injected"), std::string::npos);
    // Looks inside the engine itself: leftover still holds the mark from kStart, so no id was run
    // as script.
    EXPECT_EQ(*core.engine()->Eval("typeof leftover === 'string' ? leftover : 'none'", "check"), "first");
    answers.clear();
    ASSERT_TRUE(core.UseSkill(0, "s1", params));
    EXPECT_EQ(
        answers[0][0].cmdData,
        R"({"turn":0,"id":"s1","params":{"selectArea":{"hex":{"q":1,"r":0,"s":-1},"offsetsIndex":2}}})");
}

TEST_F(CoreTest, FailuresComeOutOfTheCallAndDeliverNothing) {
    // Before StartGame there is no game to call, so all three moves report failure through their
    // return value.
    EXPECT_FALSE(core.Fire(0, Hex(0, 0))) << "no game yet";
    EXPECT_FALSE(core.PlayBot());
    EXPECT_FALSE(core.UseSkill(0, "s1", {}));
    struct Case {
        const char* name;
        std::string config;
    };
    // The first three rows return a bad text through "raw"; in the third, NIMBS has no playerId.
    // In the last, calling concat on null throws inside the script.
    const Case cases[] = {
        {"not JSON", R"({"raw":"nonsense"})"},
        {"not an array", R"({"raw":"{\"cmd\":\"TURN\"}"})"},
        {"a fleet of nobody",
         R"({"raw":"[{\"cmd\":\"TURN\",\"cmdData\":\"{}\"},{\"cmd\":\"NIMBS\",\"cmdData\":\"{}\"}]"})"},
        {"a script error", R"({"start":null})"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        answers.clear();
        EXPECT_FALSE(core.StartGame(c.config, "[]"));
        // Delivery is all or nothing: even the good TURN ahead of the bad NIMBS in the third case
        // must not come out.
        EXPECT_TRUE(answers.empty());
    }
}

// Records what a back end reports.
class Recorder : public IServerEventHandler {
public:
    void OnClientConnect() override {}
    void PushDisconnect() override {}
    void PushError(const std::string&) override {}
    // Stored as a command of its own, so match info and game commands share one list and their
    // order can be compared.
    void PushMatchInfo(const std::string& json) override { pushed.push_back({"MATCH_INFO", json}); }
    void FindMatch(const std::string&) override {}
    void GameRoomJoined(const std::string&) override {}
    void PushGameCommand(const Command& command) override { pushed.push_back(command); }
    std::vector<Command> pushed;
};

TEST_F(CoreTest, LocalServerPushesMatchInfoAndGameDataAndEveryAnswerOncePerConnect) {
    Recorder recorder;
    auto& local = Make("Local").AddComponent<LocalServer>();
    local.Setup(recorder, &core, nullptr, nullptr);
    local.Connect();
    EXPECT_EQ(recorder.pushed,
              (std::vector<Command>{
                  {"MATCH_INFO", core.matchInfo},
                  {"GAME_DATA", R"({ "Hulls": {"hull-mini":{"size":2}}, "Skills": {"s1":{"id":"s1"}} })"}}));
    // Connecting again without disconnecting adds a second subscription, so each answer from here
    // on is pushed twice.
    local.Connect();
    recorder.pushed.clear();
    ASSERT_TRUE(core.StartGame(R"({"mark":"x","start":[]})", "[]"));
    local.Fire(Hex(1, 0));
    ASSERT_EQ(recorder.pushed.size(), 6u); // SEEN twice, then FIRE, TURN twice
    EXPECT_EQ(recorder.pushed[0], recorder.pushed[1]);
    // The pushes run FIRE, TURN, FIRE, TURN: one subscription passes on the whole answer before
    // the next one starts.
    EXPECT_EQ(recorder.pushed[2].cmd, "FIRE");
    EXPECT_EQ(recorder.pushed[3].cmd, "TURN");
    EXPECT_EQ(recorder.pushed[4].cmd, "FIRE");
    // A single Disconnect ends both subscriptions, since the shot after it pushes nothing.
    local.Disconnect();
    recorder.pushed.clear();
    local.Fire(Hex(1, 0));
    EXPECT_TRUE(recorder.pushed.empty());
}

} // namespace
