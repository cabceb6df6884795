/*
 * Runs the game rules script in a JavaScript context and checks its answers to whole matches,
 * single moves, refused moves and start-ups. A RulesGame loads the data files and the script,
 * starts a game, and then sends each move as script text; the script logs one JSON array of
 * commands, which comes back as an Answer. Start has to come before Move or Status, because it
 * creates the global game they use. State lives in the script, so each match or case builds its
 * own RulesGame.
 */
#include "platform/JsContext.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

using Json = nlohmann::json;

namespace {

std::string ReadContent(const std::string& name) {
    std::ifstream in(std::string(NIMBREL_SOURCE_DIR) + "/content/rules/" + name);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

struct Command {
    std::string Cmd;
    Json Data;
};
using Answer = std::vector<Command>;

std::vector<std::string> Names(const Answer& answer) {
    std::vector<std::string> names;
    for (const auto& c : answer)
        names.push_back(c.Cmd);
    return names;
}

// The pointer leads into answer, so it must not outlive it; null means that no command has that
// name, and of several the first is returned.
const Command* Find(const Answer& answer, const std::string& name) {
    for (const auto& c : answer)
        if (c.Cmd == name)
            return &c;
    return nullptr;
}

// The three coordinates of a hex add up to zero, so s follows from the other two: q = -2 and r = 0
// give s = 2.
std::string HexJson(int q, int r) {
    return "{\"q\":" + std::to_string(q) + ",\"r\":" + std::to_string(r) +
           ",\"s\":" + std::to_string(-q - r) + "}";
}

// Gives the call as script text and plays nothing until RulesGame::Move evaluates it, so a move
// can sit in a case table.
std::string Fire(int player, int q, int r) {
    return "game.fire(" + std::to_string(player) + ", " + HexJson(q, r) + ")";
}

// The rotation goes out as offsetsIndex, which picks one of the offset lists of the skill's
// selectArea module. It is passed on unchecked, so a case can send 6 to see it refused.
std::string Skill(int player, const std::string& id, int q, int r, int rotation) {
    return "game.useSkill(" + std::to_string(player) + ", \"" + id +
           "\", {\"selectArea\":{\"hex\":" + HexJson(q, r) + ",\"offsetsIndex\":" + std::to_string(rotation) +
           "}})";
}

// The rival fleet most cases shoot at, on a board of radius 3 (37 hexes):
// a mini on (0,0),(1,0) and a line on (-2,0),(-2,1),(-2,2).
const char* const kRivalFleet =
    R"([{"hullId":"hull-mini","balloonId":"skill-common","hex":{"q":0,"r":0,"s":0},"direction":0},)"
    R"({"hullId":"hull-line","balloonId":"skill-sharksaw","hex":{"q":-2,"r":0,"s":2},"direction":5}])";
// The same two nimbrels as the rival's plus a third that carries skill-line-sight. The first entry
// spells out uid and skill as null where the others omit them, so the rules have to accept both
// forms.
const char* const kPlayerFleet =
    R"([{"hullId":"hull-mini","balloonId":"skill-common","hex":{"q":0,"r":0,"s":0},"direction":0,"uid":null,"skill":null},)"
    R"({"hullId":"hull-line","balloonId":"skill-sharksaw","hex":{"q":-2,"r":0,"s":2},"direction":5},)"
    R"({"hullId":"hull-tri","balloonId":"skill-line-sight","hex":{"q":2,"r":-2,"s":0},"direction":3}])";

// Runs the rules exactly as the device's bridge does: each asset as its own script, then the
// game's calls, every answer handed to the bound Log.
class RulesGame {
public:
    // The bound Log captures this, so a RulesGame has to stay at the address where it was built; a
    // copy or move would leave Log writing to the old object.
    explicit RulesGame(std::string skills = ReadContent("skills.json")) : _skills(std::move(skills)) {
        _js.BindHostFunction("Log", [this](const std::string& value) -> std::optional<std::string> {
            _logged.push_back(value);
            return std::nullopt;
        });
    }

    // The result of startGame waits in the script's global output until the Log call here fetches
    // it. A refused start fails the test and gives an empty Answer, so check for that before
    // indexing.
    Answer Start(const std::string& config, const std::string& playerFleet, const std::string& rivalFleet,
                 const std::string& botProfile = "base", const std::string& board = "37") {
        const std::string failure = TryStart(config, playerFleet, rivalFleet, botProfile, board);
        EXPECT_EQ(failure, "");
        return failure.empty() ? Logged("Log(output);") : Answer{};
    }

    // The error of a start the rules refuse, or empty text when it starts.
    std::string TryStart(const std::string& config, const std::string& playerFleet,
                         const std::string& rivalFleet, const std::string& botProfile = "base",
                         const std::string& board = "37") {
        // The position in this array is the player number: 0 is the player, 1 the bot with its
        // profile. The board value is the number of hexes, 37 for radius 3 and 19 for radius 2.
        const std::string players = "[{\"nimbs\":" + playerFleet + ",\"board\":" + board +
                                    "},{\"botProfile\":\"" + botProfile + "\",\"nimbs\":" + rivalFleet +
                                    ",\"board\":" + board + "}]";
        // Order matters: Core comes from rules.js, startGame is called on the game made just
        // before it, and it takes the globals defined above. The loop stops at the first script
        // that fails and returns its name with the message.
        const std::pair<std::string, std::string> scripts[] = {
            {"var SkillData = " + _skills, "skills"},
            {"var NimbData = " + ReadContent("hulls.json"), "hulls"},
            {"var BotData = " + ReadContent("bot.json"), "bot"},
            {"var botMapping = " + ReadContent("botMapping.json"), "botMap"},
            {"var Config = " + config, "config"},
            {"var PlayersData = " + players, "players"},
            {ReadContent("rules.js"), "rules.js"},
            {"var game = Core.Game();", "start"},
            {"var output = game.startGame(PlayersData, NimbData, SkillData, BotData, Config, botMapping);",
             "start"},
        };
        for (const auto& [script, name] : scripts)
            if (auto run = _js.Eval(script, name); !run)
                return name + ": " + run.error().Message;
        return "";
    }

    // Each move overwrites the same global output before logging it, so an answer does not show an
    // earlier move's commands. If the call throws, Log is not reached and Logged fails the test.
    Answer Move(const std::string& call) { return Logged("output = " + call + "; Log(output);"); }

    Json Status() {
        auto status = _js.Eval("game.status()", "status");
        EXPECT_TRUE(status);
        return status ? Json::parse(*status) : Json();
    }

private:
    // Clearing first makes the count of 1 mean that this very script logged once; with none or
    // several there is no single answer to read, so the result is empty.
    Answer Logged(const std::string& script) {
        _logged.clear();
        auto run = _js.Eval(script, "move");
        EXPECT_TRUE(run) << run.error().Message;
        EXPECT_EQ(_logged.size(), 1u);
        if (_logged.size() != 1)
            return {};
        Json commands = Json::parse(_logged[0], nullptr, false);
        EXPECT_TRUE(commands.is_array()) << _logged[0];
        Answer answer;
        for (const auto& c : commands) {
            // The payload is JSON text inside JSON, so the outer parse yields cmdData as a string
            // and a second parse turns it into Data.
            const std::string data = c.at("cmdData").get<std::string>();
            // The bridge strips every backslash, so the data must need none.
            EXPECT_EQ(data.find('\\'), std::string::npos) << data;
            answer.push_back({c.at("cmd").get<std::string>(), Json::parse(data)});
        }
        return answer;
    }

    Platform::JsContext _js;
    std::string _skills;
    std::vector<std::string> _logged;
};

// Keeps what a player has seen of the rival board, to choose the next legal move.
struct RivalView {
    std::vector<std::pair<int, int>> Shootable;
    int Energy = 0;
    std::set<std::string> SkillsLeft;

    // A hit or open tile can't be shot again, so it leaves Shootable. A revealed one stays,
    // because a look only shows that a nimbrel is there and the hex still has to be hit.
    void Apply(const Json& tiles) {
        for (const auto& t : tiles) {
            if (t.at("state") == "revealed")
                continue;
            std::pair<int, int> h{t["hex"]["q"].get<int>(), t["hex"]["r"].get<int>()};
            std::erase(Shootable, h);
        }
    }
};

// Whatever the move, an answer is [FIRE or SKILL, DESTROYED?, TURN] or ends with END_GAME.
void ExpectMoveShape(const Answer& answer) {
    // This ASSERT returns from the helper alone, so a caller that goes on to index the answer must
    // check HasFatalFailure itself.
    ASSERT_GE(answer.size(), 2u);
    EXPECT_TRUE(answer[0].Cmd == "FIRE" || answer[0].Cmd == "SKILL") << answer[0].Cmd;
    for (std::size_t i = 1; i + 1 < answer.size(); ++i)
        EXPECT_EQ(answer[i].Cmd, "DESTROYED");
    EXPECT_TRUE(answer.back().Cmd == "TURN" || answer.back().Cmd == "END_GAME");
    EXPECT_LE(answer.size(), 3u);
}

} // namespace

TEST(RulesScript, EveryBotProfilePlaysAWholeMatchToItsEnd) {
    const char* const profiles[] = {"base",          "noob",          "noob_skill", "dee_dee",
                                    "flower_picker", "trigger_happy", "explorer"};
    for (const char* profile : profiles) {
        SCOPED_TRACE(profile);
        RulesGame game;
        Answer start = game.Start(R"({"seed": 11, "energyStart": 1})", kPlayerFleet, kPlayerFleet, profile);
        ASSERT_FALSE(start.empty());
        RivalView view;
        for (const auto& t : start[1].Data["board"]["array"])
            view.Shootable.push_back({t["hex"]["q"].get<int>(), t["hex"]["r"].get<int>()});
        view.Energy = start.back().Data["energy"];
        // Two of the fleet's three skills are tried. The set is sorted, so skill-common is used
        // until the rules refuse it and then skill-line-sight.
        view.SkillsLeft = {"skill-common", "skill-line-sight"};
        std::set<std::string> botCommands;
        int moves = 0;
        int winner = -1;
        int next = 0;
        while (winner < 0 && moves++ < 300) {
            Answer answer;
            if (next == 0) {
                // Our side: a skill when it is affordable, else the next unknown tile.
                const auto [q, r] = view.Shootable.front();
                // A refusal drops the skill for good and, because it changes nothing and leaves
                // the turn here, the same turn falls back to a shot at the same hex.
                if (view.Energy >= 2 && !view.SkillsLeft.empty()) {
                    answer = game.Move(Skill(0, *view.SkillsLeft.begin(), q, r, 0));
                    if (!answer.empty() && answer[0].Cmd == "ERROR")
                        view.SkillsLeft.erase(view.SkillsLeft.begin());
                }
                if (answer.empty() || answer[0].Cmd == "ERROR")
                    answer = game.Move(Fire(0, q, r));
            } else {
                answer = game.Move("game.playBot()");
                for (const auto& c : answer)
                    botCommands.insert(c.Cmd);
            }
            ExpectMoveShape(answer);
            if (answer.empty() || HasFatalFailure())
                return;
            const Command& first = answer[0];
            // Here turn is the side that moved and player is the side whose board was struck,
            // hence 1 - next. In the closing TURN, player means something else: the side to move
            // next.
            EXPECT_EQ(first.Data["turn"], next);
            EXPECT_EQ(first.Data["player"], 1 - next);
            // Just our own moves touch the rival's board, so the bot's are skipped. Modules such
            // as energy carry a plain number as value, so the name is checked before tiles is
            // read.
            if (next == 0) {
                if (first.Cmd == "FIRE")
                    view.Apply(first.Data["tiles"]);
                for (const auto& m : first.Data.value("modules", Json::array()))
                    if (m["module"] == "nHitsInArea" || m["module"] == "chainLightning")
                        view.Apply(m["value"]["tiles"]);
            }
            if (const Command* destroyed = Find(answer, "DESTROYED")) {
                EXPECT_EQ(destroyed->Data["turn"], next);
                for (const auto& n : destroyed->Data["destroyedNimbs"]) {
                    EXPECT_FALSE(n["alive"].get<bool>());
                    EXPECT_EQ(n["hits"], n["hexes"].size());
                }
            }
            if (answer.back().Cmd == "END_GAME") {
                winner = answer.back().Data["winnerId"];
                EXPECT_EQ(winner, next);
            } else {
                const Json& turn = answer.back().Data;
                next = turn["player"];
                if (next == 0)
                    view.Energy = turn["energy"];
                EXPECT_LE(turn["energy"].get<int>(), turn["energy_total"].get<int>());
            }
        }
        EXPECT_GE(winner, 0) << "no END_GAME in " << moves << " moves";
        EXPECT_TRUE(botCommands.count("FIRE"));
        const Json status = game.Status();
        EXPECT_TRUE(status["over"].get<bool>());
        EXPECT_EQ(status["winnerId"], winner);
        // After the end every move is refused.
        Answer late = game.Move(Fire(0, 3, 0));
        // A finished match answers with ERROR alone, without the retry TURN that a refused shot
        // brings while play goes on.
        ASSERT_EQ(Names(late), std::vector<std::string>{"ERROR"});
        EXPECT_EQ(late[0].Data["cmd"], "FIRE");
    }
}

TEST(RulesScript, TheSameSeedPlaysTheSameBotMatch) {
    // Just the bot's answers go into the transcript, as the player's shots are the same for either
    // seed.
    auto play = [](int seed) {
        RulesGame game;
        game.Start("{\"seed\": " + std::to_string(seed) + ", \"energyStart\": 4}", kPlayerFleet, kPlayerFleet,
                   "trigger_happy");
        std::string transcript;
        // The player misses far away each turn; the bot plays out its turns.
        const std::pair<int, int> misses[] = {{3, -3}, {3, 0},  {0, 3}, {-3, 3},
                                              {-3, 0}, {0, -3}, {1, 2}, {-1, -2}};
        // The eight hexes are distinct and all at distance 3 from the centre, so no shot is
        // refused as a repeat. A bot that hits keeps the turn, so the inner loop plays on until
        // TURN names player 0 or the match ends.
        for (const auto& [q, r] : misses) {
            Answer answer = game.Move(Fire(0, q, r));
            while (!answer.empty() && answer.back().Cmd == "TURN" && answer.back().Data["player"] == 1) {
                answer = game.Move("game.playBot()");
                for (const auto& c : answer)
                    transcript += c.Cmd + c.Data.dump() + "\n";
            }
            if (answer.empty() || answer.back().Cmd == "END_GAME")
                break;
        }
        return transcript;
    };
    EXPECT_EQ(play(5), play(5));
    EXPECT_NE(play(5), play(6));
}

TEST(RulesScript, RefusedMoves) {
    struct Case {
        const char* Name;
        const char* Config;
        std::vector<std::string> Before;
        std::string Move;
        std::vector<std::string> Expected;
        std::string ErrorCmd;
        int TurnPlayer = -1; // the retry TURN's player, when there is one
    };
    // In this table a refused shot is answered with ERROR and a retry TURN, other refused calls
    // with ERROR alone. Set-up moves have to leave the right side to play: in the destroyed
    // nimbrel case player 0 misses at (3,0), player 1 hits (0,0) and (1,0), which destroys the
    // mini that carries skill-common, and then misses to give the turn back. In the case without
    // activations, 10 energy less three uses at 2 leaves 4, so energy is not what is lacking.
    const Case cases[] = {
        {"shot out of turn", "{}", {}, Fire(1, 0, 0), {"ERROR", "TURN"}, "FIRE", 0},
        {"shot off the board", "{}", {}, Fire(0, 9, 0), {"ERROR", "TURN"}, "FIRE", 0},
        {"shot on a hit tile", "{}", {Fire(0, 0, 0)}, Fire(0, 0, 0), {"ERROR", "TURN"}, "FIRE", 0},
        {"shot on an open tile",
         "{}",
         {Fire(0, 3, 0), Fire(1, 3, 0)},
         Fire(0, 3, 0),
         {"ERROR", "TURN"},
         "FIRE",
         0},
        {"shot without a hex", "{}", {}, "game.fire(0, null)", {"ERROR", "TURN"}, "FIRE", 0},
        {"skill without energy", "{}", {}, Skill(0, "skill-common", 0, 0, 0), {"ERROR"}, "SKILL"},
        {"skill out of turn",
         R"({"energyStart": 9})",
         {},
         Skill(1, "skill-common", 0, 0, 0),
         {"ERROR"},
         "SKILL"},
        {"skill the player lacks",
         R"({"energyStart": 9})",
         {},
         Skill(0, "skill-nope", 0, 0, 0),
         {"ERROR"},
         "SKILL"},
        {"skill without activations",
         R"({"energyStart": 9})",
         {Skill(0, "skill-common", 3, 0, 0), Skill(0, "skill-common", 0, 3, 0),
          Skill(0, "skill-common", -3, 3, 0)},
         Skill(0, "skill-common", 0, -3, 0),
         {"ERROR"},
         "SKILL"},
        {"skill area off the board",
         R"({"energyStart": 9})",
         {},
         Skill(0, "skill-common", 9, 9, 0),
         {"ERROR"},
         "SKILL"},
        {"skill rotation out of range",
         R"({"energyStart": 9})",
         {},
         Skill(0, "skill-common", 0, 0, 6),
         {"ERROR"},
         "SKILL"},
        {"skill without an area",
         R"({"energyStart": 9})",
         {},
         "game.useSkill(0, \"skill-common\", {})",
         {"ERROR"},
         "SKILL"},
        {"skill of a destroyed nimbrel",
         "{}",
         {Fire(0, 3, 0), Fire(1, 0, 0), Fire(1, 1, 0), Fire(1, 3, 0)},
         Skill(0, "skill-common", 0, 0, 0),
         {"ERROR"},
         "SKILL"},
        {"bot out of turn", "{}", {}, "game.playBot()", {"ERROR"}, "BOT"},
        {"time-out of the other player", "{}", {}, "game.skipTurn(1)", {"ERROR"}, "TURN"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        RulesGame game;
        game.Start(c.Config, kPlayerFleet, kRivalFleet);
        for (const auto& before : c.Before) {
            Answer answer = game.Move(before);
            ASSERT_FALSE(answer.empty());
            // A refused set-up move would leave a different state and let the case pass for the
            // wrong reason.
            ASSERT_NE(answer[0].Cmd, "ERROR") << before << ": " << answer[0].Data.dump();
        }
        const Json statusBefore = game.Status();
        Answer answer = game.Move(c.Move);
        EXPECT_EQ(Names(answer), c.Expected);
        if (answer.empty())
            continue;
        EXPECT_EQ(answer[0].Data["cmd"], c.ErrorCmd);
        EXPECT_TRUE(answer[0].Data["msg"].is_string());
        if (c.TurnPlayer >= 0 && answer.size() == 2) {
            EXPECT_EQ(answer[1].Data["player"], c.TurnPlayer);
            EXPECT_EQ(answer[1].Data["type"], "retry");
            EXPECT_FALSE(answer[1].Data["changed"].get<bool>());
        }
        // A refused move changes nothing.
        EXPECT_EQ(game.Status(), statusBefore);
    }
}

TEST(RulesScript, StartAnswerOrderAndWhatItCarries) {
    RulesGame game;
    Answer start = game.Start(R"({"energyStart": 2, "turnDuration": 30})", kPlayerFleet, kRivalFleet);
    // Each side's own NIMBS comes with the other side's NIMB_FORMATIONS, so the playerId values
    // run 0, 1, 1, 0, and the first TURN closes the list.
    ASSERT_EQ(Names(start),
              (std::vector<std::string>{"NIMBS", "NIMB_FORMATIONS", "NIMBS", "NIMB_FORMATIONS", "TURN"}));
    // What the bridge keeps: the player's own fleet, the bot's formations, then the first TURN.
    EXPECT_EQ(start[0].Data["playerId"], 0);
    EXPECT_EQ(start[1].Data["playerId"], 1);
    EXPECT_EQ(start[2].Data["playerId"], 1);
    EXPECT_EQ(start[3].Data["playerId"], 0);

    const Json& nimbs = start[0].Data;
    ASSERT_EQ(nimbs["board"]["array"].size(), 37u);
    EXPECT_EQ(nimbs["board"]["array"][0], Json::parse(R"({"hex":{"q":0,"r":0,"s":0},"state":"closed"})"));
    ASSERT_EQ(nimbs["nimbs"].size(), 3u);
    // Direction 5 keeps q and adds 1 to r at each step, so the line from (-2,0) covers (-2,1) and
    // (-2,2).
    EXPECT_EQ(nimbs["nimbs"][1]["hexes"],
              Json::parse(R"([{"q":-2,"r":0,"s":2},{"q":-2,"r":1,"s":1},{"q":-2,"r":2,"s":0}])"));
    std::set<std::string> uids;
    for (const auto& n : nimbs["nimbs"]) {
        uids.insert(n["uid"].get<std::string>());
        EXPECT_EQ(n["hex"], n["hexes"][0]);
        EXPECT_TRUE(n["alive"].get<bool>());
    }
    EXPECT_EQ(uids.size(), 3u);
    // Skill instances are keyed like the skills, so the battle finds them in GAME_DATA.
    ASSERT_EQ(nimbs["skills"].size(), 3u);
    EXPECT_EQ(nimbs["skills"][0], Json::parse(R"({"id":"skill-common","skillId":"skill-common","nimbId":")" +
                                              nimbs["nimbs"][0]["uid"].get<std::string>() +
                                              R"(","active":true,"modules":[{"module":"energy","value":2},)"
                                              R"({"module":"activations","value":3}]})"));

    // Formations tell the opponent the size and type of each nimbrel but no hex. Comparing the
    // whole value, not single fields, catches a position that slips in.
    const Json& formations = start[1].Data;
    EXPECT_EQ(formations["formations"], Json::parse(R"([{"uid":"n1-0","type":"2line","hexes":2},)"
                                                    R"({"uid":"n1-1","type":"3line","hexes":3}])"));
    EXPECT_EQ(formations["skills"][1],
              Json::parse(R"({"id":"skill-sharksaw","skillId":"skill-sharksaw","nimbId":"n1-1"})"));
    EXPECT_EQ(start[4].Data,
              Json::parse(
                  R"({"player":0,"energy":3,"energy_total":10,"changed":true,"type":"new","duration":30})"));
}

TEST(RulesScript, AFleetOffTheBoardOrOverlappingIsPlacedAgain) {
    RulesGame game;
    const std::string clash = R"([{"hullId":"hull-line","hex":{"q":0,"r":0,"s":0},"direction":0},)"
                              R"({"hullId":"hull-line","hex":{"q":1,"r":0,"s":-1},"direction":0},)"
                              R"({"hullId":"hull-mini","hex":{"q":9,"r":0,"s":-9},"direction":0}])";
    // On the board of 19 hexes, radius 2, the first line fits on (0,0), (1,0) and (2,0). The
    // second would share (1,0) with it and the mini at (9,0) lies outside, so those two have to
    // move.
    Answer start = game.Start("{}", clash, kRivalFleet, "base", "19");
    ASSERT_FALSE(start.empty());
    std::set<std::pair<int, int>> board;
    for (const auto& t : start[0].Data["board"]["array"])
        board.insert({t["hex"]["q"].get<int>(), t["hex"]["r"].get<int>()});
    std::set<std::pair<int, int>> taken;
    for (const auto& n : start[0].Data["nimbs"]) {
        for (const auto& h : n["hexes"]) {
            std::pair<int, int> cell{h["q"].get<int>(), h["r"].get<int>()};
            EXPECT_TRUE(board.count(cell));
            EXPECT_TRUE(taken.insert(cell).second);
        }
    }
    // Two lines of 3 and a mini of 2 make 8, so no nimbrel was dropped; the one that fitted keeps
    // its place.
    EXPECT_EQ(taken.size(), 8u);
    EXPECT_EQ(start[0].Data["nimbs"][0]["hexes"][2], Json::parse(R"({"q":2,"r":0,"s":-2})"));
}

// A skill instance id is its skill id: a second balloon of one skill would be a button that
// cannot exist, so the fleet is refused rather than its balloon silently dropped.
TEST(RulesScript, AFleetWithTwoBalloonsOfOneSkillIsRefused) {
    RulesGame game;
    const std::string twice =
        R"([{"hullId":"hull-mini","balloonId":"skill-common","hex":{"q":0,"r":0,"s":0},"direction":0},)"
        R"({"hullId":"hull-line","balloonId":"skill-common","hex":{"q":-2,"r":0,"s":2},"direction":5}])";
    const std::string failure = game.TryStart("{}", twice, kRivalFleet);
    EXPECT_NE(failure.find("carry skill-common"), std::string::npos) << failure;
}

// Each case plays moves from a fresh game against kRivalFleet and checks the last answer.
TEST(RulesScript, MoveAnswersInOrder) {
    // A chain skill for the chain rule: one strike in a single-hex area, then along neighbours.
    Json skills = Json::parse(ReadContent("skills.json"));
    // The changed skill costs 1, has a single offset list and so only rotation 0, and may strike
    // up to 3 hexes.
    skills["skill-common"]["modules"] = Json::parse(R"([{"module":"energy","value":{"number":1}},
        {"module":"selectArea","area":true,"value":{"offsets":[[{"q":0,"r":0,"s":0}]]}},
        {"module":"chainLightning","value":{"number":3,"type":"hit","missEndsTurn":true}}])");
    // A TurnPlayer of -1 marks a case that must end the match with player 0 as winner, and then
    // TurnType is not looked at.
    struct Case {
        const char* Name;
        std::vector<std::string> Moves;
        std::vector<std::string> Expected;
        int TurnPlayer = -1;
        std::string TurnType;
        std::string Skills;             // empty: the shipped skills
        std::vector<std::string> Tiles; // "q,r=state" of the first command's tiles, in order
        bool Exact = true;              // false: random picks, so only these tiles must be among them
    };
    // Each hit keeps the turn, which is what lets one side shoot five times in a row at (0,0),
    // (1,0), (-2,0), (-2,1) and (-2,2), the whole rival fleet. The chain case starts at (-2,0) and
    // its 3 strikes just cover the line and destroy it; from the empty (3,-3) the chain opens that
    // one tile and the turn passes.
    const Case cases[] = {
        {"a miss passes the turn", {Fire(0, 3, 0)}, {"FIRE", "TURN"}, 1, "new", "", {"3,0=open"}},
        {"a hit keeps it", {Fire(0, 0, 0)}, {"FIRE", "TURN"}, 0, "extra_shot_hit", "", {"0,0=hit"}},
        {"a revealed tile can be shot",
         {Skill(0, "skill-line-sight", -2, -1, 5), Fire(0, -2, 1)},
         {"FIRE", "TURN"},
         0,
         "extra_shot_hit",
         "",
         {"-2,1=hit"}},
        {"the last hex of a nimbrel destroys it",
         {Fire(0, 0, 0), Fire(0, 1, 0)},
         {"FIRE", "DESTROYED", "TURN"},
         0,
         "extra_shot_hit",
         "",
         {"1,0=hit"}},
        {"the last nimbrel ends the match",
         {Fire(0, 0, 0), Fire(0, 1, 0), Fire(0, -2, 0), Fire(0, -2, 1), Fire(0, -2, 2)},
         {"FIRE", "DESTROYED", "END_GAME"},
         -1,
         "",
         "",
         {"-2,2=hit"}},
        {"the bot's scripted shot",
         {Fire(0, 3, 0), Fire(1, -1, 0)},
         {"FIRE", "TURN"},
         0,
         "new",
         "",
         {"-1,0=open"}},
        {"a skill that hits keeps the turn",
         {Skill(0, "skill-common", -2, 1, 0)},
         {"SKILL", "TURN"},
         0,
         "extra_skill_hit",
         "",
         {"-2,1=hit"},
         false},
        {"a skill that destroys",
         {Fire(0, 0, 0), Skill(0, "skill-common", 1, 0, 3)},
         {"SKILL", "DESTROYED", "TURN"},
         0,
         "extra_skill_hit",
         "",
         {"1,0=hit", "0,1=open"}},
        {"an exploring skill keeps the turn",
         {Skill(0, "skill-line-sight", -2, -1, 5)},
         {"SKILL", "TURN"},
         0,
         "extra_exploration",
         "",
         {"-2,-1=open", "-2,0=revealed", "-2,1=revealed", "-2,2=revealed", "-2,3=open"}},
        {"a saw that misses passes the turn",
         {Skill(0, "skill-sharksaw", 3, -3, 5)},
         {"SKILL", "TURN"},
         1,
         "new",
         "",
         {"3,-3=open", "3,-2=open", "3,-1=open", "3,0=open"}},
        {"a chain follows the hull",
         {Skill(0, "skill-common", -2, 0, 0)},
         {"SKILL", "DESTROYED", "TURN"},
         0,
         "extra_skill_hit",
         skills.dump(),
         {"-2,0=hit", "-2,1=hit", "-2,2=hit"}},
        {"a chain that starts on nothing stops there",
         {Skill(0, "skill-common", 3, -3, 0)},
         {"SKILL", "TURN"},
         1,
         "new",
         skills.dump(),
         {"3,-3=open"}},
        {"a time-out passes the turn", {"game.skipTurn(0)"}, {"TURN"}, 1, "new", "", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        // Either branch builds the object straight into game, without a move, so the this pointer
        // captured by Log stays valid.
        RulesGame game = c.Skills.empty() ? RulesGame() : RulesGame(c.Skills);
        game.Start(R"({"energyStart": 9})", kPlayerFleet, kRivalFleet);
        Answer answer;
        for (const auto& move : c.Moves)
            answer = game.Move(move);
        ASSERT_EQ(Names(answer), c.Expected);
        if (c.TurnPlayer >= 0) {
            EXPECT_EQ(answer.back().Data["player"], c.TurnPlayer);
            EXPECT_EQ(answer.back().Data["type"], c.TurnType);
        } else {
            EXPECT_EQ(answer.back().Data, Json::parse(R"({"winnerId":0})"));
        }
        if (c.Tiles.empty())
            continue;
        Json tiles = answer[0].Cmd == "FIRE" ? answer[0].Data["tiles"]
                                             : answer[0].Data["modules"][0]["value"]["tiles"];
        std::vector<std::string> seen;
        for (const auto& t : tiles)
            seen.push_back(std::to_string(t["hex"]["q"].get<int>()) + "," +
                           std::to_string(t["hex"]["r"].get<int>()) + "=" + t["state"].get<std::string>());
        if (c.Exact) {
            EXPECT_EQ(seen, c.Tiles);
        } else {
            for (const auto& tile : c.Tiles)
                EXPECT_NE(std::find(seen.begin(), seen.end(), tile), seen.end()) << tile;
        }
    }
}

TEST(RulesScript, SkillAnswersCarryTheStrikesTheNewEnergyAndTheAmmoLeft) {
    RulesGame game;
    game.Start(R"({"energyStart": 9})", kPlayerFleet, kRivalFleet);
    Answer answer = game.Move(Skill(0, "skill-sharksaw", -2, 0, 5));
    ASSERT_EQ(Names(answer), (std::vector<std::string>{"SKILL", "DESTROYED", "TURN"}));
    const Json& skill = answer[0].Data;
    EXPECT_EQ(skill["id"], "skill-sharksaw");
    EXPECT_EQ(skill["skillId"], "skill-sharksaw");
    ASSERT_EQ(skill["modules"].size(), 3u);
    EXPECT_EQ(skill["modules"][0]["module"], "nHitsInArea");
    // A saw that covers its whole line strikes it end to end.
    EXPECT_EQ(
        skill["modules"][0]["value"]["hexes"],
        Json::parse(
            R"([{"q":-2,"r":0,"s":2},{"q":-2,"r":1,"s":1},{"q":-2,"r":2,"s":0},{"q":-2,"r":3,"s":-1}])"));
    // Energy here is the amount after the cost and before any reward: 10 - 3 = 7. The point for
    // the destroyed line appears first in DESTROYED, as 8.
    EXPECT_EQ(skill["modules"][1], Json::parse(R"({"module":"energy","value":7})"));
    EXPECT_EQ(skill["modules"][2], Json::parse(R"({"module":"activations","value":1})"));
    // Ten is the cap: 9 + 1 at the start, minus 3, plus 1 for the destroyed line.
    EXPECT_EQ(answer[1].Data["energy"], 8);
    // The list names the skill of the rival's destroyed line. The player's own skill has the same
    // id and still has 1 activation.
    EXPECT_EQ(answer[1].Data["deactivatedSkills"], Json::parse(R"(["skill-sharksaw"])"));
    EXPECT_EQ(answer[2].Data["energy"], 8);

    // The filter's hiddenNimb leaves the revealed tiles of an earlier look out of a second look.
    Answer look = game.Move(Skill(0, "skill-line-sight", 0, -1, 5));
    ASSERT_EQ(Names(look), (std::vector<std::string>{"SKILL", "TURN"}));
    EXPECT_EQ(look.back().Data["type"], "extra_exploration");
    // The second look crosses the first at (0,0), a hex of the rival's mini that is already
    // revealed. It is still player 0's turn because exploring keeps it.
    Answer again = game.Move(Skill(0, "skill-line-sight", 1, -1, 4));
    ASSERT_EQ(Names(again), (std::vector<std::string>{"SKILL", "TURN"}));
    EXPECT_EQ(again[0].Data["modules"][0]["value"]["hexes"].size(), 3u);
    for (const auto& t : again[0].Data["modules"][0]["value"]["tiles"])
        EXPECT_NE(t["hex"], Json::parse(R"({"q":0,"r":0,"s":0})"));
}
