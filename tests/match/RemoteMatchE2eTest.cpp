// A whole online match: the game's Server and RemoteServer against the local match server, its
// load balancer and the backend service, each a real process on 127.0.0.1.
#include "match/RemoteServer.h"
#include "match/Server.h"
#include "platform/backend/BackendClient.h"
#include "tests/support/BackendServiceProcess.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/RemotePeers.h"
#include "tests/support/TickUntil.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <thread>

#ifdef NIMBREL_BACKEND_EXECUTABLE

using namespace NimbrelServer;
using namespace NimbrelServer::CommandData;
using namespace NimbrelServer::CommandData::Incoming;
using namespace Platform::Backend;
using namespace std::chrono_literals;

namespace {

// Starts the backend for each test and offers blocking calls over its callback client, so a test
// body can read as a plain sequence of steps.
class RemoteMatchE2e : public EngineFixture {
protected:
    void SetUp() override {
        // The backend and the match server share the key of the backend's /Server calls; both
        // read it from the environment they inherit, so it never appears on a command line.
        secretKey = RemoteTests::RandomHex(32);
        ::setenv("NIMBREL_BACKEND_SECRET_KEY", secretKey.c_str(), 1);
        service =
            std::make_unique<BackendServiceProcess>(NIMBREL_BACKEND_EXECUTABLE, NIMBREL_BACKEND_CONTENT);
        ASSERT_TRUE(service->running()) << service->errorOutput();
        // Built only once the service runs, since its address is known from then on. Answers are
        // delivered through the main thread, which is why the waits below have to keep ticking the
        // runtime.
        backend = std::make_unique<BackendClient>(runtime->mainThread(),
                                                  BackendSettings{service->url(), "nimbrel", 5000ms, ""});
    }

    bool PumpUntil(const std::function<bool()>& done, std::chrono::milliseconds limit) {
        return TickUntil(*runtime, done, limit);
    }

    // Makes one asynchronous backend call look synchronous: it starts the call, ticks until either
    // callback has fired, and returns the result. A service error or a wait of more than 10
    // seconds fails the test and gives an empty optional, so callers check it before use.
    template <class R>
    std::optional<R>
    Await(const std::function<void(BackendClient::ResultCallback<R>, BackendClient::ErrorCallback)>& start) {
        std::optional<R> result;
        bool answered = false;
        start(
            [&](const R& r) {
                result = r;
                answered = true;
            },
            [&](const ServiceError& e) {
                ADD_FAILURE() << e.GenerateErrorReport();
                // An error counts as an answer too; otherwise the wait would run to its full limit
                // after the failure is already known.
                answered = true;
            });
        EXPECT_TRUE(PumpUntil([&] { return answered; }, 10s));
        return result;
    }

    // Signs in with the device id and creates the account if there is none, so the first call with
    // an id reports NewlyCreated and later ones do not.
    std::optional<LoginResult> Login(const std::string& deviceId) {
        LoginWithAndroidDeviceIDRequest request;
        request.AndroidDeviceId = deviceId;
        request.OS = "Android 14";
        request.AndroidDevice = "Pixel 8";
        request.CreateAccount = true;
        GetPlayerCombinedInfoRequestParams info;
        // Both parts must be asked for, because Gold and Statistic read them from the payload of
        // this login.
        info.GetUserVirtualCurrency = info.GetPlayerStatistics = true;
        request.InfoRequestParameters = info;
        return Await<LoginResult>([&](auto onResult, auto onError) {
            backend->LoginWithAndroidDeviceID(request, onResult, onError);
        });
    }

    // Needs a login that carries the info payload. A statistic the player does not have yet counts
    // as 0, the same as one whose value is 0.
    static int Statistic(const LoginResult& login, const std::string& name) {
        for (const auto& s :
             login.InfoResultPayload->PlayerStatistics.value_or(std::vector<StatisticValue>{}))
            if (s.StatisticName == name)
                return s.Value;
        return 0;
    }
    static int Gold(const LoginResult& login) {
        const auto& currencies = login.InfoResultPayload->UserVirtualCurrency;
        // A missing currency list and a list without "GO" both count as no gold.
        return currencies && currencies->contains("GO") ? currencies->at("GO") : 0;
    }

    std::string secretKey;
    // Declared before the client, so it is destroyed after it: the client never outlives the
    // process it talks to.
    std::unique_ptr<BackendServiceProcess> service;
    std::unique_ptr<BackendClient> backend;
};

} // namespace

// Follows one player from the first sign-in to the rewards of a finished match, then signs in
// again to check that the totals shown at the end are the ones the backend stored.
TEST_F(RemoteMatchE2e, ANewPlayerPlaysAWholeMatchAndFindsTheRewardsAtTheNextLogin) {
    // ---- a new device signs in and gets its starting fleet
    const std::string device = "e2e-match-" + RemoteTests::RandomHex(8);
    auto created = Login(device);
    ASSERT_TRUE(created);
    // Relies on the random part of the device id: a known id would bring back an old account with
    // totals of its own.
    ASSERT_TRUE(created->NewlyCreated);
    ExecuteCloudScriptRequest bootstrap;
    bootstrap.FunctionName = "BootstrapPlayer";
    auto booted = Await<ExecuteCloudScriptResult>(
        [&](auto onResult, auto onError) { backend->ExecuteCloudScript(bootstrap, onResult, onError); });
    ASSERT_TRUE(booted);
    // A second login after the bootstrap, because the totals before the match must include what
    // the bootstrap granted. Its ticket is also the one used for the match.
    auto before = Login(device);
    ASSERT_TRUE(before);

    // ---- the match server and its balancer
    const std::string secretFile = RemoteTests::WriteTempFile("backend-key", secretKey);
    // Port 0 lets the system choose a free port, read back through port(). With a bot wait of 0
    // seconds the opponent is the bot at once, which the checks on the waiting time and on
    // players[1] depend on.
    PlatformTests::NodeServer matchServer("peers/match/server.js",
                                          {"--port", "0", "--backend", service->url(), "--secret-key-file",
                                           secretFile, "--bot-wait-seconds", "0", "--turn-seconds", "30",
                                           "--seed", "11", "--title-id", "nimbrel", "--exit-on-stdin-close"});
    ASSERT_TRUE(matchServer.started()) << matchServer.failure();
    const std::string balancerKey = RemoteTests::WriteTempFile("balancer-key", RemoteTests::RandomHex(16));
    // Started after the match server, since it needs that server's actual port for the address it
    // hands out.
    PlatformTests::NodeServer balancer("peers/match/balancer.js",
                                       {"--port", "0", "--server-url",
                                        "http://127.0.0.1:" + std::to_string(matchServer.port()), "--game",
                                        "nimbrel", "--api-key-file", balancerKey});
    ASSERT_TRUE(balancer.started()) << balancer.failure();

    // ---- the game's match objects, as the intro builds them
    RemoteTests::StaticLogin login({before->SessionTicket, "nimbrel"});
    auto& object = Make("Server");
    Server& server = object.AddComponent<Server>();
    RemoteServer& remote = object.AddComponent<RemoteServer>();
    remote.playFab = &login;
    remote.Config.environment = ServerEnvironment::SANDBOX;
    std::string key;
    // Read back from the file the balancer was given, so client and balancer hold the same key.
    std::ifstream(balancerKey) >> key;
    remote.Config.loadBalancerConfig = {"http://127.0.0.1:" + std::to_string(balancer.port()) + "/",
                                        "nimbrel", key};
    // The remote back end is the only one plugged in; the second place stays empty.
    server.PlugBackEnds(&remote, nullptr);

    // ---- what the match says, and the test's moves
    std::vector<std::string> order; // every command and lobby event, in the order raised
    std::optional<MatchInfo> matchInfo;
    // Our index in the player list, -1 until the match info names it. In this match of two, the
    // rival is 1 - local.
    int local = -1;
    std::vector<Hexagon::Hex> rivalBoard;
    std::set<std::pair<int, int>> shotAt;
    std::vector<Hexagon::Hex> myShots;
    std::vector<Incoming::Fire> answersToMe;
    bool myTurn = false;
    int refused = 0;
    bool disconnected = false;
    std::vector<std::string> errors;
    std::optional<EndGameRewards> end;
    // Declared after the values the handlers capture by reference, so it is destroyed before them.
    std::vector<Engine::Connection> c;
    c.push_back(Server::OnConnect.Connect([&] { order.push_back("connect"); }));
    c.push_back(Server::OnError.Connect([&](const std::string& t) { errors.push_back(t); }));
    c.push_back(Server::OnDisconnect.Connect([&] { disconnected = true; }));
    c.push_back(Server::OnFindMatch.Connect([&](const FindMatchInfo& f) {
        order.push_back("find_match");
        EXPECT_EQ(f.time, 0.0f);
    }));
    c.push_back(Server::OnGameRoomJoined.Connect([&](const std::string& room) {
        order.push_back("room");
        // rfind with position 0 finds the text only at the very start, so this is a test for the
        // prefix.
        EXPECT_EQ(room.rfind("match-", 0), 0u) << room;
    }));
    c.push_back(Server::OnMatchInfo.Connect([&](const MatchInfo& m) {
        order.push_back("match_info");
        matchInfo = m;
        // The match info does not give our index directly, so it is found by comparing ids: with
        // profile P1 and players P1, BOT, local becomes 0 and the rival is 1.
        for (std::size_t i = 0; i < m.players.size(); ++i)
            if (m.players[i].id == m.profile)
                local = static_cast<int>(i);
        // The battle shows its controls: from here on each command runs as it comes.
        server.UnlockQueue();
    }));
    c.push_back(Server::OnGameData.Connect([&](const GameData&) { order.push_back("GAME_DATA"); }));
    c.push_back(Server::OnNimbs.Connect([&](const Nimbs& n) {
        order.push_back("NIMBS");
        EXPECT_EQ(n.playerId, local); // only our own fleet
        EXPECT_FALSE(n.nimbs.empty());
    }));
    c.push_back(Server::OnNimbFormations.Connect([&](const NimbFormations& f) {
        order.push_back("NIMB_FORMATIONS");
        EXPECT_EQ(f.playerId, 1 - local);
        // These hexes become the targets, so the test aims only at places the server itself has
        // named on the rival's board.
        for (const auto& tile : f.board)
            rivalBoard.push_back(tile.hex);
    }));
    c.push_back(Server::OnTurn.Connect([&](const Turn& t) {
        order.push_back("TURN");
        // Also goes back to false when the turn passes to the rival, so a shot is not sent out of
        // turn.
        myTurn = t.player == local;
    }));
    c.push_back(Server::OnFire.Connect([&](const Incoming::Fire& f) {
        order.push_back("FIRE");
        // "turn" tells who fired and "player" whose board was hit. Our own shots therefore carry
        // turn == local and, as checked further down, player == 1 - local.
        if (f.turn == local)
            answersToMe.push_back(f);
    }));
    c.push_back(Server::OnSkill.Connect([&](const Incoming::Skill&) { order.push_back("SKILL"); }));
    c.push_back(Server::OnDestroyed.Connect([&](const Destroyed&) { order.push_back("DESTROYED"); }));
    c.push_back(Server::OnCommandError.Connect([&](const CommandError& e) {
        order.push_back("ERROR " + e.cmd + " " + e.msg);
        ++refused;
        // Lets the test shoot again after a refusal, so the match goes on instead of waiting for
        // the time limit; the count still fails the test at the end.
        myTurn = true;
    }));
    c.push_back(Server::OnEndGame.Connect([&](const EndGameRewards& e) {
        order.push_back("END_GAME_REWARDS");
        end = e;
    }));

    server.StartMatchmaking();
    // The test plays from inside the wait: each pass first looks for a reason to stop, then fires
    // if it is our turn. Ending on a disconnect or an error as well keeps a broken match from
    // using up the whole 180 seconds.
    const bool finished = PumpUntil(
        [&] {
            if (end || disconnected || !errors.empty())
                return true;
            if (myTurn) {
                // Cleared before firing, so one TURN leads to one shot; the next waits for another
                // TURN or a refusal.
                myTurn = false;
                // Takes the first rival hex not yet shot at. insert reports false for a known
                // pair, so with (0,0) already tried and (1,0) next on the board, the loop passes
                // the first and fires at the second.
                for (const auto& hex : rivalBoard)
                    if (shotAt.insert({hex.q, hex.r}).second) {
                        myShots.push_back(hex);
                        server.Fire(hex);
                        break;
                    }
            }
            return false;
        },
        180s);
    ASSERT_TRUE(finished) << "no end of the match; last commands: " << (order.empty() ? "" : order.back());
    ASSERT_TRUE(end) << "disconnected: " << disconnected << ", errors: " << errors.size();
    // Anything sent after the end would still be waiting on the socket: give it a moment.
    PumpUntil([] { return false; }, 300ms);

    // ---- the flow in the order the client relies on
    ASSERT_GE(order.size(), 8u);
    EXPECT_EQ((std::vector<std::string>(order.begin(), order.begin() + 5)),
              (std::vector<std::string>{"connect", "find_match", "room", "match_info", "GAME_DATA"}));
    const auto firstTurn = std::find(order.begin(), order.end(), "TURN");
    // The search stops at the first TURN and returns that position when nothing is found, so
    // inequality means the fleet came before any turn.
    EXPECT_NE(std::find(order.begin(), firstTurn, "NIMBS"), firstTurn);
    EXPECT_NE(std::find(order.begin(), firstTurn, "NIMB_FORMATIONS"), firstTurn);
    // Checked after the extra pumping above, so a command that trails in behind the rewards is
    // caught.
    EXPECT_EQ(order.back(), "END_GAME_REWARDS");
    EXPECT_EQ(refused, 0);
    // Unreadable command data shows up only as a log line, not as an event, so the log has to be
    // searched.
    EXPECT_FALSE(log.Contains("Skipped ")) << "a command's data could not be read";
    EXPECT_TRUE(errors.empty());

    // Every shot was taken and answered on the hex we chose, on the rival's board.
    ASSERT_TRUE(matchInfo);
    ASSERT_GE(local, 0);
    EXPECT_EQ(matchInfo->players.size(), 2u);
    EXPECT_EQ(matchInfo->profile, before->PlayFabId);
    EXPECT_EQ(matchInfo->players[1].id, "BOT");
    ASSERT_FALSE(myShots.empty());
    // Equal counts come first, because the loop pairs shots and answers by index: the first answer
    // must belong to the first shot.
    ASSERT_EQ(answersToMe.size(), myShots.size());
    for (std::size_t i = 0; i < myShots.size(); ++i) {
        EXPECT_EQ(answersToMe[i].hex, myShots[i]);
        EXPECT_EQ(answersToMe[i].player, 1 - local);
    }

    // ---- the end and its rewards
    EXPECT_TRUE(end->winnerId == 0 || end->winnerId == 1);
    // The rewards carry the match info again, and it must be the same one announced at the start.
    EXPECT_EQ(end->matchInfo, *matchInfo);
    const RewardInfo& rewards = end->rewards;
    EXPECT_TRUE(rewards.goldDelta != 0 || rewards.xpDelta != 0 || rewards.trophiesDelta != 0)
        << "the match granted nothing";
    // The server reports both change and total, so each total can be worked out from the login
    // taken before the match.
    EXPECT_EQ(rewards.goldTotal, Gold(*before) + rewards.goldDelta);
    EXPECT_EQ(rewards.xpTotal, Statistic(*before, "PlayerExperience") + rewards.xpDelta);
    // Trophies do not drop below zero: with 0 before and a change of -5, the expected total is 0,
    // not -5.
    EXPECT_EQ(rewards.trophiesTotal, std::max(0, Statistic(*before, "Trophies") + rewards.trophiesDelta));

    server.Disconnect();
    // Our own disconnect is reported through the same event as a lost connection.
    EXPECT_TRUE(PumpUntil([&] { return disconnected; }, 5s));

    // ---- the next login shows them
    auto after = Login(device);
    ASSERT_TRUE(after);
    EXPECT_FALSE(after->NewlyCreated);
    EXPECT_EQ(Gold(*after), rewards.goldTotal);
    EXPECT_EQ(Statistic(*after, "Trophies"), rewards.trophiesTotal);
    EXPECT_EQ(Statistic(*after, "PlayerExperience"), rewards.xpTotal);
    EXPECT_EQ(Statistic(*after, "PlayerLevel"), rewards.level);
    // Neither the ticket nor the device id reached our log.
    EXPECT_FALSE(log.Contains(before->SessionTicket));
    EXPECT_FALSE(log.Contains(device));
}

#endif
