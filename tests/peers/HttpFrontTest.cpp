#include "peers/backend/HttpFront.h"
#include "tests/peers/BackendFixture.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace NimbrelBackendTest {
namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

// A plain TCP connection, so a test can send exactly the bytes a client would, or fail to.
class RawConnection {
public:
    explicit RawConnection(int port) {
        _fd = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_port = htons(static_cast<uint16_t>(port));
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        _connected = connect(_fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
    }
    ~RawConnection() { close(_fd); }
    RawConnection(const RawConnection&) = delete;
    RawConnection& operator=(const RawConnection&) = delete;

    bool Connected() const { return _connected; }
    bool Send(const std::string& bytes) {
        return send(_fd, bytes.data(), bytes.size(), MSG_NOSIGNAL) == static_cast<ssize_t>(bytes.size());
    }
    // One whole answer (status line, headers, Content-Length body); empty when none came in time.
    std::string ReadAnswer(std::chrono::milliseconds within = 5000ms) {
        const auto deadline = Clock::now() + within;
        for (;;) {
            const size_t headerEnd = _buffer.find("\r\n\r\n");
            if (headerEnd != std::string::npos) {
                const size_t at = _buffer.find("Content-Length: ");
                const size_t length = at < headerEnd ? std::stoul(_buffer.substr(at + 16)) : 0;
                if (_buffer.size() >= headerEnd + 4 + length) {
                    std::string answer = _buffer.substr(0, headerEnd + 4 + length);
                    _buffer.erase(0, answer.size());
                    return answer;
                }
            }
            if (!Receive(deadline))
                return {};
        }
    }
    // Whether the service closed the connection within the time (reading past anything it sent).
    bool ClosedWithin(std::chrono::milliseconds within) {
        const auto deadline = Clock::now() + within;
        while (Receive(deadline)) {
        }
        return _closed;
    }

private:
    bool Receive(Clock::time_point deadline) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
        pollfd waiting{_fd, POLLIN, 0};
        if (left <= 0ms || poll(&waiting, 1, static_cast<int>(left.count())) <= 0)
            return false;
        char chunk[4096];
        const ssize_t n = recv(_fd, chunk, sizeof chunk, 0);
        if (n <= 0) {
            _closed = true;
            return false;
        }
        _buffer.append(chunk, static_cast<size_t>(n));
        return true;
    }

    int _fd = -1;
    bool _connected = false;
    bool _closed = false;
    std::string _buffer;
};

std::string Request(const std::string& path, const std::string& body, const std::string& extraHeaders = "") {
    return "POST " + path + " HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Type: application/json\r\n" +
           extraHeaders + "Content-Length: " + std::to_string(body.size()) + "\r\n\r\n" + body;
}

std::string LoginBody(const std::string& device) {
    return R"({"TitleId":"NIMBREL","AndroidDeviceId":")" + device + R"(","CreateAccount":true})";
}

std::string StatusOf(const std::string& answer) {
    return answer.substr(0, answer.find("\r\n"));
}

std::string BodyOf(const std::string& answer) {
    const size_t at = answer.find("\r\n\r\n");
    return at == std::string::npos ? std::string() : answer.substr(at + 4);
}

class HttpFrontTest : public BackendFixture {
protected:
    // Few workers and long deadlines: only the front's design, not a time-out, can keep it serving.
    void Restart(int workers, std::chrono::milliseconds read, std::chrono::milliseconds keepAlive) {
        service.reset();
        NimbrelBackend::ServiceOptions options;
        options.DataFolder = data.path() / "data";
        options.ContentFolder = ContentFolder();
        options.SecretKey = SecretKey;
        options.Workers = workers;
        options.ReadTimeout = read;
        options.KeepAliveTimeout = keepAlive;
        auto created = NimbrelBackend::Service::Create(options);
        ASSERT_TRUE(created) << created.error().Message;
        service = std::move(*created);
        auto port = service->Start("127.0.0.1", 0);
        ASSERT_TRUE(port);
        api = std::make_unique<ApiClient>(*port);
    }
};

TEST_F(HttpFrontTest, OneConnectionCarriesRequestsInEveryShapeAClientSends) {
    RawConnection connection(service->Port());
    ASSERT_TRUE(connection.Connected());
    struct Case {
        const char* Name;
        std::vector<std::string> Pieces; // sent apart, with a pause between them
        int Answers;
    };
    const std::string chunkedBody = LoginBody("chunked");
    char size[16];
    std::snprintf(size, sizeof size, "%zx", chunkedBody.size() - 10);
    const Case cases[] = {
        {"whole", {Request("/Client/LoginWithAndroidDeviceID", LoginBody("whole"))}, 1},
        {"in pieces",
         {"POST /Client/LoginWith",
          "AndroidDeviceID HTTP/1.1\r\nContent-Type: application/json\r\nContent-Le",
          "ngth: " + std::to_string(LoginBody("pieces").size()) + "\r\n\r\n" +
              LoginBody("pieces").substr(0, 9),
          LoginBody("pieces").substr(9)},
         1},
        {"chunked",
         {"POST /Client/LoginWithAndroidDeviceID HTTP/1.1\r\nContent-Type: application/json\r\n"
          "Transfer-Encoding: chunked\r\n\r\na\r\n" +
          chunkedBody.substr(0, 10) + "\r\n" + size + "\r\n" + chunkedBody.substr(10) + "\r\n0\r\n\r\n"},
         1},
        {"two at once",
         {Request("/Client/LoginWithAndroidDeviceID", LoginBody("first")) +
          Request("/Client/LoginWithAndroidDeviceID", LoginBody("second"))},
         2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        for (const std::string& piece : c.Pieces) {
            ASSERT_TRUE(connection.Send(piece));
            std::this_thread::sleep_for(20ms);
        }
        for (int i = 0; i < c.Answers; ++i) {
            const std::string answer = connection.ReadAnswer();
            EXPECT_EQ(StatusOf(answer), "HTTP/1.1 200 OK") << answer;
            EXPECT_NE(answer.find("Connection: keep-alive"), std::string::npos) << answer;
            // A client told nothing may idle the connection longer than the front keeps it.
            EXPECT_NE(answer.find("\r\nKeep-Alive: timeout=5\r\n"), std::string::npos) << answer;
            EXPECT_NE(BodyOf(answer).find("SessionTicket"), std::string::npos) << answer;
        }
    }

    // A client that asks before it sends its body gets leave, then its answer.
    const std::string body = LoginBody("patient");
    ASSERT_TRUE(
        connection.Send("POST /Client/LoginWithAndroidDeviceID HTTP/1.1\r\nContent-Type: application/json\r\n"
                        "Expect: 100-continue\r\nContent-Length: " +
                        std::to_string(body.size()) + "\r\n\r\n"));
    EXPECT_EQ(connection.ReadAnswer(), "HTTP/1.1 100 Continue\r\n\r\n");
    ASSERT_TRUE(connection.Send(body));
    EXPECT_EQ(StatusOf(connection.ReadAnswer()), "HTTP/1.1 200 OK");

    // Asked to close, it answers and closes.
    ASSERT_TRUE(connection.Send(
        Request("/Client/LoginWithAndroidDeviceID", LoginBody("last"), "Connection: close\r\n")));
    const std::string last = connection.ReadAnswer();
    EXPECT_EQ(StatusOf(last), "HTTP/1.1 200 OK");
    EXPECT_NE(last.find("Connection: close"), std::string::npos);
    EXPECT_TRUE(connection.ClosedWithin(2s));
}

TEST_F(HttpFrontTest, AMalformedRequestIsRefusedAndClosesOnlyItsConnection) {
    RawConnection bystander(service->Port());
    ASSERT_TRUE(bystander.Send(Request("/Client/LoginWithAndroidDeviceID", LoginBody("bystander"))));
    ASSERT_EQ(StatusOf(bystander.ReadAnswer()), "HTTP/1.1 200 OK");
    struct Case {
        const char* Name;
        std::string Text;
        std::string Status;
        int ErrorCode;
    };
    const Case cases[] = {
        {"no version", "POST /Client/LoginWithAndroidDeviceID\r\n\r\n", "HTTP/1.1 400 Bad Request", 1071},
        {"headers without end", "POST / HTTP/1.1\r\nX: " + std::string(20000, 'x'),
         "HTTP/1.1 431 Request Header Fields Too Large", 1071},
        {"body too large",
         "POST /Client/LoginWithAndroidDeviceID HTTP/1.1\r\nContent-Length: 2000000\r\n\r\n",
         "HTTP/1.1 413 Payload Too Large", 1000},
        {"smuggled length", "POST / HTTP/1.1\r\nContent-Length: 1\r\nContent-Length: 40\r\n\r\nx",
         "HTTP/1.1 400 Bad Request", 1071},
        {"no such path", Request("/Admin/DropAll", "{}"), "HTTP/1.1 404 Not Found", 1071},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        RawConnection attacker(service->Port());
        ASSERT_TRUE(attacker.Send(c.Text));
        const std::string answer = attacker.ReadAnswer();
        EXPECT_EQ(StatusOf(answer), c.Status) << answer;
        EXPECT_EQ(NimbrelBackend::ParseJson(BodyOf(answer)).value("errorCode", 0), c.ErrorCode) << answer;
    }
    ASSERT_TRUE(bystander.Send(Request("/Client/LoginWithAndroidDeviceID", LoginBody("bystander"))));
    EXPECT_EQ(StatusOf(bystander.ReadAnswer()), "HTTP/1.1 200 OK");
}

// Far more idle and dripping connections than workers, none closed by a time-out during the test:
// a normal login still answers at once.
TEST_F(HttpFrontTest, IdleAndSlowConnectionsHoldNoWorker) {
    Restart(2, 60s, 60s);
    std::vector<std::unique_ptr<RawConnection>> held;
    const std::string request = Request("/Client/LoginWithAndroidDeviceID", LoginBody("slow"));
    for (int i = 0; i < 60; ++i) {
        held.push_back(std::make_unique<RawConnection>(service->Port()));
        ASSERT_TRUE(held.back()->Connected());
        // Idle, half a request line, headers without their body, or a kept-alive one after an answer.
        switch (i % 4) {
        case 0:
            break;
        case 1:
            held.back()->Send("PO");
            break;
        case 2:
            held.back()->Send(request.substr(0, request.size() - 5));
            break;
        case 3:
            held.back()->Send(request);
            ASSERT_EQ(StatusOf(held.back()->ReadAnswer()), "HTTP/1.1 200 OK");
            break;
        }
    }
    for (int round = 0; round < 3; ++round) {
        for (size_t i = 1; i < held.size(); i += 4)
            held[i]->Send("S");
        const auto started = Clock::now();
        Player player = Login("normal-" + std::to_string(round), false);
        EXPECT_FALSE(player.Ticket.empty());
        EXPECT_LT(Clock::now() - started, 1s);
    }
    // The half-sent requests were only waiting: their ends are served as they come.
    for (size_t i = 2; i < held.size(); i += 4) {
        ASSERT_TRUE(held[i]->Send(request.substr(request.size() - 5)));
        EXPECT_EQ(StatusOf(held[i]->ReadAnswer()), "HTTP/1.1 200 OK");
    }
}

TEST_F(HttpFrontTest, DeadlinesCloseSlowAndIdleConnections) {
    Restart(2, 600ms, 300ms);
    RawConnection idle(service->Port());
    RawConnection dripping(service->Port());
    RawConnection afterAnswer(service->Port());
    ASSERT_TRUE(afterAnswer.Send(Request("/Client/LoginWithAndroidDeviceID", LoginBody("kept"))));
    ASSERT_EQ(StatusOf(afterAnswer.ReadAnswer()), "HTTP/1.1 200 OK");
    const auto started = Clock::now();
    // A byte every 100 ms would outlast any pause limit; the whole request has 600 ms.
    bool closed = false;
    for (const char c : std::string("POST /Client/LoginWithAndroidDeviceID HTTP/1.1\r\n")) {
        if (!dripping.Send(std::string(1, c)) || dripping.ClosedWithin(100ms)) {
            closed = true;
            break;
        }
    }
    EXPECT_TRUE(closed);
    EXPECT_LT(Clock::now() - started, 2s);
    EXPECT_TRUE(idle.ClosedWithin(2s));
    EXPECT_TRUE(afterAnswer.ClosedWithin(2s));
    Player player = Login("after-deadlines", false);
    EXPECT_FALSE(player.Ticket.empty());
}

// After an answer a worker may watch its connection for the next request, but never so many do
// that a request on another connection waits for one to give up.
TEST(HttpFrontLingerTest, WhileWorkersWatchTheirConnectionsOthersAreServed) {
    struct Case {
        int Workers;
        std::chrono::microseconds Linger;
    };
    const Case cases[] = {{1, 3s}, {2, 3s}, {4, 3s}, {16, 3s}};
    for (const Case& c : cases) {
        SCOPED_TRACE("workers " + std::to_string(c.Workers));
        NimbrelBackend::HttpFrontOptions options;
        options.Workers = c.Workers;
        options.Linger = c.Linger;
        NimbrelBackend::HttpFront front(
            options,
            [](const NimbrelBackend::HttpRequest& request) {
                return NimbrelBackend::HttpAnswer{200, "application/json", request.Body};
            },
            [](int status, const std::string& message) {
                return NimbrelBackend::HttpAnswer{status, "text/plain", message};
            });
        auto port = front.Start("127.0.0.1", 0);
        ASSERT_TRUE(port);
        std::vector<std::unique_ptr<RawConnection>> connections;
        for (int i = 0; i < c.Workers + 1; ++i) {
            connections.push_back(std::make_unique<RawConnection>(*port));
            ASSERT_TRUE(connections.back()->Connected());
            const auto started = Clock::now();
            ASSERT_TRUE(connections.back()->Send(Request("/echo", "first " + std::to_string(i))));
            EXPECT_EQ(BodyOf(connections.back()->ReadAnswer()), "first " + std::to_string(i));
            EXPECT_LT(Clock::now() - started, 1s);
        }
        // Each connection's next request is answered, by the worker that watches it or another.
        for (size_t i = 0; i < connections.size(); ++i) {
            const auto started = Clock::now();
            ASSERT_TRUE(connections[i]->Send(Request("/echo", "next " + std::to_string(i))));
            EXPECT_EQ(BodyOf(connections[i]->ReadAnswer()), "next " + std::to_string(i));
            EXPECT_LT(Clock::now() - started, 1s);
        }
        // A client that leaves while watched is let go at once.
        connections.front().reset();
        const auto started = Clock::now();
        front.Stop();
        EXPECT_LT(Clock::now() - started, 1s);
    }
}

} // namespace
} // namespace NimbrelBackendTest
