#include "engine/Log.h"
#include "platform/backend/BackendClient.h"
#include "platform/backend/PlayFabMockHttp.h"
#include "tests/support/EngineFixture.h"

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
        _server.Post("/mock/echo", [](const httplib::Request& req, httplib::Response& res) {
            res.set_content(req.body, "application/json");
        });
        _server.Post("/mock/fail", [](const httplib::Request&, httplib::Response& res) {
            res.status = 500;
            res.set_content("<html>500</html>", "text/html");
        });
        _server.Post("/mock/garbage", [](const httplib::Request&, httplib::Response& res) {
            res.set_content("not json", "text/plain");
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
    int port() const { return _port; }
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

// ---- the development mock transport

struct Echo {
    std::string Name;
    int Level = 0;
    NIMBREL_JSON_FIELDS(Echo, Name, Level)
};
struct Listed {
    std::vector<int> Name; // the echo's "Name" is text, so this does not read
    NIMBREL_JSON_FIELDS(Listed, Name)
};

class PlayFabMockHttpTest : public EngineFixture {
protected:
    void UseServer() {
        auto settings = std::make_shared<PlayFabMockSettings>();
        settings->ServerIp = "http://127.0.0.1";
        settings->ServerPort = server.port();
        rt().RegisterAsset<PlayFabMockSettings>("PlayFabMockSettings", settings);
    }
    template <class R> bool Run(Answers<R>& answers) {
        return PumpUntil([this] { rt().Tick(); }, [&] { return answers.count() > 0; });
    }
    WireServer server;
};

TEST_F(PlayFabMockHttpTest, AnswersAreReadAsTheResultRecord) {
    UseServer();
    EXPECT_EQ(PlayFabMockHttp::ServerUrl(), "http://127.0.0.1:" + std::to_string(server.port()));
    auto& mock = PlayFabMockHttp::Instance();
    EXPECT_EQ(&PlayFabMockHttp::Instance(), &mock);
    EXPECT_NE(rt().Find("PlayFabMock"), nullptr);
    Answers<Echo> answers;
    mock.MakeApiCall<Echo>("/mock/echo", Echo{"hull-mini", 3}, answers.OnResult(), answers.OnError());
    ASSERT_TRUE(Run(answers));
    ASSERT_EQ(answers.results.size(), 1u);
    EXPECT_EQ(answers.results[0].Name, "hull-mini");
    EXPECT_EQ(answers.results[0].Level, 3);
}

TEST_F(PlayFabMockHttpTest, FailuresReachTheErrorCallback) {
    UseServer();
    struct Case {
        const char* name;
        std::string endPoint;
        bool listed; // read the answer as a record it does not fit
        const char* error;
        int httpCode;
    };
    const Case cases[] = {
        {"HTTP 500", "/mock/fail", false, "JsonParseError", 500},
        {"not JSON", "/mock/garbage", false, "JsonParseError", 200},
        {"does not fit", "/mock/echo", true, "JsonParseError", 200},
        {"no route", "/mock/none", false, "JsonParseError", 404},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto& mock = PlayFabMockHttp::Instance();
        ServiceError error;
        int results = 0, errors = 0;
        auto onError = [&](const ServiceError& e) {
            error = e;
            ++errors;
        };
        if (c.listed)
            mock.MakeApiCall<Listed>(
                c.endPoint, Echo{"x", 1}, [&](const Listed&) { ++results; }, onError);
        else
            mock.MakeApiCall<Echo>(
                c.endPoint, Echo{"x", 1}, [&](const Echo&) { ++results; }, onError);
        ASSERT_TRUE(PumpUntil([this] { rt().Tick(); }, [&] { return results + errors > 0; }));
        rt().RunFrames(3);
        EXPECT_EQ(results, 0);
        EXPECT_EQ(errors, 1);
        EXPECT_EQ(error.Error, c.error);
        EXPECT_EQ(error.HttpCode, c.httpCode);
    }
}

TEST_F(PlayFabMockHttpTest, WithoutSettingsTheCallFailsOnALaterFrame) {
    EXPECT_EQ(PlayFabMockHttp::ServerUrl(), std::nullopt);
    Answers<Echo> answers;
    PlayFabMockHttp::Instance().MakeApiCall<Echo>("/mock/echo", Echo{}, answers.OnResult(),
                                                  answers.OnError());
    EXPECT_EQ(answers.count(), 0u);
    rt().RunFrames(2);
    ASSERT_EQ(answers.errors.size(), 1u);
    EXPECT_EQ(answers.errors[0].Error, "ConnectionError");
}

} // namespace
