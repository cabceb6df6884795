/*
 * Runs the backend and the match server as child processes and plays against them through the
 * client's own socket manager. SetUp starts the backend first, because the match server is given
 * its port. Connect records incoming events in seen and passes game commands to onCommand, which
 * is where a test makes its moves. RunUntil drains the queue that the socket manager is given, so
 * a test has to wait through it to see progress. Logging in again over HTTP shows what the backend
 * has kept of a match.
 */
#include "engine/MainThreadQueue.h"
#include "platform/ChildProcess.h"
#include "platform/SocketManager.h"

#include <gtest/gtest.h>
#include <httplib.h>
#include <nlohmann/json.hpp>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <unistd.h>
#include <vector>

using Json = nlohmann::json;
using namespace std::chrono_literals;

namespace {

// A local server run as a child process until destroyed; it prints "LISTENING <port>" first.
class Child {
public:
    // A constructor cannot report through ASSERT, so a failed start leaves _child empty and port()
    // at 0, which SetUp checks. The argument list must hold at least the executable.
    explicit Child(std::vector<std::string> argv) {
        Platform::ChildProcess::Options options;
        options.Executable = argv.front();
        options.Arguments.assign(argv.begin() + 1, argv.end());
        auto started = Platform::ChildProcess::StartListening(options);
        if (started)
            _child = std::move(started.value());
    }
    int port() const { return _child ? _child->port() : 0; }

private:
    std::unique_ptr<Platform::ChildProcess> _child;
};

// One event as it arrived; the position in the list gives the order.
struct Seen {
    std::string Event;
    Platform::SocketArguments Arguments;
};

// The backend and the match server on free ports, over a data folder of the test's own.
class MatchServerTest : public testing::Test {
protected:
    void SetUp() override {
        // mkdtemp writes the final name over the X's, so this has to be a writable array and not a
        // pointer to a literal.
        char pattern[] = "/tmp/nimbrel-match-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        _folder = pattern;
        const std::string keyFile = (_folder / "secret-key").string();
        // The stream is a temporary that closes at the end of the statement, so the key is on disk
        // before its permissions are changed and both servers are pointed at it.
        std::ofstream(keyFile) << "match-test-secret\n";
        // The backend refuses a key file that others may read.
        std::filesystem::permissions(keyFile, std::filesystem::perms::owner_read |
                                                  std::filesystem::perms::owner_write);
        // Port 0 asks the system for a free port, which the child then reports; parallel runs do
        // not collide.
        _backend = std::make_unique<Child>(std::vector<std::string>{
            NIMBREL_BACKEND_EXECUTABLE, "--host", "127.0.0.1", "--port", "0", "--data",
            (_folder / "data").string(), "--content", std::string(NIMBREL_SOURCE_DIR) + "/content/backend",
            "--secret-key-file", keyFile});
        ASSERT_NE(_backend->port(), 0) << "the backend did not start";
        _api = std::make_unique<httplib::Client>("127.0.0.1", _backend->port());
        _api->set_read_timeout(10);
        // Both servers read the same key file. The short wait for an opponent brings the bot in
        // quickly. turnSeconds is read here, so a change to it has to be made before SetUp runs.
        _match = std::make_unique<Child>(std::vector<std::string>{
            "node", std::string(NIMBREL_SOURCE_DIR) + "/peers/match/server.js", "--port", "0", "--backend",
            "http://127.0.0.1:" + std::to_string(_backend->port()), "--secret-key-file", keyFile,
            "--bot-wait-seconds", "0.2", "--turn-seconds", turnSeconds, "--seed", "5",
            "--exit-on-stdin-close"});
        ASSERT_NE(_match->port(), 0) << "the match server did not start (is scripts/setup run?)";
    }
    void TearDown() override {
        // The order matters. The socket manager was given _queue, which is declared after it and
        // would otherwise be destroyed first. The match server goes before the backend it talks
        // to, and the folder last, once no child uses it.
        _manager.reset();
        _match.reset();
        _backend.reset();
        std::filesystem::remove_all(_folder);
    }

    // An empty ticket sends no authorization header, as the login needs. A failed request is
    // recorded as a test failure and returns null; a body that is not JSON returns a discarded
    // value instead of throwing.
    Json Client(const std::string& operation, const Json& body, const std::string& ticket) {
        httplib::Headers headers;
        if (!ticket.empty())
            headers.emplace("X-Authorization", ticket);
        auto result = _api->Post(("/Client/" + operation).c_str(), headers, body.dump(), "application/json");
        EXPECT_TRUE(result);
        return result ? Json::parse(result->body, nullptr, false) : Json();
    }

    struct Player {
        std::string Ticket;
        std::string Id;
        int Gold = 0;
        int Trophies = 0;
    };
    // Creates the account on first use and finds the same one again for the same device. Gold or
    // trophies missing from the answer count as 0.
    Player Login(const std::string& device) {
        Json params = {{"GetUserVirtualCurrency", true}, {"GetPlayerStatistics", true}};
        Json login = Client("LoginWithAndroidDeviceID",
                            {{"TitleId", "NIMBREL"},
                             {"AndroidDeviceId", device},
                             {"CreateAccount", true},
                             {"InfoRequestParameters", params}},
                            "");
        Player player{login["data"].value("SessionTicket", ""), login["data"].value("PlayFabId", "")};
        const Json& info = login["data"]["InfoResultPayload"];
        player.Gold = info["UserVirtualCurrency"].value("GO", 0);
        for (const auto& s : info["PlayerStatistics"])
            if (s["StatisticName"] == "Trophies")
                player.Trophies = s["Value"];
        return player;
    }
    // The second login is what makes the figures usable as a starting point: the first was
    // answered before BootstrapPlayer ran, so its gold and trophies may be out of date.
    Player NewPlayer(const std::string& device) {
        Player player = Login(device);
        Json boot = Client("ExecuteCloudScript", {{"FunctionName", "BootstrapPlayer"}}, player.Ticket);
        EXPECT_EQ(boot["data"]["FunctionResult"]["Success"], true) << boot.dump();
        return Login(device);
    }

    // Replaces any earlier connection. Handlers are registered before Open, so the first events
    // are caught too.
    void Connect(const std::string& ticket, const std::string& titleId = "NIMBREL") {
        Platform::SocketOptions options;
        options.Query = {{"sessionTicket", ticket}, {"titleId", titleId}};
        _manager = std::make_unique<Platform::SocketManager>(
            "http://127.0.0.1:" + std::to_string(_match->port()) + "/socket.io/", options, _queue);
        for (const char* event : {"connect", "connect_error", "disconnect", "on_join_room", "find_match",
                                  "match_start", "match_info", "game_command", "invalid_info"}) {
            // The name is copied into each handler, since the handlers outlive the loop.
            _manager->GetSocket().On(
                event, [this, name = std::string(event)](const Platform::SocketArguments& args) {
                    seen.push_back({name, args});
                    // Joining the lobby is the cue to look for a match. The later join of another
                    // room must not ask again, hence the check of the argument.
                    if (name == "on_join_room" && args.size() == 1 && args[0] == "lobby")
                        _manager->GetSocket().Emit("find_match", true);
                    // cmdData is JSON packed as text inside the JSON of the event, so it is parsed
                    // a second time. The event is already in seen when onCommand runs.
                    if (name == "game_command" && onCommand)
                        onCommand(args.at(0)["cmd"], Json::parse(args.at(0)["cmdData"].get<std::string>()));
                });
        }
        _manager->Open();
    }

    // Packs the shot the same way as incoming commands: an object whose cmdData is itself dumped
    // to text.
    void Fire(const Json& hex) {
        _manager->GetSocket().Emit("game_command",
                                   Json{{"cmd", "FIRE"}, {"cmdData", Json{{"hex", hex}}.dump()}});
    }

    // Handles what has arrived before asking done, then sleeps briefly so that waiting does not
    // keep a processor busy. A false return means the time ran out, and the steady clock keeps the
    // limit unaffected by changes to the system time.
    bool RunUntil(const std::function<bool()>& done, std::chrono::seconds timeout) {
        const auto deadline = std::chrono::steady_clock::now() + timeout;
        while (std::chrono::steady_clock::now() < deadline) {
            _queue.Drain();
            if (done())
                return true;
            std::this_thread::sleep_for(5ms);
        }
        return false;
    }

    bool SawCommand(const std::string& cmd) const {
        for (const auto& s : seen)
            if (s.Event == "game_command" && s.Arguments.at(0)["cmd"] == cmd)
                return true;
        return false;
    }

    std::vector<Seen> seen;
    std::function<void(const std::string&, const Json&)> onCommand;
    std::string turnSeconds = "30";
    std::unique_ptr<Platform::SocketManager> _manager;

private:
    std::filesystem::path _folder;
    Engine::MainThreadQueue _queue;
    std::unique_ptr<Child> _backend;
    std::unique_ptr<Child> _match;
    std::unique_ptr<httplib::Client> _api;
};

// Plays by reacting to commands: a TURN for player 0 triggers the next shot and a FIRE on board 1
// updates the local copy of the rival's tiles. next moves forward only, so no tile is shot at
// twice.
TEST_F(MatchServerTest, AWholeMatchAgainstTheBotInTheOrderTheClientNeedsWithRewardsTheBackendKeeps) {
    const Player before = NewPlayer("device-whole-match");
    std::vector<Json> rival;
    std::size_t next = 0;
    bool refused = false;
    onCommand = [&](const std::string& cmd, const Json& data) {
        if (cmd == "NIMB_FORMATIONS")
            rival = data["board"]["array"].get<std::vector<Json>>();
        if (cmd == "TURN" && data["player"] == 0) {
            // First a shot off the board, which must be refused and the turn given back.
            if (!refused) {
                refused = true;
                // The coordinates add up to 0 like those of a real hex, so it is the place and not
                // the form that is wrong.
                Fire(Json{{"q", 40}, {"r", 0}, {"s", -40}});
                return;
            }
            // A tile can be opened without being the target, as a FIRE may list several tiles;
            // those are passed over to avoid a refused shot.
            while (next < rival.size() && rival[next]["state"] != "closed")
                ++next;
            if (next < rival.size())
                Fire(rival[next++]["hex"]);
        }
        // player names the board that was hit, so 1 means the rival's, and just that copy is
        // updated.
        if (cmd == "FIRE" && data["player"] == 1)
            for (const auto& t : data["tiles"])
                for (auto& r : rival)
                    if (r["hex"]["q"] == t["hex"]["q"] && r["hex"]["r"] == t["hex"]["r"])
                        r["state"] = t["state"];
    };
    Connect(before.Ticket);
    ASSERT_TRUE(RunUntil([&] { return SawCommand("END_GAME_REWARDS"); }, 150s)) << "no end of the match";

    // The connection and matchmaking events, then the match.
    std::vector<std::string> events;
    for (const auto& s : seen)
        if (s.Event != "game_command")
            events.push_back(s.Event);
    // The second on_join_room comes once an opponent is found. The checks below index seen itself,
    // which also holds game commands, so they rely on these six events arriving before the first
    // command.
    ASSERT_EQ(events, (std::vector<std::string>{"connect", "on_join_room", "find_match", "on_join_room",
                                                "match_start", "match_info"}));
    EXPECT_EQ(seen[1].Arguments, Platform::SocketArguments{"lobby"});
    EXPECT_TRUE(seen[2].Arguments.at(0).is_number());
    ASSERT_TRUE(seen[5].Arguments.at(0).is_string());
    const Json info = Json::parse(seen[5].Arguments.at(0).get<std::string>());
    EXPECT_EQ(info["profile"], before.Id);
    ASSERT_EQ(info["players"].size(), 2u);
    EXPECT_EQ(info["players"][0]["id"], before.Id);
    EXPECT_EQ(info["players"][1]["id"], "BOT");

    std::vector<std::pair<std::string, Json>> commands;
    for (const auto& s : seen) {
        if (s.Event != "game_command")
            continue;
        ASSERT_TRUE(s.Arguments.at(0)["cmdData"].is_string());
        commands.push_back(
            {s.Arguments[0]["cmd"], Json::parse(s.Arguments[0]["cmdData"].get<std::string>())});
    }
    // Guards the fixed indexes 0 to 5 used below.
    ASSERT_GE(commands.size(), 6u);
    EXPECT_EQ(commands[0].first, "GAME_DATA");
    EXPECT_TRUE(commands[0].second["Skills"].contains("skill-common"));
    EXPECT_EQ(commands[1].first, "NIMBS");
    EXPECT_EQ(commands[1].second["playerId"], 0);
    EXPECT_EQ(commands[1].second["nimbs"].size(), 2u); // the bootstrapped deck
    EXPECT_EQ(commands[2].first, "NIMB_FORMATIONS");
    EXPECT_EQ(commands[2].second["playerId"], 1);
    EXPECT_EQ(commands[3].first, "TURN");
    EXPECT_EQ(commands[3].second["type"], "new");
    // The off-board shot costs nothing: an ERROR naming FIRE, then a TURN of type retry in place
    // of new.
    EXPECT_EQ(commands[4].first, "ERROR");
    EXPECT_EQ(commands[4].second["cmd"], "FIRE");
    EXPECT_EQ(commands[5].first, "TURN");
    EXPECT_EQ(commands[5].second["type"], "retry");
    // Per move: FIRE or SKILL, DESTROYED if any, then TURN; END_GAME_REWARDS last.
    std::size_t nimbs = 0;
    for (std::size_t i = 6; i < commands.size(); ++i) {
        const std::string& cmd = commands[i].first;
        // Adds 1 for a board sent after the opening; the total must stay 0.
        nimbs += cmd == "NIMBS" || cmd == "NIMB_FORMATIONS";
        if (cmd == "FIRE" || cmd == "SKILL") {
            ASSERT_LT(i + 1, commands.size());
            // Skips any number of DESTROYED commands after the move. For FIRE, DESTROYED, TURN at
            // 6, 7 and 8, j stops at 8; the assertions around the loop fail if the list ends
            // before a closing command.
            std::size_t j = i + 1;
            while (j < commands.size() && commands[j].first == "DESTROYED")
                ++j;
            ASSERT_LT(j, commands.size());
            EXPECT_TRUE(commands[j].first == "TURN" || commands[j].first == "END_GAME_REWARDS")
                << commands[j].first;
        }
    }
    EXPECT_EQ(nimbs, 0u);
    const Json& end = commands.back().second;
    EXPECT_EQ(commands.back().first, "END_GAME_REWARDS");
    EXPECT_EQ(end["matchInfo"], info);
    const bool won = end["winnerId"] == 0;
    const Json& rewards = end["rewards"];

    // The next login agrees with what the results screen shows.
    const Player after = Login("device-whole-match");
    EXPECT_EQ(rewards["goldTotal"], after.Gold);
    EXPECT_EQ(after.Gold, before.Gold + rewards["goldDelta"].get<int>());
    EXPECT_EQ(rewards["trophiesTotal"], after.Trophies);
    // The delta is the one applied: a loss at 0 trophies takes none away.
    EXPECT_EQ(after.Trophies, before.Trophies + rewards["trophiesDelta"].get<int>());
    // A win pays 50 gold and a loss 10; either result is accepted, since the bot may win.
    EXPECT_EQ(rewards["goldDelta"], won ? 50 : 10);
}

// A ticket nobody issued and a good ticket with an empty title must end alike: connect_error as
// the first event, with the same text, so the client cannot tell which part was wrong.
TEST_F(MatchServerTest, ABadTicketOrTitleIsRefusedAtConnection) {
    const Player player = NewPlayer("device-refused");
    struct Case {
        const char* Name;
        std::string Ticket;
        std::string Title;
    };
    const Case cases[] = {{"unknown ticket", "not-a-ticket", "NIMBREL"}, {"no title", player.Ticket, ""}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        seen.clear();
        Connect(c.Ticket, c.Title);
        ASSERT_TRUE(RunUntil([&] { return !seen.empty(); }, 15s));
        EXPECT_EQ(seen[0].Event, "connect_error");
        EXPECT_EQ(seen[0].Arguments, Platform::SocketArguments{"invalid session"});
    }
}

class MatchServerTimeoutTest : public MatchServerTest {
protected:
    void SetUp() override {
        // Set before the base SetUp, which passes it to the match server's command line.
        turnSeconds = "1";
        MatchServerTest::SetUp();
    }
};

TEST_F(MatchServerTimeoutTest, AnIdleTurnPassesAndAPlayerWhoLeavesLosesTheMatch) {
    const Player before = NewPlayer("device-idle");
    std::vector<Json> turns;
    std::vector<Json> rival;
    bool fired = false;
    onCommand = [&](const std::string& cmd, const Json& data) {
        if (cmd == "NIMB_FORMATIONS")
            rival = data["board"]["array"].get<std::vector<Json>>();
        if (cmd == "TURN")
            turns.push_back(data);
        // A shot names the board it hit: ours lands on the bot's.
        if (cmd == "FIRE" && data["player"] == 1)
            fired = true;
    };
    Connect(before.Ticket);
    // Nobody shoots: the server passes the turn to the bot itself.
    ASSERT_TRUE(RunUntil([&] { return turns.size() >= 2; }, 20s));
    EXPECT_EQ(turns[0]["player"], 0);
    // The announced duration equals the one second set for this fixture.
    EXPECT_EQ(turns[0]["duration"], 1);
    EXPECT_EQ(turns[1]["player"], 1);
    EXPECT_EQ(turns[1]["type"], "new");

    // Once both sides have moved, leaving is a lost match: the backend gets the loss. (A match
    // left before that pays nothing; the match server's own tests play that.)
    ASSERT_TRUE(RunUntil([&] { return turns.back()["player"] == 0; }, 20s));
    ASSERT_FALSE(rival.empty());
    // Sent as soon as the turn is back, because it lasts just a second.
    Fire(rival.front()["hex"]);
    ASSERT_TRUE(RunUntil([&] { return fired; }, 10s));
    // Closed after the shot has been confirmed, so that both sides have moved by then.
    _manager->Close();
    Player after = before;
    const auto deadline = std::chrono::steady_clock::now() + 15s;
    // The loss is booked in another process after the connection closes, so the account is polled.
    // The loop ends when the gold changes or after 15 seconds, and the check below then fails if
    // nothing was paid.
    while (after.Gold == before.Gold && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(100ms);
        after = Login("device-idle");
    }
    // A player who leaves gets the same 10 gold as one who plays on and loses.
    EXPECT_EQ(after.Gold, before.Gold + 10);
}

} // namespace
