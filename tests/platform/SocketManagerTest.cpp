/*
 * Runs a real SocketManager against a local test server and checks connecting, events, failures,
 * closing and destruction, then checks BuildAddress on its own without a connection. Network
 * activity happens on another thread, but handlers run on the main thread when the test drains the
 * queue. A test usually starts the server, makes a client, connects, emits an event and waits for
 * the answer. The handlers append to a shared record, which the wait and lookup helpers search.
 */
#include "platform/SocketManager.h"
#include "engine/Log.h"
#include "engine/MainThreadQueue.h"
#include "tests/support/NodeServer.h"

#include <gtest/gtest.h>

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <thread>

using namespace Platform;
using Json = nlohmann::json;
using namespace std::chrono_literals;

namespace {

// One handler call. The arguments are copied so that they can still be examined after the handler
// has returned.
struct Seen {
    std::string Event;
    SocketArguments Arguments;
};

// One client against a fresh test server; records every event the handlers see.
class SocketManagerTest : public testing::Test {
protected:
    // Port 0 lets the system choose a free port, which MakeClient later reads from server->port().
    // A failed ASSERT here ends this helper but not the test that called it.
    void StartServer(std::vector<std::string> arguments = {}) {
        arguments.insert(arguments.begin(), {"--port", "0"});
        server = std::make_unique<PlatformTests::NodeServer>("peers/match/test-server.js", arguments);
        ASSERT_TRUE(server->started()) << server->failure();
    }

    // Needs a started server unless a url is given. Calling it again builds the new manager first
    // and then destroys the old one. The record is left as it is, so a test that makes a second
    // client clears seen and checked itself.
    void MakeClient(SocketOptions options = {}, std::optional<std::string> url = {}) {
        const std::string address =
            url ? *url : "http://127.0.0.1:" + std::to_string(server->port()) + "/socket.io/";
        manager = std::make_unique<SocketManager>(address, std::move(options), queue);
        // Handlers are added before Open, so no early event is missed. Only these five names are
        // recorded; waiting for another one would run into the timeout.
        for (const char* event : {"connect", "disconnect", "connect_error", "echo_reply", "query_reply"}) {
            manager->GetSocket().On(event,
                                    [this, name = std::string(event)](const SocketArguments& arguments) {
                                        // Checked on each call, so a handler run directly from the
                                        // network thread fails the test.
                                        EXPECT_EQ(std::this_thread::get_id(), mainThread);
                                        seen.push_back({name, arguments});
                                    });
        }
    }

    // Drains the queue until an event of that name was seen; returns its arguments.
    std::optional<SocketArguments> WaitFor(const std::string& event,
                                           std::chrono::milliseconds timeout = 10s) {
        // A steady clock is used so that a change of the system time cannot shorten or stretch the
        // wait.
        const auto deadline = std::chrono::steady_clock::now() + timeout;
        for (;;) {
            queue.Drain();
            // The search starts after the last match, so two waits for "echo_reply" find two
            // different replies. Events passed over on the way are skipped for good: with connect
            // and echo_reply recorded, waiting for echo_reply sets checked to 2, and a later wait
            // for connect needs a new one.
            for (std::size_t i = checked; i < seen.size(); ++i) {
                if (seen[i].Event == event) {
                    checked = i + 1;
                    return seen[i].Arguments;
                }
            }
            // Tested after draining and searching, so the queue is looked at at least once however
            // short the timeout is.
            if (std::chrono::steady_clock::now() > deadline) {
                return std::nullopt;
            }
            std::this_thread::sleep_for(5ms);
        }
    }

    // Drains for the whole time and does not stop early. Tests use it to give an unwanted event
    // the chance to show up before they check that it did not.
    void RunFor(std::chrono::milliseconds time) {
        const auto end = std::chrono::steady_clock::now() + time;
        while (std::chrono::steady_clock::now() < end) {
            queue.Drain();
            std::this_thread::sleep_for(5ms);
        }
    }

    // Searches the whole record, including events that WaitFor has already passed. It does not
    // drain the queue, so events still waiting there are not seen.
    bool Saw(const std::string& event) const {
        for (const Seen& s : seen) {
            if (s.Event == event) {
                return true;
            }
        }
        return false;
    }

    // Also serves to connect again after Close, since WaitFor accepts only a connect event that it
    // has not yet passed.
    void ConnectOrFail() {
        manager->Open();
        ASSERT_TRUE(WaitFor("connect")) << "no connect";
        ASSERT_TRUE(manager->GetSocket().connected());
    }

    // Set when the fixture is constructed, which happens on the thread that also runs the test
    // body and drains the queue.
    const std::thread::id mainThread = std::this_thread::get_id();
    // Members are destroyed in reverse order, so the manager goes before the server it talks to
    // and before the queue it was given.
    Engine::MainThreadQueue queue;
    std::unique_ptr<PlatformTests::NodeServer> server;
    std::unique_ptr<SocketManager> manager;
    std::vector<Seen> seen;
    // Index of the first entry in seen that WaitFor has not passed. It must be reset together with
    // seen; otherwise new events would land below it and be skipped.
    std::size_t checked = 0;
};

// Finds a port on which nothing listens: it binds to port 0 so that the system picks one, reads
// the number back and closes the socket without ever listening.
int ClosedPort() {
    const int fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
    getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
    close(fd);
    // The port is stored in network byte order and must be converted before it goes into a URL.
    return ntohs(address.sin_port);
}

TEST_F(SocketManagerTest, QueryParametersArriveDecodedExactlyOnce) {
    StartServer();
    // Chosen so that a wrong number of escapes shows. The "%25" must be sent as "%2525" and
    // decoded once; decoding twice would give "%". An unescaped "+" would commonly be read as a
    // space.
    const std::string ticket = "AB+cd/EF==-42_x.y~z %25 ünï";
    MakeClient({.Query = {{"sessionTicket", ticket}, {"titleId", "7F3A"}}});
    ConnectOrFail();
    manager->GetSocket().Emit("query");
    const auto reply = WaitFor("query_reply");
    ASSERT_TRUE(reply);
    ASSERT_EQ(reply->size(), 1u);
    const Json& query = (*reply)[0];
    EXPECT_EQ(query["sessionTicket"], ticket);
    EXPECT_EQ(query["titleId"], "7F3A");
    // EIO and transport are added by the client, and the test's own parameters must not push them
    // out.
    EXPECT_EQ(query["EIO"], "4");
    EXPECT_EQ(query["transport"], "websocket");
}

TEST_F(SocketManagerTest, EventsCarryEveryKindOfArgumentBothWays) {
    StartServer();
    MakeClient();
    manager->Open();
    // Emitted while still connecting: held back and sent once connected.
    const Json command = {{"cmd", "FIRE"}, {"cmdData", R"({"hex":{"q":1,"r":-1,"s":0}})"}};
    manager->GetSocket().Emit("echo", "lobby", 12.5, 7, true, false, command, Json::array({1, "two"}),
                              nullptr);
    ASSERT_TRUE(WaitFor("connect"));
    const auto reply = WaitFor("echo_reply");
    ASSERT_TRUE(reply);
    // The nested command keeps cmdData as a string, and the final nullptr must come back as a JSON
    // null rather than vanish.
    const SocketArguments expected{"lobby", 12.5, 7, true, false, command, Json::array({1, "two"}), nullptr};
    EXPECT_EQ(*reply, expected);
    // The comparison above would also accept 7.0, as nlohmann::json treats equal integers and
    // floats as equal. This line makes sure that the 7 stayed an integer.
    EXPECT_TRUE((*reply)[2].is_number_integer());

    manager->GetSocket().Emit("echo");
    const auto empty = WaitFor("echo_reply");
    ASSERT_TRUE(empty);
    EXPECT_TRUE(empty->empty());
}

TEST_F(SocketManagerTest, RefusedConnectionGivesConnectErrorWithTheServersMessage) {
    StartServer();
    // The "refuse" parameter makes the test server turn the connection down with the given text,
    // which must arrive unchanged as the only argument.
    MakeClient({.Query = {{"refuse", "bad ticket"}}});
    manager->Open();
    const auto error = WaitFor("connect_error");
    ASSERT_TRUE(error);
    EXPECT_EQ(*error, SocketArguments{"bad ticket"});
    // Keeps draining for a while so that a late connect or disconnect would be recorded before the
    // checks below.
    RunFor(100ms);
    EXPECT_FALSE(Saw("connect"));
    EXPECT_FALSE(Saw("disconnect"));
    EXPECT_FALSE(manager->GetSocket().connected());
}

TEST_F(SocketManagerTest, ServerDisconnectIsReported) {
    StartServer();
    MakeClient();
    ConnectOrFail();
    manager->GetSocket().Emit("disconnect_me");
    const auto reason = WaitFor("disconnect");
    ASSERT_TRUE(reason);
    // The reason text sets this case apart from a close by the client, which gives "io client
    // disconnect", and from a broken link, which gives "transport error".
    EXPECT_EQ(*reason, SocketArguments{"io server disconnect"});
    EXPECT_FALSE(manager->GetSocket().connected());
}

TEST_F(SocketManagerTest, AMessageOverTheBoundDropsTheLinkAsATransportError) {
    StartServer();
    // The bound is 65536 bytes. A reply of 60 * 1024 = 61440 characters fits with room for the
    // text around it, and the one of 8 MiB asked for later does not.
    MakeClient({.Query = {}, .Timeout = 20s, .MaxMessageBytes = 64 * 1024});
    ConnectOrFail();
    manager->GetSocket().Emit("send_big", 60 * 1024);
    const auto small = WaitFor("echo_reply");
    ASSERT_TRUE(small);
    EXPECT_EQ((*small)[0].get<std::string>().size(), 60u * 1024);

    manager->GetSocket().Emit("send_big", 8 * 1024 * 1024);
    const auto reason = WaitFor("disconnect");
    ASSERT_TRUE(reason);
    EXPECT_EQ(*reason, SocketArguments{"transport error"});
    EXPECT_FALSE(manager->GetSocket().connected());
    RunFor(100ms);
    // The count stays at 1 because only the small reply reached a handler; the oversized one must
    // not be delivered in whole or in part.
    EXPECT_EQ(std::count_if(seen.begin(), seen.end(), [](const Seen& s) { return s.Event == "echo_reply"; }),
              1);

    // The default bound takes a message far larger than any the game is sent.
    seen.clear();
    // Goes with the clear above, so that the next wait starts at the beginning of the empty
    // record.
    checked = 0;
    MakeClient();
    ConnectOrFail();
    // 900 * 1024 is 921600 bytes, about fourteen times the small bound used above.
    manager->GetSocket().Emit("send_big", 900 * 1024);
    const auto large = WaitFor("echo_reply");
    ASSERT_TRUE(large);
    EXPECT_EQ((*large)[0].get<std::string>().size(), 900u * 1024);
}

TEST_F(SocketManagerTest, PingsAreAnsweredAndASilentServerIsDetectedAsDead) {
    // Interval and timeout add up to 300 ms, short enough to let several pings pass and to notice
    // a dead server within the test.
    StartServer({"--ping-interval", "150", "--ping-timeout", "150"});
    MakeClient();
    ConnectOrFail();
    // The server drops a client that misses a pong after 300 ms: still connected means we answered.
    RunFor(900ms);
    EXPECT_FALSE(Saw("disconnect"));
    // Taken before the emit, so the measured time includes the way of the request to the server.
    const auto silentSince = std::chrono::steady_clock::now();
    manager->GetSocket().Emit("go_silent");
    const auto reason = WaitFor("disconnect", 5s);
    ASSERT_TRUE(reason);
    EXPECT_EQ(*reason, SocketArguments{"ping timeout"});
    // No ping within interval + timeout; not much later.
    EXPECT_LT(std::chrono::steady_clock::now() - silentSince, 2s);
}

TEST_F(SocketManagerTest, ConnectErrorForAClosedPortOrABadAddress) {
    struct Case {
        std::string Name;
        std::string Url;
    };
    // The first case fails while connecting and the second because of its scheme, before there is
    // any link. Both must be reported as a connect_error event.
    const Case cases[] = {
        {"closed port", "http://127.0.0.1:" + std::to_string(ClosedPort()) + "/socket.io/"},
        {"bad address", "ftp://127.0.0.1:1/socket.io/"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        // Starts each case with an empty record, so the Saw checks below concern this client
        // alone.
        seen.clear();
        checked = 0;
        MakeClient({}, c.Url);
        manager->Open();
        const auto error = WaitFor("connect_error");
        ASSERT_TRUE(error);
        ASSERT_EQ(error->size(), 1u);
        // The wording can depend on the system, so only a string with some content is required.
        EXPECT_TRUE((*error)[0].is_string());
        EXPECT_FALSE((*error)[0].get<std::string>().empty());
        EXPECT_FALSE(Saw("connect"));
        EXPECT_FALSE(Saw("disconnect"));
    }
}

TEST_F(SocketManagerTest, WssRefusesACertificateTheSystemStoreDoesNotTrust) {
    // mkdtemp replaces the X characters in place, so this must be a writable array and not a
    // pointer to a literal.
    char pattern[] = "/tmp/nimbrel-tls-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    const std::filesystem::path dir = pattern;
    const std::string key = (dir / "key.pem").string();
    const std::string cert = (dir / "cert.pem").string();
    const std::string make = "openssl req -x509 -newkey rsa:2048 -nodes -days 1 -subj /CN=127.0.0.1 "
                             "-addext subjectAltName=IP:127.0.0.1 -keyout '" +
                             key + "' -out '" + cert + "' 2>/dev/null";
    ASSERT_EQ(std::system(make.c_str()), 0);
    StartServer({"--tls-key", key, "--tls-cert", cert});
    MakeClient({}, "wss://127.0.0.1:" + std::to_string(server->port()) + "/socket.io/");
    manager->Open();
    const auto error = WaitFor("connect_error");
    // Done before the checks below, so that a failing one among them does not leave the directory
    // behind.
    std::filesystem::remove_all(dir);
    ASSERT_TRUE(error);
    ASSERT_EQ(error->size(), 1u);
    EXPECT_NE((*error)[0].get<std::string>().find("certificate verify failed"), std::string::npos)
        << (*error)[0];
    EXPECT_FALSE(Saw("connect"));
}

TEST_F(SocketManagerTest, HandlersRunOnlyWhenTheQueueIsDrained) {
    StartServer();
    MakeClient();
    manager->Open();
    const auto deadline = std::chrono::steady_clock::now() + 10s;
    // Watches the number of waiting entries without draining, which shows that the network side
    // has delivered while no handler has run yet.
    while (queue.pending() == 0 && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(5ms);
    }
    ASSERT_GT(queue.pending(), 0u);
    EXPECT_TRUE(seen.empty());
    // connected() also stays false until the queue is drained, so the state the game sees changes
    // together with its events.
    EXPECT_FALSE(manager->GetSocket().connected());
    queue.Drain();
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].Event, "connect");
}

TEST_F(SocketManagerTest, CloseReportsAClientDisconnectDropsLateEventsAndCanConnectAgain) {
    StartServer();
    MakeClient();
    ConnectOrFail();
    manager->GetSocket().Emit("echo", "late");
    // Let the echo come back onto the queue, then close before draining it.
    std::this_thread::sleep_for(300ms);
    // The echo should already be waiting in the queue at this point. Close has to make it void,
    // and the disconnect must be the event that is reported.
    manager->Close();
    const auto reason = WaitFor("disconnect");
    ASSERT_TRUE(reason);
    EXPECT_EQ(*reason, SocketArguments{"io client disconnect"});
    RunFor(100ms);
    EXPECT_FALSE(Saw("echo_reply"));

    {
        // The log is captured for this block only. Once closed, an event is dropped with a log
        // line, unlike one emitted while connecting, which is held back and sent later.
        Engine::CapturedLog log;
        manager->GetSocket().Emit("echo", "while closed");
        EXPECT_TRUE(log.Contains("dropped"));
    }

    // Reopens the same manager, whose handlers stay registered. The next reply must be "again",
    // which also shows that "while closed" was not sent late.
    ConnectOrFail();
    manager->GetSocket().Emit("echo", "again");
    const auto reply = WaitFor("echo_reply");
    ASSERT_TRUE(reply);
    EXPECT_EQ(*reply, SocketArguments{"again"});
}

TEST_F(SocketManagerTest, DestroyingWhileConnectedIsCleanAndLeavesNoHandlerToRun) {
    StartServer();
    MakeClient();
    ConnectOrFail();
    manager->GetSocket().Emit("echo", "in flight");
    // Gives the echo time to reach the queue, so that the manager is destroyed while work for it
    // is still waiting there.
    std::this_thread::sleep_for(200ms);
    manager.reset();
    // Removes the recorded connect, so any entry found after this point comes from a handler that
    // ran after the manager was gone.
    seen.clear();
    RunFor(100ms);
    EXPECT_TRUE(seen.empty());
}

// The link's end runs on the network thread while the manager goes: a game that replaces its
// manager just after the server dropped it must not crash.
TEST_F(SocketManagerTest, DestroyingWhileTheServerDropsTheLinkIsClean) {
    StartServer();
    for (int round = 0; round < 30; ++round) {
        SCOPED_TRACE(round);
        MakeClient();
        ConnectOrFail();
        manager->GetSocket().Emit("disconnect_me");
        // The delay goes from 0 to 1800 microseconds in steps of 200, and 30 rounds try each step
        // three times. This moves the destruction to different moments of the server's disconnect.
        std::this_thread::sleep_for(std::chrono::microseconds(200 * (round % 10)));
        manager.reset();
    }
    seen.clear();
    RunFor(50ms);
    EXPECT_TRUE(seen.empty());
}

TEST_F(SocketManagerTest, AHandlerMayDestroyTheManager) {
    StartServer();
    MakeClient();
    int laterCalls = 0;
    // Destroys the manager from inside one of its own handlers, while the event is still being
    // handed out. The handler added next belongs to the same event and must then not run.
    manager->GetSocket().On("connect", [this](const SocketArguments&) { manager.reset(); });
    manager->GetSocket().On("connect", [&laterCalls](const SocketArguments&) { ++laterCalls; });
    manager->Open();
    // Does not use WaitFor, since the point is that nothing more happens after the connect has
    // been handled.
    RunFor(1s);
    EXPECT_EQ(manager, nullptr);
    EXPECT_EQ(laterCalls, 0);
}

TEST(SocketManagerAddress, BuildsTheWebsocketAddress) {
    struct Case {
        std::string Url;
        SocketOptions Options;
        // No value means that the URL must be refused.
        std::optional<WebSocketAddress> Expected;
    };
    // http and ws give a plain link with port 80 by default, https and wss a secure one with port
    // 443. The scheme is read without regard to case, a missing path becomes /socket.io/, and the
    // brackets around an IPv6 address are removed. Port 0, 65536 (one past the largest), an empty
    // port, a user name and an existing query are all refused.
    const Case cases[] = {
        {"http://127.0.0.1:3000/socket.io/",
         {.Query = {{"sessionTicket", "a+b/c=="}, {"titleId", "T 1"}}},
         WebSocketAddress{
             false, "127.0.0.1", 3000,
             "/socket.io/?EIO=4&transport=websocket&sessionTicket=a%2Bb%2Fc%3D%3D&titleId=T%201"}},
        {"wss://match.example.org/socket.io/",
         {},
         WebSocketAddress{true, "match.example.org", 443, "/socket.io/?EIO=4&transport=websocket"}},
        {"HTTPS://h:8443", {}, WebSocketAddress{true, "h", 8443, "/socket.io/?EIO=4&transport=websocket"}},
        {"ws://[::1]:81/io/", {}, WebSocketAddress{false, "::1", 81, "/io/?EIO=4&transport=websocket"}},
        {"ws://h", {}, WebSocketAddress{false, "h", 80, "/socket.io/?EIO=4&transport=websocket"}},
        {"127.0.0.1:3000", {}, std::nullopt},
        {"ftp://h/", {}, std::nullopt},
        {"http://:3000/", {}, std::nullopt},
        {"http://h:/", {}, std::nullopt},
        {"http://h:0/", {}, std::nullopt},
        {"http://h:65536/", {}, std::nullopt},
        {"http://h:12a/", {}, std::nullopt},
        {"http://user:pw@h/", {}, std::nullopt},
        {"http://h/socket.io/?x=1", {}, std::nullopt},
        {"ws://[::1/", {}, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Url);
        const auto address = SocketManager::BuildAddress(c.Url, c.Options);
        // Stops a row whose outcome differs from the expected one, so the address below is read
        // only when there is one.
        ASSERT_EQ(address.ok(), c.Expected.has_value());
        if (c.Expected) {
            EXPECT_EQ(*address, *c.Expected);
        }
    }
}

} // namespace
