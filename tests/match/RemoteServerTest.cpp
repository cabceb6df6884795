/*
 * Checks the client's match connection against real sockets: a Server and a RemoteServer share one
 * object and talk to a Socket.IO test server, either at a set address or at one given by a load
 * balancer. A test makes the test server say something or makes the client act, then compares the
 * recorded Server events, or what the test server heard, with an exact list. Nothing arrives
 * unless the runtime ticks, so waiting goes through the pumping helpers. ConnectAndListen comes
 * before any use of the socket, and Sync before a check that something did not happen.
 */
#include "match/RemoteServer.h"
#include "match/Server.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/RemotePeers.h"

#include <gtest/gtest.h>
#include <httplib.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <mutex>
#include <thread>

using namespace NimbrelServer;
using namespace NimbrelServer::CommandData::Incoming;
using namespace std::chrono_literals;
using Json = nlohmann::json;
using RemoteTests::Listening;
using RemoteTests::StaticLogin;

namespace {

// A load balancer played by the test: it answers what the case says, after a delay, and keeps
// what it was asked.
class TestBalancer {
public:
    // The constructor returns only when requests can be served, so a test may use url() straight
    // away.
    TestBalancer() {
        // Runs on the HTTP server's threads while the test runs on its own, which is why settings
        // and records are touched under the mutex.
        _server.Get(".*", [this](const httplib::Request& request, httplib::Response& response) {
            std::chrono::milliseconds delay;
            {
                std::lock_guard lock(_mutex);
                target = request.target;
                apiKey = request.get_header_value("x-api-key");
                // Copied out so the sleep below happens without the lock; otherwise Answer, Target
                // and ApiKey would block for the whole delay.
                delay = _delay;
                response.status = _status;
                if (!_body.empty())
                    response.set_content(_body, "application/json");
            }
            std::this_thread::sleep_for(delay);
            // Counted after the delay but before the response is written, so a test that sees the
            // count rise must still pump a little for the reply to reach the client.
            ++answered;
        });
        // Binding happens before the thread starts, so the port is known without waiting for it.
        _port = _server.bind_to_any_port("127.0.0.1");
        _thread = std::thread([this] { _server.listen_after_bind(); });
        while (!_server.is_running())
            std::this_thread::sleep_for(1ms);
    }
    ~TestBalancer() {
        // Stopping makes the listening call return; without it the join would never end.
        _server.stop();
        _thread.join();
    }

    // Holds for every later request until the next call. A call without a delay also removes an
    // earlier one.
    void Answer(int status, std::string body, std::chrono::milliseconds delay = 0ms) {
        std::lock_guard lock(_mutex);
        _status = status;
        _body = std::move(body);
        _delay = delay;
    }
    std::string url() const { return "http://127.0.0.1:" + std::to_string(_port) + "/"; }
    std::string Target() {
        std::lock_guard lock(_mutex);
        return target;
    }
    std::string ApiKey() {
        std::lock_guard lock(_mutex);
        return apiKey;
    }

    // Adds up over the balancer's whole life and is not reset by Answer, so a second search is
    // awaited as 2.
    std::atomic<int> answered{0};

private:
    httplib::Server _server;
    std::thread _thread;
    int _port = 0;
    // Guards the answer settings and the recorded request below.
    std::mutex _mutex;
    int _status = 200;
    std::string _body;
    std::chrono::milliseconds _delay{0};
    std::string target;
    std::string apiKey;
};

// A port that refuses: bound, never listened on, then closed again.
int ClosedPort() {
    const int probe = ::socket(AF_INET, SOCK_STREAM, 0);
    // Zeroed, so the port asked for is 0 and the system picks a free one.
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    ::bind(probe, reinterpret_cast<sockaddr*>(&address), sizeof address);
    ::getsockname(probe, reinterpret_cast<sockaddr*>(&address), &length);
    ::close(probe);
    // getsockname has filled in the chosen port in network byte order. With the socket closed,
    // connecting there is refused at once instead of running into a timeout.
    return ntohs(address.sin_port);
}

// A Server and a RemoteServer on one object, as the game builds them, against the Socket.IO
// test server; records the Server's events and what the test server heard from the client.
class RemoteServerTest : public EngineFixture {
protected:
    RemoteServerTest() {
        auto& object = Make("Server");
        server = &object.AddComponent<Server>();
        remote = &object.AddComponent<RemoteServer>();
        // Points at the fixture's own login, so a test can change the login by assigning to
        // login.info.
        remote->playFab = &login;
        server->PlugBackEnds(remote, nullptr);
        listening.ListenToAll(/*withDisconnect=*/true);
    }

    void StartTestServer() {
        // A second call starts a new process before the old one is let go, so the port changes and
        // the address has to be set again.
        node = std::make_unique<PlatformTests::NodeServer>("peers/match/test-server.js",
                                                           std::vector<std::string>{"--port", "0"});
        ASSERT_TRUE(node->started()) << node->failure();
    }
    std::string NodeUrl() const { return "http://127.0.0.1:" + std::to_string(node->port()); }
    // Needs a started test server, because the port is read from it.
    void UseDirectAddress() {
        remote->Config.environment = ServerEnvironment::URL;
        remote->Config.host = "http://127.0.0.1";
        remote->Config.port = node->port();
    }
    void UseBalancer(const std::string& url, ServerEnvironment environment = ServerEnvironment::SANDBOX) {
        remote->Config.environment = environment;
        // The key holds '+', '/' and '=', so any escaping on its way into the header would show.
        remote->Config.loadBalancerConfig = {url, "nimbrel-test", "key+of/the=test"};
    }

    // Looks at the condition before the first tick, so something already true returns at once. On
    // a timeout it returns false and leaves the failure to the caller, which can add the recorded
    // events.
    bool PumpUntil(const std::function<bool()>& done, std::chrono::milliseconds limit = 10s) {
        const auto end = std::chrono::steady_clock::now() + limit;
        while (!done()) {
            if (std::chrono::steady_clock::now() > end)
                return false;
            runtime->Tick();
            std::this_thread::sleep_for(2ms);
        }
        return true;
    }
    // Ticks for the full time whatever happens; used to give an unwanted event the chance to show
    // up.
    void PumpFor(std::chrono::milliseconds time) {
        const auto end = std::chrono::steady_clock::now() + time;
        while (std::chrono::steady_clock::now() < end) {
            runtime->Tick();
            std::this_thread::sleep_for(2ms);
        }
    }
    bool Saw(const std::string& event) const { return listening.Saw(event); }

    // Connects through matchmaking and waits for "connect"; then asks the test server to tell
    // back what the client sends.
    void ConnectAndListen() {
        server->StartMatchmaking();
        ASSERT_TRUE(PumpUntil([&] { return Saw("OnConnect"); })) << Dump();
        // Handlers belong to the current socket, so they are added after connecting and again
        // after every reconnection that opens a new one.
        remote->manager()->GetSocket().On(
            "heard", [this](const Platform::SocketArguments& arguments) { heard.push_back(arguments); });
        remote->manager()->GetSocket().On("echo_reply", [this](const Platform::SocketArguments& arguments) {
            if (!arguments.empty() && arguments[0].is_number())
                echoed = arguments[0].get<int>();
        });
        // Reset first, so the wait below cannot be met by the answer from an earlier connection.
        telling = false;
        remote->manager()->GetSocket().On("telling",
                                          [this](const Platform::SocketArguments&) { telling = true; });
        remote->manager()->GetSocket().Emit("tell_me");
        ASSERT_TRUE(PumpUntil([&] { return telling; }));
        // Drops the events of connecting, so each test compares only what it caused itself.
        listening.Take();
    }
    // Asks the test server to send the client this event with these arguments, as if the match
    // server had raised it.
    template <class... Args> void Say(const std::string& event, Args&&... args) {
        remote->manager()->GetSocket().Emit("say", event, std::forward<Args>(args)...);
    }
    // Two round trips through the server: the first sees handled what the server sent before it,
    // the second what the client sent back in answer to that.
    void Sync() {
        for (int trip = 0; trip < 2; ++trip) {
            // Each trip has its own number, so a late reply to an earlier echo cannot end this
            // wait: the first Sync waits for 1 and then for 2.
            const int mark = ++marks;
            remote->manager()->GetSocket().Emit("echo", mark);
            // Messages on one connection keep their order, so the reply to this echo proves that
            // everything sent before it has been handled.
            ASSERT_TRUE(PumpUntil([&] { return echoed == mark; })) << Dump();
        }
    }
    // What the client sent, but the test's own requests to the test server.
    std::vector<Platform::SocketArguments> Heard() {
        std::vector<Platform::SocketArguments> sent;
        // Takes the list and empties it, so each call returns only what was sent since the last
        // one.
        for (auto& arguments : std::exchange(heard, {})) {
            // The first argument is the event name. The echoes from Sync and the test's other
            // requests would otherwise mix with the client's own messages.
            const bool own = !arguments.empty() && (arguments[0] == "echo" || arguments[0] == "say" ||
                                                    arguments[0] == "query" || arguments[0] == "handshake");
            if (!own)
                sent.push_back(arguments);
        }
        return sent;
    }
    std::string Dump() const { return listening.Dump(); }

    // The ticket holds characters that mean something in a query string, so missing or doubled
    // escaping changes what the server reads.
    StaticLogin login{{"tick+et/with==", "nimbrel-title"}};
    Server* server = nullptr;
    RemoteServer* remote = nullptr;
    Listening listening;
    // Empty until StartTestServer; tests that need no peer leave it so.
    std::unique_ptr<PlatformTests::NodeServer> node;
    std::vector<Platform::SocketArguments> heard;
    bool telling = false;
    int echoed = 0;
    int marks = 0;
};

} // namespace

TEST_F(RemoteServerTest, OpensTheConfiguredAddressWithTheTicketEscapedOnce) {
    StartTestServer();
    UseDirectAddress();
    ConnectAndListen();
    std::optional<std::string> url;
    std::optional<Json> query;
    auto& socket = remote->manager()->GetSocket();
    socket.On("handshake_reply",
              [&](const Platform::SocketArguments& a) { url = a.at(0).get<std::string>(); });
    socket.On("query_reply", [&](const Platform::SocketArguments& a) { query = a.at(0); });
    socket.Emit("handshake");
    socket.Emit("query");
    // The two replies may come in either order, so both are awaited together.
    ASSERT_TRUE(PumpUntil([&] { return url && query; }));

    // On the wire: the path, then each value percent-encoded exactly once.
    EXPECT_EQ(*url, "/socket.io/?EIO=4&transport=websocket&sessionTicket=tick%2Bet%2Fwith%3D%3D"
                    "&titleId=nimbrel-title");
    // As the server reads it back.
    EXPECT_EQ((*query)["sessionTicket"], "tick+et/with==");
    EXPECT_EQ((*query)["titleId"], "nimbrel-title");
}

TEST_F(RemoteServerTest, TheLoginIsReadAtEachConnection) {
    StartTestServer();
    UseDirectAddress();
    login.info = {"first", "title-a"};
    ConnectAndListen();
    // Changed while the first connection is open; the next StartMatchmaking must pick it up
    // instead of reusing the values of the first.
    login.info = {"second", "title-b"};
    server->StartMatchmaking();
    ASSERT_TRUE(PumpUntil([&] { return Saw("OnConnect"); })) << Dump();
    std::optional<Json> query;
    // The second search opened another socket, so the handler is registered on that one.
    remote->manager()->GetSocket().On("query_reply",
                                      [&](const Platform::SocketArguments& a) { query = a.at(0); });
    remote->manager()->GetSocket().Emit("query");
    ASSERT_TRUE(PumpUntil([&] { return query.has_value(); }));
    EXPECT_EQ((*query)["sessionTicket"], "second");
    EXPECT_EQ((*query)["titleId"], "title-b");
}

TEST_F(RemoteServerTest, JoiningTheLobbyAsksForAMatchAndAnyOtherRoomIsAGameRoom) {
    StartTestServer();
    UseDirectAddress();
    ConnectAndListen();
    struct Case {
        std::string room;
        std::vector<Platform::SocketArguments> sent;
        std::vector<std::string> events;
    };
    // Only the exact name "lobby" makes the client send something, and it raises no event. Any
    // other name, even an empty one, is passed on as a game room.
    const Case cases[] = {
        {"lobby", {{"find_match", true}}, {}},
        {"Lobby", {}, {"OnGameRoomJoined Lobby"}}, // case counts
        {"match-7", {}, {"OnGameRoomJoined match-7"}},
        {"", {}, {"OnGameRoomJoined "}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.room);
        Say("on_join_room", c.room);
        // The request for a match is the client's answer to the join, so it is seen only after the
        // second of the two trips.
        Sync();
        EXPECT_EQ(Heard(), c.sent);
        EXPECT_EQ(listening.Take(), c.events);
    }
}

TEST_F(RemoteServerTest, EachSocketEventReachesTheServerAsItsEventHandlerSays) {
    StartTestServer();
    UseDirectAddress();
    ConnectAndListen();
    const std::string matchInfo =
        R"({"profile":"P1","players":[{"id":"P1","name":"Ann"},{"id":"BOT","name":"Gale"}]})";
    struct Case {
        std::string name;
        std::string event;
        Platform::SocketArguments arguments;
        std::vector<std::string> events;
    };
    // An empty event list means the message is dropped or only logged. The socket error case
    // expects two entries: the bus message comes before the Server's own event.
    const Case cases[] = {
        {"waiting time", "find_match", {12.5}, {"OnFindMatch 12.5"}},
        {"whole waiting time", "find_match", {10}, {"OnFindMatch 10"}},
        {"match info as text", "match_info", {matchInfo}, {"OnMatchInfo P1"}},
        {"match info as an object is dropped", "match_info", {Json::parse(matchInfo)}, {}},
        {"socket error",
         "error",
         {Json{{"code", 3}, {"message", "boom"}}},
         {"bus server_error", "OnError ERROR_COULDNT_CONNECT_TO_SERVER"}},
        {"match start is only logged", "match_start", {"match-7"}, {}},
        {"waiting time not a number is dropped", "find_match", {"soon"}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Built as a list because the number of arguments differs by case; the event name goes
        // first, as in Say.
        Platform::SocketArguments words{c.event};
        words.insert(words.end(), c.arguments.begin(), c.arguments.end());
        remote->manager()->GetSocket().EmitArguments("say", words);
        Sync();
        EXPECT_EQ(listening.Take(), c.events);
    }
    EXPECT_TRUE(log.Contains(" OnError: >>>> 3: boom"));
    // Bad values and even an "error" event leave the connection open; only a missing argument or
    // invalid info closes it in these tests.
    EXPECT_TRUE(remote->manager()->GetSocket().connected());
}

TEST_F(RemoteServerTest, InvalidInfoEndsTheSearchWithTheConnectionError) {
    StartTestServer();
    UseDirectAddress();
    ConnectAndListen();
    Say("invalid_info", "no fleet");
    ASSERT_TRUE(PumpUntil([&] { return Saw("OnDisconnect"); })) << Dump();
    // The error comes before the disconnect here, the reverse of a connection that could not be
    // opened at all.
    EXPECT_EQ(listening.Take(),
              (std::vector<std::string>{"bus server_error", "OnError ERROR_COULDNT_CONNECT_TO_SERVER",
                                        "bus server_disconnect", "OnDisconnect"}));
    EXPECT_TRUE(log.Contains("Invalid info: no fleet"));
    EXPECT_FALSE(remote->manager()->GetSocket().connected());
}

TEST_F(RemoteServerTest, GameCommandsWaitInTheServersQueueInArrivalOrder) {
    StartTestServer();
    UseDirectAddress();
    ConnectAndListen(); // StartMatchmaking left the queue locked
    const std::string turn = R"({"player":0,"energy":1,"energy_total":2,"changed":false,"type":"new"})";
    const std::string fire = R"({"player":1,"turn":0,"hex":{"q":1,"r":-1,"s":0},"tiles":[]})";
    Say("game_command", Json{{"cmd", "TURN"}, {"cmdData", turn}});
    Say("game_command", Json{{"cmd", "FIRE"}, {"cmdData", fire}});
    // cmdData must be text holding JSON, never a nested object; a number for cmd is no name.
    Say("game_command", Json{{"cmd", "TURN"}, {"cmdData", Json::parse(turn)}});
    Say("game_command", Json{{"cmd", 7}, {"cmdData", turn}});
    Say("game_command", Json{{"cmd", "TURN"}});
    Sync();
    // Five were sent and two are kept: the nested object, the numeric name and the command without
    // data never enter the queue. While it is locked, none has raised an event.
    EXPECT_EQ(server->queuedCommands(), 2u);
    EXPECT_EQ(listening.Take(), std::vector<std::string>{});

    // Runs the waiting commands within the call itself, so the events are there without another
    // tick.
    server->UnlockQueue();
    EXPECT_EQ(listening.Take(), (std::vector<std::string>{"OnTurn 0", "OnFire 1, -1"}));
    // Unlocked: the next runs as it arrives.
    Say("game_command", Json{{"cmd", "TURN"}, {"cmdData", turn}});
    Sync();
    EXPECT_EQ(listening.Take(), std::vector<std::string>{"OnTurn 0"});
}

TEST_F(RemoteServerTest, AMessageWithoutItsArgumentEndsTheConnection) {
    for (const char* event : {"on_join_room", "match_info", "find_match", "game_command"}) {
        SCOPED_TRACE(event);
        // Each round ends its connection, so the next one begins with a new server and a new
        // socket.
        StartTestServer();
        UseDirectAddress();
        ConnectAndListen();
        Say(event);
        ASSERT_TRUE(PumpUntil([&] { return Saw("OnDisconnect"); })) << Dump();
        // Only the disconnect is reported, without an error, unlike the invalid_info case.
        EXPECT_EQ(listening.Take(), (std::vector<std::string>{"bus server_disconnect", "OnDisconnect"}));
        EXPECT_FALSE(remote->manager()->GetSocket().connected());
    }
}

TEST_F(RemoteServerTest, ShotsAndSkillsGoOutAsGameCommandsWithTextData) {
    StartTestServer();
    UseDirectAddress();
    ConnectAndListen();
    server->Fire(Hexagon::Hex(1, -1));
    server->UseSkill("s1", {Hexagon::Hex(0, 2), 3});
    server->PlayNow();
    Sync();
    // cmdData is a string that holds JSON, so key order and spacing count in the comparison. The
    // third coordinate is s = -q - r: hex (1,-1) gives 0 and hex (0,2) gives -2.
    const std::vector<Platform::SocketArguments> expected = {
        {"game_command", Json{{"cmd", "FIRE"}, {"cmdData", R"({"hex":{"q":1,"r":-1,"s":0}})"}}},
        {"game_command",
         Json{
             {"cmd", "SKILL"},
             {"cmdData",
              R"({"skillId":"s1","skillParam":{"selectArea":{"hex":{"q":0,"r":2,"s":-2},"offsetsIndex":3}}})"}}},
        {"play_now"},
    };
    // Comparing the whole list also shows that nothing else was sent and that the order of the
    // calls was kept.
    EXPECT_EQ(Heard(), expected);
    EXPECT_TRUE(log.Contains(
        R"({"skillId":"s1","skillParam":{"selectArea":{"hex":{"q":0,"r":2,"s":-2},"offsetsIndex":3}}})"));
}

TEST_F(RemoteServerTest, LosingOrFailingTheConnectionIsReported) {
    StartTestServer();
    UseDirectAddress();
    ConnectAndListen();
    remote->manager()->GetSocket().Emit("disconnect_me");
    ASSERT_TRUE(PumpUntil([&] { return Saw("OnDisconnect"); })) << Dump();
    EXPECT_EQ(listening.Take(), (std::vector<std::string>{"bus server_disconnect", "OnDisconnect"}));

    // Nobody listens there: a disconnect, then the error the lobby shows.
    remote->Config.port = ClosedPort();
    server->StartMatchmaking();
    ASSERT_TRUE(PumpUntil([&] { return Saw("OnError ERROR_COULDNT_CONNECT_TO_SERVER"); })) << Dump();
    EXPECT_EQ(listening.Take(),
              (std::vector<std::string>{"bus server_disconnect", "OnDisconnect", "bus server_error",
                                        "OnError ERROR_COULDNT_CONNECT_TO_SERVER"}));
    // Take above emptied the record, so this covers anything raised since then.
    EXPECT_FALSE(Saw("OnConnect"));
}

TEST_F(RemoteServerTest, WithoutADisconnectListenerALostConnectionWaitsInTheQueue) {
    // Done before connecting, so the loss finds nobody listening and has to be kept instead of
    // being raised.
    listening.StopListeningToDisconnect();
    StartTestServer();
    UseDirectAddress();
    ConnectAndListen();
    remote->manager()->GetSocket().Emit("disconnect_me");
    // StartMatchmaking left the queue locked, so the lost connection stays there as its one entry.
    ASSERT_TRUE(PumpUntil([&] { return server->queuedCommands() == 1; })) << Dump();
    // Added before unlocking, because the waiting disconnect is raised at the unlock and would
    // find no listener otherwise.
    listening.ListenToDisconnect();
    server->UnlockQueue();
    EXPECT_EQ(listening.Take(), (std::vector<std::string>{"bus server_disconnect", "OnDisconnect"}));
}

TEST_F(RemoteServerTest, TheLoadBalancerAnswerDecidesWhereToConnect) {
    StartTestServer();
    TestBalancer balancer;
    const std::string reply = R"({"serverURL":")" + NodeUrl() + R"("})";
    struct Case {
        std::string name;
        int status;
        std::string body;
        bool connects;
    };
    // The status matters as well as the body: the same valid reply is accepted with 200 and 500
    // but refused with 404. With an accepted status, an empty address or a body that is not JSON
    // still ends in the error.
    const Case cases[] = {
        {"a reply", 200, reply, true},
        {"a 500 with a reply body", 500, reply, true},
        {"a 404 with a reply body", 404, reply, false},
        {"a 500 with no body", 500, "", false},
        {"a 401 with another body", 401, R"({"error":"unauthorized"})", false},
        {"a 200 with an empty address", 200, R"({"serverURL":""})", false},
        {"a 200 that is not JSON", 200, "<html>", false},
    };
    // Both environments go through the balancer and must treat each answer alike.
    for (auto environment : {ServerEnvironment::SANDBOX, ServerEnvironment::PRODUCTION}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(c.name +
                         (environment == ServerEnvironment::SANDBOX ? " (sandbox)" : " (production)"));
            UseBalancer(balancer.url(), environment);
            balancer.Answer(c.status, c.body);
            server->StartMatchmaking();
            const std::string outcome = c.connects ? "OnConnect" : "OnError ERROR_COULDNT_CONNECT_TO_SERVER";
            ASSERT_TRUE(PumpUntil([&] { return Saw(outcome); })) << Dump();
            // The game name comes from the configuration, while match_id is the same for every
            // request here.
            EXPECT_EQ(balancer.Target(), "/?game=nimbrel-test&match_id=test");
            EXPECT_EQ(balancer.ApiKey(), "key+of/the=test");
            // The outcome has been seen already; the extra time lets a second error or a late
            // event arrive before the record is taken.
            PumpFor(50ms);
            const auto events = listening.Take();
            EXPECT_EQ(events.back(), outcome);
            // Exactly one error for a failed search and none for a good one, so the lobby is not
            // told twice.
            EXPECT_EQ(std::count(events.begin(), events.end(), "OnError ERROR_COULDNT_CONNECT_TO_SERVER"),
                      c.connects ? 0 : 1);
            // Closed and cleared before the next case, or its OnDisconnect would appear among that
            // case's events.
            if (c.connects) {
                server->Disconnect();
                ASSERT_TRUE(PumpUntil([&] { return Saw("OnDisconnect"); })) << Dump();
                listening.Take();
            }
        }
    }
}

TEST_F(RemoteServerTest, ABalancerThatCannotBeReachedIsReported) {
    UseBalancer("http://127.0.0.1:" + std::to_string(ClosedPort()) + "/");
    server->StartMatchmaking();
    ASSERT_TRUE(PumpUntil([&] { return Saw("OnError ERROR_COULDNT_CONNECT_TO_SERVER"); })) << Dump();
    // Without an address no socket is created at all, so there is still no manager.
    EXPECT_EQ(remote->manager(), nullptr);
}

TEST_F(RemoteServerTest, DisconnectDuringTheFirstLookupOpensNoSocketAndTheNextConnectWorks) {
    StartTestServer();
    TestBalancer balancer;
    UseBalancer(balancer.url());
    // The delay keeps the lookup open long enough for the disconnect to fall inside it.
    balancer.Answer(200, R"({"serverURL":")" + NodeUrl() + R"("})", 400ms);
    server->StartMatchmaking();
    // Waits until the lookup has really begun; an earlier disconnect would test something else.
    ASSERT_TRUE(PumpUntil([&] { return remote->lookingUp(); }));
    server->Disconnect();
    ASSERT_TRUE(PumpUntil([&] { return balancer.answered == 1; })) << Dump();
    // The balancer counts its answer just before sending it, so this gives the client time to
    // receive the reply and drop it.
    PumpFor(200ms);
    EXPECT_EQ(remote->manager(), nullptr);
    // The mark left by the cancel must be gone once the abandoned reply is in, or it would stop
    // the next search too.
    EXPECT_FALSE(remote->abortConnection());
    EXPECT_EQ(listening.Take(), std::vector<std::string>{}); // cancelled: no connection, no error

    balancer.Answer(200, R"({"serverURL":")" + NodeUrl() + R"("})");
    server->StartMatchmaking();
    ASSERT_TRUE(PumpUntil([&] { return Saw("OnConnect"); })) << Dump();
}

TEST_F(RemoteServerTest, DisconnectDuringALaterLookupIsAbandonedToo) {
    StartTestServer();
    TestBalancer balancer;
    UseBalancer(balancer.url());
    balancer.Answer(200, R"({"serverURL":")" + NodeUrl() + R"("})");
    server->StartMatchmaking();
    ASSERT_TRUE(PumpUntil([&] { return Saw("OnConnect"); })) << Dump();
    server->Disconnect();
    ASSERT_TRUE(PumpUntil([&] { return Saw("OnDisconnect"); })) << Dump();
    listening.Take();
    // Kept to tell later whether the abandoned search replaced the manager.
    Platform::SocketManager* old = remote->manager();

    // The player searches again and cancels while the balancer is still answering.
    balancer.Answer(200, R"({"serverURL":")" + NodeUrl() + R"("})", 400ms);
    server->StartMatchmaking();
    ASSERT_TRUE(PumpUntil([&] { return remote->lookingUp(); }));
    server->Disconnect();
    // The count is 2 because the first, successful search was answered by the same balancer.
    ASSERT_TRUE(PumpUntil([&] { return balancer.answered == 2; })) << Dump();
    PumpFor(300ms);
    // The cancelled search leaves the earlier manager in place, and its socket stays closed.
    EXPECT_EQ(remote->manager(), old);
    EXPECT_FALSE(remote->manager()->GetSocket().connected());
    EXPECT_EQ(listening.Take(), std::vector<std::string>{});

    balancer.Answer(200, R"({"serverURL":")" + NodeUrl() + R"("})");
    server->StartMatchmaking();
    ASSERT_TRUE(PumpUntil([&] { return Saw("OnConnect"); })) << Dump();
    EXPECT_NE(remote->manager(), old);
}

TEST_F(RemoteServerTest, TheRealBalancerSendsTheGameToItsMatchServer) {
    StartTestServer();
    // The file ends with a newline that the client's key does not have; the balancer has to accept
    // the key all the same.
    const std::string keyFile = RemoteTests::WriteTempFile("balancer-key", "key+of/the=test\n");
    PlatformTests::NodeServer balancer(
        "peers/match/balancer.js",
        {"--port", "0", "--server-url", NodeUrl(), "--game", "nimbrel-test", "--api-key-file", keyFile});
    ASSERT_TRUE(balancer.started()) << balancer.failure();
    UseBalancer("http://127.0.0.1:" + std::to_string(balancer.port()) + "/");
    server->StartMatchmaking();
    ASSERT_TRUE(PumpUntil([&] { return Saw("OnConnect"); })) << Dump();
    server->Disconnect();
    ASSERT_TRUE(PumpUntil([&] { return Saw("OnDisconnect"); })) << Dump();
    // Clears the earlier OnConnect, so the last check speaks only of the search with the wrong
    // key.
    listening.Take();

    // A wrong key is refused with its own body, which is no reply: the lobby hears of it.
    remote->Config.loadBalancerConfig.authKey = "wrong";
    server->StartMatchmaking();
    ASSERT_TRUE(PumpUntil([&] { return Saw("OnError ERROR_COULDNT_CONNECT_TO_SERVER"); })) << Dump();
    EXPECT_FALSE(Saw("OnConnect"));
}
