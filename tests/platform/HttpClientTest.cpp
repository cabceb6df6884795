/*
 * Tests HttpClient against real servers on the loopback: a TestServer with fixed routes, a
 * hand-written ClosingServer that drops a kept connection, and TLS servers with certificates made
 * on the spot. The client does its work in the background and posts completions to a main-thread
 * queue, so a test sends a request, drains the queue with DrainUntil and then looks at what a
 * Completions object recorded. Many tests drain once more at the end, because a request must
 * complete exactly once. Upper time limits show that time-outs, aborts and destruction do not wait
 * for a slow server.
 */
#include "platform/HttpClient.h"
#include "platform/Url.h"

#include <gtest/gtest.h>
#include <httplib.h>
#include <netinet/in.h>
#include <openssl/pem.h>
#include <openssl/x509v3.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <thread>
#include <vector>

using namespace Platform;
using namespace std::chrono_literals;

namespace {

// Runs the main-thread queue until the predicate holds or the time is up.
bool DrainUntil(Engine::MainThreadQueue& queue, const std::function<bool()>& done,
                std::chrono::milliseconds limit = 5000ms) {
    // The predicate is checked before the first drain, so a condition that already holds returns
    // true without running anything from the queue.
    auto end = std::chrono::steady_clock::now() + limit;
    while (!done()) {
        if (std::chrono::steady_clock::now() > end)
            return false;
        // Callbacks run here, on the caller's thread, so the predicate may read what they wrote
        // without a lock.
        queue.Drain();
        std::this_thread::sleep_for(1ms);
    }
    return true;
}

// Records every completion a request gets.
struct Completions {
    std::vector<HttpResult> results;
    HttpClient::Callback Add() {
        // Captures this, so the object must stay at its address and outlive the requests whose
        // callbacks it made.
        return [this](const HttpResult& r) { results.push_back(r); };
    }
};

// A real HTTP(S) server on 127.0.0.1 and a port of the system's choosing.
class TestServer {
public:
    // Takes the server as a pointer to the base class, so the TLS test can pass an SSLServer and
    // use the same routes.
    explicit TestServer(std::unique_ptr<httplib::Server> server) : _server(std::move(server)) {
        auto& s = *_server;
        s.Get("/hello", [](const httplib::Request&, httplib::Response& res) {
            res.set_header("X-Reply", "yes");
            res.set_content("hi there", "text/plain");
        });
        s.Get("/echo", [](const httplib::Request& req, httplib::Response& res) {
            // target is the path and query as they came over the wire, before decoding, so a test
            // can compare the exact encoding.
            res.set_content(req.get_header_value("X-Token") + "|" + req.target, "text/plain");
        });
        s.Post("/echo", [](const httplib::Request& req, httplib::Response& res) {
            res.set_header("X-Got-Type", req.get_header_value("Content-Type"));
            res.set_content(req.body, "application/octet-stream");
        });
        // Which connection a request came on: its peer's port.
        s.Get("/port", [](const httplib::Request& req, httplib::Response& res) {
            res.set_content(std::to_string(req.remote_port), "text/plain");
        });
        s.Post("/port", [](const httplib::Request& req, httplib::Response& res) {
            res.set_content(std::to_string(req.remote_port), "text/plain");
        });
        s.Get("/fail", [](const httplib::Request&, httplib::Response& res) {
            res.status = 500;
            res.set_content("boom", "text/plain");
        });
        s.Get("/slow", [this](const httplib::Request&, httplib::Response& res) {
            // Counted before the wait, so a test that sees the count knows that its request has
            // reached the handler.
            ++_slowStarted;
            std::unique_lock lock(_mutex);
            // Holds the answer back until the destructor releases it, or for 5 s. The predicate
            // also covers a release that happened before the wait began.
            _released.wait_for(lock, 5s, [this] { return _release; });
            res.set_content("late", "text/plain");
        });
        // A body declared at its full length, and a chunked one that never ends.
        s.Get("/large", [](const httplib::Request& req, httplib::Response& res) {
            res.set_content(std::string(std::stoul(req.get_param_value("bytes")), 'x'), "text/plain");
        });
        s.Get("/endless", [this](const httplib::Request&, httplib::Response& res) {
            // The provider is called again for each further chunk. Returning false ends the
            // answer, either on release or when the client has gone and the write fails.
            res.set_chunked_content_provider("text/plain", [this](std::size_t, httplib::DataSink& sink) {
                static const std::string chunk(16 * 1024, 'y');
                std::lock_guard lock(_mutex);
                return !_release && sink.write(chunk.data(), chunk.size());
            });
        });
        // More requests on one connection than httplib's default of 5, for the reuse test.
        s.set_keep_alive_max_count(100);
        // Binding before the thread starts makes the port known as soon as the constructor
        // returns.
        _port = s.bind_to_any_port("127.0.0.1");
        _thread = std::thread([&s] { s.listen_after_bind(); });
        // Waits up to about 1 s for the server to run. Tests can assert running() to tell a failed
        // start from a failed request.
        for (int i = 0; i < 500 && !s.is_running(); ++i)
            std::this_thread::sleep_for(2ms);
    }
    ~TestServer() {
        {
            // The handlers are released before the server is stopped and joined, since one waiting
            // in /slow could otherwise hold the end up for 5 s. The lock is confined to this block
            // because the handlers need the mutex to finish.
            std::lock_guard lock(_mutex);
            _release = true;
        }
        _released.notify_all();
        _server->stop();
        _thread.join();
    }

    int port() const { return _port; }
    int slowStarted() const { return _slowStarted; }
    bool running() const { return _server->is_running(); }

private:
    std::unique_ptr<httplib::Server> _server;
    int _port = -1;
    std::thread _thread;
    std::mutex _mutex;
    std::condition_variable _released;
    // Guarded by _mutex and read by both the /slow and /endless handlers.
    bool _release = false;
    // Atomic because handler threads count it up while the test's thread reads it.
    std::atomic<int> _slowStarted{0};
};

// The client is declared after the queue and the server, so it is destroyed before both.
class HttpClientTest : public ::testing::Test {
protected:
    std::string At(const std::string& path) const {
        return "http://127.0.0.1:" + std::to_string(server.port()) + path;
    }

    Engine::MainThreadQueue queue;
    TestServer server{std::make_unique<httplib::Server>()};
    HttpClient client{queue};
    // Declared last and so destroyed before the client. That relies on the client's destructor
    // calling nothing back, which a test below checks.
    Completions got;
};

} // namespace

TEST_F(HttpClientTest, GetDeliversStatusHeadersAndBodyOnlyOnDrain) {
    ASSERT_TRUE(server.running());
    client.Get(At("/hello"), {}, got.Add());
    // The completion waits in the queue until the main thread drains it.
    auto until = std::chrono::steady_clock::now() + 5s;
    // Looks only at the number of waiting entries and drains nothing, so the callback has had no
    // chance to run when the next lines check it.
    while (queue.pending() == 0 && std::chrono::steady_clock::now() < until)
        std::this_thread::sleep_for(1ms);
    ASSERT_EQ(queue.pending(), 1u);
    EXPECT_TRUE(got.results.empty());
    queue.Drain();
    ASSERT_EQ(got.results.size(), 1u);
    ASSERT_TRUE(got.results[0].ok()) << got.results[0].failure().Message;
    const HttpResponse& r = got.results[0].response();
    EXPECT_EQ(r.Status, 200);
    EXPECT_EQ(r.Body, "hi there");
    // Asked for in lower case although the server sent "X-Reply": header names do not depend on
    // case.
    EXPECT_EQ(r.Header("x-reply"), "yes");
    EXPECT_EQ(r.Header("Content-Type"), "text/plain");
}

TEST_F(HttpClientTest, HeadersAndAnEncodedQueryReachTheServerUnchanged) {
    // The ticket contains characters with a meaning in a query. "+" must travel as %2B, "/" as
    // %2F, "=" as %3D and the space as %20, or the server could read another value.
    std::string query = Url::BuildQuery({{"sessionTicket", "A+B/C=="}, {"titleId", "T 1"}});
    client.Get(At("/echo?" + query), {{"X-Token", "tok en"}}, got.Add());
    ASSERT_TRUE(DrainUntil(queue, [&] { return !got.results.empty(); }));
    ASSERT_TRUE(got.results[0].ok()) << got.results[0].failure().Message;
    EXPECT_EQ(got.results[0].response().Body, "tok en|/echo?sessionTicket=A%2BB%2FC%3D%3D&titleId=T%201");
}

TEST_F(HttpClientTest, PostSendsBodyAndContentType) {
    // Characters outside ASCII take several bytes each in UTF-8, so a length counted in characters
    // would cut the body short.
    std::string body = "{\"a\":\"ü🚀\"}";
    body.push_back('\0'); // bytes, not just text
    client.Post(At("/echo"), {{"Content-Type", "application/json"}}, body, got.Add());
    ASSERT_TRUE(DrainUntil(queue, [&] { return !got.results.empty(); }));
    ASSERT_TRUE(got.results[0].ok()) << got.results[0].failure().Message;
    // std::string compares by length, so the zero byte at the end has to come back too.
    EXPECT_EQ(got.results[0].response().Body, body);
    EXPECT_EQ(got.results[0].response().Header("X-Got-Type"), "application/json");
}

TEST_F(HttpClientTest, AServerErrorIsAnAnswer) {
    client.Get(At("/fail"), {}, got.Add());
    ASSERT_TRUE(DrainUntil(queue, [&] { return !got.results.empty(); }));
    // ok() says that an answer arrived. Whether the server was content is a matter of its status.
    ASSERT_TRUE(got.results[0].ok());
    EXPECT_EQ(got.results[0].response().Status, 500);
    EXPECT_EQ(got.results[0].response().Body, "boom");
}

TEST_F(HttpClientTest, FailuresHaveAKind) {
    int closedPort;
    {
        // Gets a port from the system and gives it back at the end of the block, so that nothing
        // should be listening there when the case runs.
        TestServer gone{std::make_unique<httplib::Server>()};
        closedPort = gone.port();
    }
    struct Case {
        const char* what;
        HttpRequest request;
        HttpFailureKind kind;
    };
    auto get = [](std::string url, HttpHeaders headers = {}) {
        HttpRequest r;
        r.Url = std::move(url);
        r.Headers = std::move(headers);
        return r;
    };
    HttpRequest slow = get(At("/slow"));
    // Far below the handler's wait of 5 s, so the time-out comes first.
    slow.Timeout = 200ms;
    // The cases with a line break would put a header line of their own into the request if they
    // were sent as they are. The client must refuse them and report a Connection failure, as for
    // an address it cannot use.
    const Case cases[] = {
        {"time-out", slow, HttpFailureKind::Timeout},
        {"closed port", get("http://127.0.0.1:" + std::to_string(closedPort) + "/"),
         HttpFailureKind::Connection},
        {"not http", get("ftp://127.0.0.1/x"), HttpFailureKind::Connection},
        {"no host", get("http:///x"), HttpFailureKind::Connection},
        {"space in the address", get(At("/hello HTTP/1.1\r\nX-Evil: 1")), HttpFailureKind::Connection},
        {"header line break", get(At("/echo"), {{"X-Token", "a\r\nX-Evil: 1"}}), HttpFailureKind::Connection},
        {"bad header name", get(At("/echo"), {{"X Token", "a"}}), HttpFailureKind::Connection},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new recorder for each case, so index 0 is that case's own completion.
        Completions one;
        auto start = std::chrono::steady_clock::now();
        client.Send(c.request, one.Add());
        ASSERT_TRUE(DrainUntil(queue, [&] { return !one.results.empty(); }));
        ASSERT_FALSE(one.results[0].ok());
        // Compares the names and not the enum values, so a mismatch prints readable words.
        EXPECT_EQ(HttpFailureKindName(one.results[0].failure().Kind),
                  std::string(HttpFailureKindName(c.kind)))
            << one.results[0].failure().Message;
        EXPECT_LT(std::chrono::steady_clock::now() - start, 2s);
        // A second completion that is already waiting would run here and raise the count.
        queue.Drain();
        EXPECT_EQ(one.results.size(), 1u);
    }
}

TEST_F(HttpClientTest, AnAnswerOverTheBoundFailsBeforeItIsHeld) {
    // 64 * 1024 is 65536, the number in the message expected below.
    constexpr std::size_t bound = 64 * 1024;
    HttpClient bounded{queue, HttpClientOptions{.CaFile = {}, .MaxAnswerBytes = bound}};
    struct Case {
        const char* what;
        std::string path;
        bool ok;
    };
    // The bound itself is still allowed: 65536 bytes pass and 65537 fail. The endless answer
    // declares no length, so the client has to count as it reads; with chunks of 16 KiB the fifth
    // one goes over.
    const Case cases[] = {
        {"exactly the bound", "/large?bytes=" + std::to_string(bound), true},
        {"declared over the bound", "/large?bytes=" + std::to_string(bound + 1), false},
        {"chunked without end", "/endless", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Completions one;
        auto start = std::chrono::steady_clock::now();
        bounded.Get(At(c.path), {}, one.Add());
        ASSERT_TRUE(DrainUntil(queue, [&] { return !one.results.empty(); }));
        // An endless body would keep the client reading, so finishing early shows that it stops at
        // the bound.
        EXPECT_LT(std::chrono::steady_clock::now() - start, 2s);
        ASSERT_EQ(one.results[0].ok(), c.ok);
        if (c.ok) {
            EXPECT_EQ(one.results[0].response().Body.size(), bound);
        } else {
            EXPECT_EQ(one.results[0].failure().Kind, HttpFailureKind::Connection);
            EXPECT_EQ(one.results[0].failure().Message, "the answer is larger than 65536 bytes");
        }
    }
    // The default bound takes a large answer a real backend could give.
    client.Get(At("/large?bytes=" + std::to_string(2 * 1024 * 1024)), {}, got.Add());
    ASSERT_TRUE(DrainUntil(queue, [&] { return !got.results.empty(); }));
    ASSERT_TRUE(got.results[0].ok()) << got.results[0].failure().Message;
    EXPECT_EQ(got.results[0].response().Body.size(), 2u * 1024 * 1024);
}

TEST_F(HttpClientTest, AbortReportsAbortedOnceEvenWhenTheAnswerComesLater) {
    auto id = client.Get(At("/slow"), {}, got.Add());
    auto until = std::chrono::steady_clock::now() + 5s;
    // Waits until the handler holds the request, so that the abort hits one in flight and not one
    // that is still to be sent.
    while (server.slowStarted() == 0 && std::chrono::steady_clock::now() < until)
        std::this_thread::sleep_for(1ms);
    ASSERT_EQ(server.slowStarted(), 1);
    // The outcome is fixed here, but its callback still goes through the queue.
    client.Abort(id);
    EXPECT_TRUE(got.results.empty()); // not inside the call
    ASSERT_TRUE(DrainUntil(queue, [&] { return !got.results.empty(); }));
    ASSERT_FALSE(got.results[0].ok());
    EXPECT_EQ(got.results[0].failure().Kind, HttpFailureKind::Aborted);
    client.Abort(id); // already decided: nothing more
    // An id this test was not given must be ignored without a completion.
    client.Abort(12345);
    // Leaves time for a second completion to be posted before the last drain looks for it.
    std::this_thread::sleep_for(100ms);
    queue.Drain();
    EXPECT_EQ(got.results.size(), 1u);
}

TEST_F(HttpClientTest, EveryRequestCompletesExactlyOnce) {
    constexpr int count = 24;
    // Sized once and indexed by request, so the references held by the callbacks stay valid.
    std::vector<int> calls(count, 0);
    std::vector<HttpRequestId> ids;
    for (int i = 0; i < count; ++i) {
        // Of the 24 requests, the 8 with an index divisible by 3 go to /slow and run into 300 ms.
        // The 6 with i % 4 == 1 are aborted, and 9 and 21 are both, so there a time-out and an
        // abort compete.
        HttpRequest r{
            HttpMethod::Get, At(i % 3 == 0 ? "/slow" : "/hello"), {}, "", i % 3 == 0 ? 300ms : 5000ms};
        ids.push_back(client.Send(r, [&calls, i](const HttpResult&) { ++calls[i]; }));
        if (i % 4 == 1)
            client.Abort(ids.back());
    }
    // Waits only until no request is left without a completion. Whether one got two is seen after
    // the pause.
    ASSERT_TRUE(DrainUntil(queue, [&] { return std::count(calls.begin(), calls.end(), 0) == 0; }));
    std::this_thread::sleep_for(100ms);
    queue.Drain();
    // A request completed twice would hold 2 and be missing from this count.
    EXPECT_EQ(std::count(calls.begin(), calls.end(), 1), count);
}

TEST_F(HttpClientTest, DestroyingTheClientAbortsJoinsAndCallsNothingBack) {
    bool called = false;
    auto owned = std::make_unique<HttpClient>(queue);
    // Leaves the client with one request in flight and one finished but undelivered, the two
    // states its destructor has to deal with.
    owned->Get(At("/slow"), {}, [&](const HttpResult&) { called = true; });
    owned->Get(At("/hello"), {}, [&](const HttpResult&) { called = true; });
    auto until = std::chrono::steady_clock::now() + 5s;
    while ((server.slowStarted() == 0 || queue.pending() == 0) && std::chrono::steady_clock::now() < until)
        std::this_thread::sleep_for(1ms);
    ASSERT_EQ(queue.pending(), 1u); // the /hello answer, posted but not yet delivered
    auto start = std::chrono::steady_clock::now();
    owned.reset();
    // Less than the 5 s that /slow may wait, so the destructor must break the request off and not
    // sit it out.
    EXPECT_LT(std::chrono::steady_clock::now() - start, 2s);
    // The /hello completion was posted before the client went. Draining now must neither call back
    // nor touch the destroyed client.
    queue.Drain();
    EXPECT_FALSE(called);
}

TEST_F(HttpClientTest, RequestsOneAfterTheOtherShareOneConnection) {
    // The server's idea of the connection is the client's port; a new connection is a new port.
    std::set<std::string> ports;
    // Alternates between GET and POST, since both are meant to share the connection.
    for (int i = 0; i < 6; ++i) {
        Completions one;
        if (i % 2 == 0)
            client.Get(At("/port"), {}, one.Add());
        else
            client.Post(At("/port"), {{"Content-Type", "text/plain"}}, "x", one.Add());
        // Each request finishes before the next is sent. Requests side by side would need
        // connections of their own and prove nothing about reuse.
        ASSERT_TRUE(DrainUntil(queue, [&] { return !one.results.empty(); }));
        ASSERT_TRUE(one.results[0].ok()) << one.results[0].failure().Message;
        ports.insert(one.results[0].response().Body);
    }
    EXPECT_EQ(ports.size(), 1u);
}

TEST_F(HttpClientTest, TimeOutsAndAbortsFreeThePoolForWhatWaits) {
    // More slow requests than the pool has threads: the ones waiting for a thread time out from
    // their Send as well, and a request behind them all still gets its answer.
    std::vector<Completions> slow(6);
    auto start = std::chrono::steady_clock::now();
    for (auto& one : slow)
        client.Send(HttpRequest{HttpMethod::Get, At("/slow"), {}, "", 300ms}, one.Add());
    Completions aborted;
    auto waitingId = client.Get(At("/hello"), {}, aborted.Add());
    client.Get(At("/hello"), {}, got.Add());
    // Aborted while it stands behind the slow requests, so a request that may not have a thread
    // yet must complete as well.
    client.Abort(waitingId);
    ASSERT_TRUE(DrainUntil(queue, [&] {
        return !got.results.empty() &&
               std::all_of(slow.begin(), slow.end(), [](auto& one) { return !one.results.empty(); });
    }));
    // The six slow requests are to end at about 300 ms from their Send. Waiting for the server's
    // answers would take up to 5 s.
    EXPECT_LT(std::chrono::steady_clock::now() - start, 2s);
    for (auto& one : slow) {
        ASSERT_FALSE(one.results[0].ok());
        EXPECT_EQ(one.results[0].failure().Kind, HttpFailureKind::Timeout);
    }
    // The loop above did not wait for this one, so its completion must have been delivered no
    // later than the others.
    ASSERT_EQ(aborted.results.size(), 1u);
    EXPECT_EQ(aborted.results[0].failure().Kind, HttpFailureKind::Aborted);
    ASSERT_TRUE(got.results[0].ok()) << got.results[0].failure().Message;
    EXPECT_EQ(got.results[0].response().Body, "hi there");
    std::this_thread::sleep_for(100ms);
    queue.Drain();
    EXPECT_EQ(got.results.size(), 1u);
    EXPECT_EQ(aborted.results.size(), 1u);
}

namespace {

// A server that answers the first request of its first connection, keeps the connection, and
// closes it unanswered at the second request, as a server that goes away between requests
// would; every later connection is answered. It counts the requests it read.
class ClosingServer {
public:
    // The zeroed address leaves the port at 0, so the system picks one, and getsockname reads it
    // back. The thread starts last, when the socket is already listening.
    ClosingServer() {
        _listener = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(_listener, reinterpret_cast<sockaddr*>(&address), sizeof address);
        ::listen(_listener, 8);
        socklen_t length = sizeof address;
        ::getsockname(_listener, reinterpret_cast<sockaddr*>(&address), &length);
        _port = ntohs(address.sin_port);
        _thread = std::thread([this] { Serve(); });
    }
    ~ClosingServer() {
        ::shutdown(_listener, SHUT_RDWR);
        // Shutting the listener down makes the blocked accept fail, which ends Serve. The
        // descriptor is closed only after the join, so the thread cannot be using a number that
        // has been given out again.
        _thread.join();
        ::close(_listener);
    }
    int port() const { return _port; }
    int requests() const { return _requests; }

private:
    // Reads one request head and its body; false at the connection's end.
    static bool ReadRequest(int fd) {
        std::string head;
        char c;
        // Reads byte by byte up to the empty line, so nothing of the body or of a next request on
        // the same connection is swallowed.
        while (head.find("\r\n\r\n") == std::string::npos) {
            if (::recv(fd, &c, 1, 0) != 1)
                return false;
            head.push_back(c);
        }
        std::size_t length = 0;
        // "Content-Length: " is 16 characters long, so the number starts at + 16. Without the
        // header the body counts as empty.
        if (auto at = head.find("Content-Length: "); at != std::string::npos)
            length = std::stoul(head.substr(at + 16));
        for (std::size_t i = 0; i < length; ++i)
            if (::recv(fd, &c, 1, 0) != 1)
                return false;
        return true;
    }
    void Serve() {
        static const std::string answer = "HTTP/1.1 200 OK\r\nContent-Length: 2\r\n\r\nok";
        // Serves one connection after the other. The next is accepted only when the current one
        // has ended on either side.
        for (int connection = 0;; ++connection) {
            int fd = ::accept(_listener, nullptr, nullptr);
            if (fd < 0)
                return;
            for (int request = 0; ReadRequest(fd); ++request) {
                // Counted before the decision to close, so a request that was read but not
                // answered is included.
                ++_requests;
                // The second request on the first connection. Leaving the loop closes the
                // connection without an answer.
                if (connection == 0 && request == 1)
                    break;
                ::send(fd, answer.data(), answer.size(), MSG_NOSIGNAL);
            }
            ::close(fd);
        }
    }

    int _listener = -1;
    int _port = 0;
    // Written by the server's thread and read by the test's.
    std::atomic<int> _requests{0};
    std::thread _thread;
};

} // namespace

TEST(HttpClientReuse, AClosedKeptAliveConnectionResendsOnlyWhatIsSafeToSendTwice) {
    struct Case {
        const char* what;
        HttpMethod method;
        bool ok;      // the second request's outcome
        int requests; // the requests the server read in all
    };
    const Case cases[] = {
        // Reading a GET twice changes nothing, so it goes again on a new connection.
        {"GET", HttpMethod::Get, true, 3},
        // The server may have acted on the POST before it closed: it is not sent again.
        {"POST", HttpMethod::Post, false, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new server for each case, because its special behaviour belongs to the first
        // connection it accepts.
        ClosingServer server;
        Engine::MainThreadQueue queue;
        HttpClient client{queue};
        const std::string url = "http://127.0.0.1:" + std::to_string(server.port()) + "/x";
        for (int i = 0; i < 2; ++i) {
            Completions one;
            client.Send(HttpRequest{c.method, url, {}, "body", 3000ms}, one.Add());
            ASSERT_TRUE(DrainUntil(queue, [&] { return !one.results.empty(); }));
            // The first request must succeed for either method, as it opens the connection that
            // the second one finds closed.
            ASSERT_EQ(one.results[0].ok(), i == 0 || c.ok)
                << (one.results[0].ok() ? "" : one.results[0].failure().Message);
            if (one.results[0].ok())
                EXPECT_EQ(one.results[0].response().Body, "ok");
            else
                EXPECT_EQ(one.results[0].failure().Kind, HttpFailureKind::Connection);
            std::this_thread::sleep_for(50ms);
            queue.Drain();
            EXPECT_EQ(one.results.size(), 1u);
        }
        // For GET the server reads the first request, the second one that it drops, and its repeat
        // on a new connection, which makes 3. For POST it stops at 2.
        EXPECT_EQ(server.requests(), c.requests);
    }
}

namespace {

// A self-signed certificate for the given subject alternative name, written as PEM files into
// a fresh directory.
struct TestCertificate {
    // Owned by this object and removed with it, so the files exist only as long as the certificate
    // does.
    std::filesystem::path dir;
    std::string cert;
    std::string key;

    explicit TestCertificate(const char* altName) {
        std::string pattern = (std::filesystem::temp_directory_path() / "nimbrel-tls-XXXXXX").string();
        dir = mkdtemp(pattern.data());
        cert = (dir / "cert.pem").string();
        key = (dir / "key.pem").string();

        EVP_PKEY* pkey = EVP_EC_gen("P-256");
        X509* x = X509_new();
        // The version field counts from zero, so 2 means version 3, which is the one that allows
        // extensions.
        X509_set_version(x, 2);
        ASN1_INTEGER_set(X509_get_serialNumber(x), 1);
        // Valid from a minute ago until an hour from now, so a start time equal to the current
        // second cannot count as lying in the future.
        X509_gmtime_adj(X509_getm_notBefore(x), -60);
        X509_gmtime_adj(X509_getm_notAfter(x), 3600);
        X509_set_pubkey(x, pkey);
        X509_NAME* name = X509_get_subject_name(x);
        X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC,
                                   reinterpret_cast<const unsigned char*>("Nimbrel test"), -1, -1, 0);
        // Issuer and subject are the same name, which together with signing by its own key makes
        // the certificate self-signed.
        X509_set_issuer_name(x, name);
        X509V3_CTX ctx;
        X509V3_set_ctx_nodb(&ctx);
        X509V3_set_ctx(&ctx, x, x, nullptr, nullptr, 0);
        // The alternative name is what the client compares with the host of the address. CA:TRUE
        // lets the certificate stand in a CA file as the issuer of itself.
        for (auto [nid, value] :
             {std::pair{NID_subject_alt_name, altName}, {NID_basic_constraints, "critical,CA:TRUE"}}) {
            X509_EXTENSION* ext = X509V3_EXT_conf_nid(nullptr, &ctx, nid, value);
            // X509_add_ext stores a copy, so the extension is freed right after. -1 appends it at
            // the end.
            X509_add_ext(x, ext, -1);
            X509_EXTENSION_free(ext);
        }
        // The signature covers the fields set above, so signing has to come last.
        X509_sign(x, pkey, EVP_sha256());
        FILE* f = std::fopen(cert.c_str(), "w");
        PEM_write_X509(f, x);
        std::fclose(f);
        f = std::fopen(key.c_str(), "w");
        // No cipher is given, so the key is written unencrypted and the server can load it without
        // a password.
        PEM_write_PrivateKey(f, pkey, nullptr, nullptr, 0, nullptr, nullptr);
        std::fclose(f);
        X509_free(x);
        EVP_PKEY_free(pkey);
    }
    ~TestCertificate() { std::filesystem::remove_all(dir); }
};

} // namespace

TEST(HttpClientTls, VerifiesTheServerCertificate) {
    // Declared before the servers, so the files outlive the servers that use them.
    TestCertificate good("IP:127.0.0.1");
    TestCertificate otherHost("DNS:elsewhere.test");
    TestServer server{std::make_unique<httplib::SSLServer>(good.cert.c_str(), good.key.c_str())};
    TestServer wrongName{std::make_unique<httplib::SSLServer>(otherHost.cert.c_str(), otherHost.key.c_str())};
    ASSERT_TRUE(server.running());
    ASSERT_TRUE(wrongName.running());
    auto at = [](const TestServer& s) { return "https://127.0.0.1:" + std::to_string(s.port()) + "/hello"; };

    struct Case {
        const char* what;
        std::string caFile;
        std::string url;
        // Empty when the request must succeed.
        std::optional<HttpFailureKind> failure;
    };
    // The last case trusts the certificate through the CA file and differs only in the name, so it
    // fails on the host check alone. The two before it have the right name but no trusted issuer.
    const Case cases[] = {
        {"trusted through the CA file", good.cert, at(server), std::nullopt},
        {"system store does not know it", "", at(server), HttpFailureKind::Tls},
        {"another CA", otherHost.cert, at(server), HttpFailureKind::Tls},
        {"trusted, but for another host name", otherHost.cert, at(wrongName), HttpFailureKind::Tls},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Engine::MainThreadQueue queue;
        // The CA file is given at construction, so each case needs a client of its own.
        HttpClient client(queue, HttpClientOptions{c.caFile});
        Completions got;
        client.Get(c.url, {}, got.Add());
        ASSERT_TRUE(DrainUntil(queue, [&] { return !got.results.empty(); }));
        if (!c.failure) {
            ASSERT_TRUE(got.results[0].ok()) << got.results[0].failure().Message;
            EXPECT_EQ(got.results[0].response().Body, "hi there");
        } else {
            ASSERT_FALSE(got.results[0].ok());
            EXPECT_EQ(got.results[0].failure().Kind, *c.failure) << got.results[0].failure().Message;
        }
    }
}
