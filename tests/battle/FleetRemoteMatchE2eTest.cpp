// The fleet lobby against the real local match server and backend service, each a child process
// on 127.0.0.1: the ready tap saves the deck, the socket finds a match and the lobby asks for BATTLE.
#include "tests/battle/SignedInFleetFixture.h"

#include "match/IMatchLogin.h"
#include "match/RemoteServer.h"
#include "tests/support/NodeServer.h"
#include "tests/support/RemotePeers.h"

#include <gtest/gtest.h>

#ifdef NIMBREL_BACKEND_EXECUTABLE

using namespace FleetTests;
using namespace NimbrelServer;
using namespace std::chrono_literals;

namespace {

const char* const kCouldNotConnect = "ERROR_COULDNT_CONNECT_TO_SERVER";

// Server and RemoteServer sit on one object, with the remote plugged in as the server's back end.
// The tests tap the lobby and wait for what the child processes answer, so each wait has a time
// limit instead of a frame count.
class FleetRemoteMatchE2e : public SignedInFleetFixture {
protected:
    void SetUp() override {
        SignedInFleetFixture::SetUp();
        if (HasFatalFailure())
            return;
        // Carries the signed-in player's ticket. The title equals the --title-id that
        // StartGameServer passes; the refused session test changes just this field.
        matchLogin =
            std::make_unique<RemoteTests::StaticLogin>(MatchLoginInfo{login.SessionTicket, "nimbrel"});
        auto& object = Make("Server");
        object.SetTag("Server");
        server = &object.AddComponent<Server>();
        remote = &object.AddComponent<RemoteServer>();
        remote->playFab = matchLogin.get();
        server->PlugBackEnds(remote, nullptr);
        OpenFleet(nullptr);
        // Connected after the lobby's own: when it runs, the lobby has shown its message.
        listeners.push_back(Server::OnFindMatch.Connect([this](const CommandData::Incoming::FindMatchInfo&) {
            // Keeps the term on show at the moment the search is reported, which a later check
            // would miss because the battle may already be open.
            shownWhileSearching.push_back(MessageTerm());
        }));
    }
    // The listeners go first: they are connected to static signals and write into this fixture, so
    // none may fire while the rest is taken down. The child process ends next, and the base
    // fixture last.
    void TearDown() override {
        listeners.clear();
        matchServer.reset();
        SignedInFleetFixture::TearDown();
    }

    // The address is set after the start because the port is known only once the server runs, and
    // before the ready tap, which opens the connection.
    void StartMatchServer(const std::string& script, std::vector<std::string> arguments) {
        matchServer = std::make_unique<PlatformTests::NodeServer>(script, arguments);
        ASSERT_TRUE(matchServer->started()) << matchServer->failure();
        remote->Config.environment = ServerEnvironment::URL;
        remote->Config.host = "http://127.0.0.1";
        remote->Config.port = matchServer->port();
    }
    // Port 0 lets the system pick a free port, so runs side by side do not clash. The key is
    // passed as a file, not on the command line, and with no wait for the bot a lone player is
    // matched at once.
    void StartGameServer() {
        const std::string secretFile = RemoteTests::WriteTempFile("fleet-backend-key-" + device, secretKey);
        StartMatchServer("peers/match/server.js",
                         {"--port", "0", "--backend", service->url(), "--secret-key-file", secretFile,
                          "--bot-wait-seconds", "0", "--seed", "5", "--title-id", "nimbrel",
                          "--exit-on-stdin-close"});
    }

    // remote->playFab points at this object without owning it, so a change made by a test before
    // the ready tap is seen when the lobby connects.
    std::unique_ptr<RemoteTests::StaticLogin> matchLogin;
    std::unique_ptr<PlatformTests::NodeServer> matchServer;
    Server* server = nullptr;
    RemoteServer* remote = nullptr;
    std::vector<std::string> shownWhileSearching;
    std::vector<Engine::Connection> listeners;
};

} // namespace

TEST_F(FleetRemoteMatchE2e, ReadyFindsAMatchAgainstTheBotAndAsksForTheBattle) {
    StartGameServer();
    TapButton("RandomizeButton");
    TapButton("ReadyButton");
    EXPECT_EQ(MessageTerm(), "CONNECTING");
    // Covers the deck save, the login, the search and the scene change; on a timeout the last
    // message and the log show how far it got.
    ASSERT_TRUE(Pump([&] { return CurrentMain() == SceneName::BATTLE; }, 30s))
        << "message: " << MessageTerm() << " " << ::testing::PrintToString(log.texts());

    // One entry, so the search was reported once, and the lobby had already moved on from
    // "CONNECTING" by then.
    EXPECT_EQ(shownWhileSearching, std::vector<std::string>{"MATCHMAKING"});
    auto battle = std::dynamic_pointer_cast<Nimbrel::Scene::BattleContext>(OpenedWith(SceneName::BATTLE));
    ASSERT_TRUE(battle);
    EXPECT_TRUE(battle->willShowVersus);
    EXPECT_TRUE(battle->isVSBot);
    EXPECT_EQ(battle->matchInfo.profile, login.PlayFabId);
    ASSERT_EQ(battle->matchInfo.players.size(), 2u);
    // The place of the bot in the list is not fixed, so both are looked at.
    EXPECT_TRUE(battle->matchInfo.players[0].id == "BOT" || battle->matchInfo.players[1].id == "BOT");
    EXPECT_FALSE(MessageShowing());
    // The opening burst waits for the battle screen.
    EXPECT_TRUE(server->queueLocked());
    // The server's commands keep arriving while the queue is locked; they are held there and not
    // run against a battle that is not ready.
    EXPECT_TRUE(Pump([&] { return server->queuedCommands() > 0; }, 10s));
}

TEST_F(FleetRemoteMatchE2e, ARefusedSessionEndsOnTheConnectionErrorNotOnConnecting) {
    StartGameServer();
    // Changed after the lobby is open but before the tap. The game server was started for
    // "nimbrel", so it turns this login away.
    matchLogin->info.TitleId = "another-title";
    TapButton("ReadyButton");
    ASSERT_TRUE(Pump([&] { return MessageTerm() == kCouldNotConnect; }, 20s)) << MessageTerm();
    EXPECT_EQ(MessageTitle(), "feedback_error");
    EXPECT_TRUE(ButtonNamed("ReadyButton").interactable);
    EXPECT_EQ(CurrentMain(), SceneName::FLEET);
}

TEST_F(FleetRemoteMatchE2e, InvalidInfoWhileConnectingShowsTheConnectionError) {
    // The socket test server joins no lobby by itself: the lobby waits on "CONNECTING" until told.
    StartMatchServer("peers/match/test-server.js", {"--port", "0"});
    bool connected = false;
    listeners.push_back(Server::OnConnect.Connect([&] { connected = true; }));
    TapButton("ReadyButton");
    // The message below goes over the socket, so the connection has to be up first.
    ASSERT_TRUE(Pump([&] { return connected; }, 20s));
    EXPECT_EQ(MessageTerm(), "CONNECTING");
    // Asks the test server to send "invalid_info" back with this text, which stands in for a
    // refusal by the game server.
    remote->manager()->GetSocket().Emit("say", "invalid_info", "no fleet");
    ASSERT_TRUE(Pump([&] { return MessageTerm() == kCouldNotConnect; }, 10s)) << MessageTerm();
    EXPECT_EQ(MessageTitle(), "feedback_error");
    EXPECT_TRUE(ButtonNamed("ReadyButton").interactable);
    // The error alone is not enough: the connection must be closed too, or the refused session
    // would stay open behind the lobby.
    EXPECT_TRUE(Pump([&] { return !remote->manager()->GetSocket().connected(); }, 5s));
}

#endif
