#include "engine/Log.h"
#include "platform/backend/BackendClient.h"

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <httplib.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

using namespace Platform;
using namespace Platform::Backend;
using namespace std::chrono_literals;

namespace {

constexpr const char* kTicket = "tkt-5F3A-9C1E";
constexpr const char* kDeviceId = "device-7e2b41c0";

bool PumpUntil(const std::function<void()>& pump, const std::function<bool()>& done,
               std::chrono::milliseconds limit = 5000ms) {
    auto end = std::chrono::steady_clock::now() + limit;
    while (!done()) {
        if (std::chrono::steady_clock::now() > end)
            return false;
        pump();
        std::this_thread::sleep_for(1ms);
    }
    return true;
}

struct Seen {
    std::string path, contentType, authorization, reportAsSuccess, body;
};

// A plain HTTP server on 127.0.0.1 that answers as the service's wire format says, to check
// exactly what the client sends and how it reads what comes back.
class WireServer {
public:
    WireServer() {
        auto record = [this](const httplib::Request& req) {
            std::lock_guard lock(_mutex);
            _seen.push_back({req.path, req.get_header_value("Content-Type"),
                             req.get_header_value("X-Authorization"),
                             req.get_header_value("X-ReportErrorAsSuccess"), req.body});
        };
        _server.Post("/Client/LoginWithAndroidDeviceID", [record](const httplib::Request& req,
                                                                  httplib::Response& res) {
            record(req);
            res.set_content(std::string(R"({"code":200,"status":"OK","data":{"SessionTicket":")") + kTicket +
                                R"(","PlayFabId":"A1B2","NewlyCreated":true}})",
                            "application/json");
        });
        _server.Post("/Client/GetTitleData", [record](const httplib::Request& req, httplib::Response& res) {
            record(req);
            if (req.get_header_value("X-Authorization") == kTicket)
                res.set_content(
                    R"({"code":200,"status":"OK","data":{"Data":{"android_min_version":"1.0.0"}}})",
                    "application/json");
            else
                res.set_content(
                    R"({"code":401,"status":"Unauthorized","error":"NotAuthenticated","errorCode":1074,)"
                    R"("errorMessage":"This API method does not allow anonymous callers."})",
                    "application/json");
        });
        _server.Post("/Client/GetTitleNews", [this](const httplib::Request&, httplib::Response& res) {
            std::unique_lock lock(_mutex);
            _release.wait_for(lock, 3s, [this] { return _stopping; });
            res.set_content(R"({"code":200,"status":"OK","data":{"News":[]}})", "application/json");
        });
        _server.Post("/Client/GetUserInventory", [](const httplib::Request&, httplib::Response& res) {
            res.set_content(R"({"code":200,"status":"OK","data":{"Inventory":"not a list"}})",
                            "application/json");
        });
        _port = _server.bind_to_any_port("127.0.0.1");
        _thread = std::thread([this] { _server.listen_after_bind(); });
        for (int i = 0; i < 500 && !_server.is_running(); ++i)
            std::this_thread::sleep_for(2ms);
    }
    ~WireServer() {
        {
            std::lock_guard lock(_mutex);
            _stopping = true;
        }
        _release.notify_all();
        _server.stop();
        _thread.join();
    }
    std::string url() const { return "http://127.0.0.1:" + std::to_string(_port); }
    std::vector<Seen> seen() {
        std::lock_guard lock(_mutex);
        return _seen;
    }

private:
    httplib::Server _server;
    std::mutex _mutex;
    std::condition_variable _release;
    bool _stopping = false;
    std::vector<Seen> _seen;
    int _port = 0;
    std::thread _thread;
};

// Every answer a call got, so a test can tell "once" from "twice" and "never".
template <class R> struct Answers {
    std::vector<R> results;
    std::vector<ServiceError> errors;
    BackendClient::ResultCallback<R> OnResult() {
        return [this](const R& r) { results.push_back(r); };
    }
    BackendClient::ErrorCallback OnError() {
        return [this](const ServiceError& e) { errors.push_back(e); };
    }
    std::size_t count() const { return results.size() + errors.size(); }
};

class BackendClientWire : public ::testing::Test {
protected:
    BackendSettings Settings(std::chrono::milliseconds timeout = 5000ms) {
        return {server.url() + "/", "T1TLE", timeout, ""};
    }
    bool Pump(const std::function<bool()>& done, std::chrono::milliseconds limit = 5000ms) {
        return PumpUntil([this] { queue.Drain(); }, done, limit);
    }

    Engine::CapturedLog log;
    Engine::MainThreadQueue queue;
    WireServer server;
};

TEST_F(BackendClientWire, TheLoginTicketAuthenticatesLaterCallsAndIsNeverLogged) {
    BackendClient client(queue, Settings());
    Answers<GetTitleDataResult> anonymous;
    client.GetTitleData({}, anonymous.OnResult(), anonymous.OnError());
    EXPECT_EQ(anonymous.count(), 0u); // never inside the call
    ASSERT_TRUE(Pump([&] { return anonymous.count() > 0; }));
    ASSERT_EQ(anonymous.errors.size(), 1u);
    EXPECT_EQ(anonymous.errors[0].Error, "NotAuthenticated");
    EXPECT_EQ(anonymous.errors[0].ErrorCode, 1074);
    EXPECT_EQ(anonymous.errors[0].HttpCode, 401);

    Answers<LoginResult> login;
    LoginWithAndroidDeviceIDRequest request;
    request.AndroidDeviceId = kDeviceId;
    request.CreateAccount = true;
    client.LoginWithAndroidDeviceID(request, login.OnResult(), login.OnError());
    ASSERT_TRUE(Pump([&] { return login.count() > 0; }));
    ASSERT_EQ(login.results.size(), 1u);
    EXPECT_EQ(login.results[0].SessionTicket, kTicket);
    EXPECT_TRUE(client.IsClientLoggedIn());

    Answers<GetTitleDataResult> titleData;
    client.GetTitleData({std::vector<std::string>{"android_min_version"}, std::nullopt}, titleData.OnResult(),
                        titleData.OnError());
    ASSERT_TRUE(Pump([&] { return titleData.count() > 0; }));
    ASSERT_EQ(titleData.results.size(), 1u);
    EXPECT_EQ(titleData.results[0].Data.at("android_min_version"), "1.0.0");

    auto seen = server.seen();
    ASSERT_EQ(seen.size(), 3u);
    EXPECT_EQ(seen[0].authorization, "");
    EXPECT_EQ(seen[1].path, "/Client/LoginWithAndroidDeviceID");
    EXPECT_EQ(seen[1].authorization, ""); // the login itself goes without a ticket
    EXPECT_EQ(seen[1].body, std::string(R"({"TitleId":"T1TLE","AndroidDeviceId":")") + kDeviceId +
                                R"(","AndroidDevice":"","OS":"","CreateAccount":true})");
    EXPECT_EQ(seen[2].authorization, kTicket);
    EXPECT_EQ(seen[2].body, R"({"Keys":["android_min_version"]})");
    for (const auto& s : seen) {
        EXPECT_EQ(s.contentType, "application/json");
        EXPECT_EQ(s.reportAsSuccess, "true");
    }
    EXPECT_TRUE(log.Contains("/Client/GetTitleData failed: NotAuthenticated (1074)"));
    for (const auto& line : log.texts()) {
        EXPECT_EQ(line.find(kTicket), std::string::npos) << line;
        EXPECT_EQ(line.find(kDeviceId), std::string::npos) << line;
    }
}

TEST_F(BackendClientWire, FailedExchangesReachTheErrorCallbackOnce) {
    struct Case {
        const char* name;
        std::function<void(BackendClient&, Answers<GetTitleNewsResult>&)> call;
        std::string baseUrl;
        std::chrono::milliseconds timeout;
        const char* error;
        int code;
    };
    // A port that nothing listens on any more.
    int closedPort = [] {
        int fd = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        ::bind(fd, reinterpret_cast<sockaddr*>(&address), length);
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
        ::close(fd); // bound, never listening, now closed
        return static_cast<int>(ntohs(address.sin_port));
    }();
    const Case cases[] = {
        {"time-out", [](auto& c, auto& a) { c.GetTitleNews({}, a.OnResult(), a.OnError()); }, server.url(),
         150ms, "RequestTimeout", 4},
        {"refused", [](auto& c, auto& a) { c.GetTitleNews({}, a.OnResult(), a.OnError()); },
         "http://127.0.0.1:" + std::to_string(closedPort), 2000ms, "ConnectionError", 2},
        {"no address", [](auto& c, auto& a) { c.GetTitleNews({}, a.OnResult(), a.OnError()); }, "", 2000ms,
         "ConnectionError", 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        BackendClient client(queue, {c.baseUrl, "T1TLE", c.timeout, ""});
        Answers<GetTitleNewsResult> answers;
        c.call(client, answers);
        ASSERT_TRUE(Pump([&] { return answers.count() > 0; }));
        Pump([] { return false; }, 200ms); // nothing more comes
        ASSERT_EQ(answers.errors.size(), 1u);
        EXPECT_TRUE(answers.results.empty());
        EXPECT_EQ(answers.errors[0].Error, c.error);
        EXPECT_EQ(answers.errors[0].ErrorCode, c.code);
        EXPECT_EQ(answers.errors[0].HttpCode, 0);
        EXPECT_EQ(answers.errors[0].ApiEndpoint, "/Client/GetTitleNews");
    }
}

TEST_F(BackendClientWire, DataThatDoesNotFitTheResultIsAnError) {
    BackendClient client(queue, Settings());
    Answers<GetUserInventoryResult> answers;
    client.GetUserInventory({}, answers.OnResult(), answers.OnError());
    ASSERT_TRUE(Pump([&] { return answers.count() > 0; }));
    ASSERT_EQ(answers.errors.size(), 1u);
    EXPECT_EQ(answers.errors[0].Error, "JsonParseError");
    EXPECT_NE(answers.errors[0].ErrorMessage.find("$.Inventory"), std::string::npos);
}

TEST_F(BackendClientWire, DestroyingTheClientDropsAnswersInFlight) {
    Answers<GetTitleNewsResult> answers;
    {
        BackendClient client(queue, Settings());
        client.GetTitleNews({}, answers.OnResult(), answers.OnError());
    }
    queue.Drain();
    EXPECT_EQ(answers.count(), 0u);
}

} // namespace
