/*
 * Sends calls through PlayFabMockHttp to a small HTTP server running in the test process and
 * checks which callback gets the answer. The server listens on its own thread, while the callbacks
 * arrive as the test ticks the engine's frames. A test has to register the settings asset before
 * its call, since the server's address comes from there; one test leaves it out on purpose to see
 * the call fail.
 */
#include "backend/PlayFabMockHttp.h"
#include "platform/JsonFields.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/TickUntil.h"

#include <gtest/gtest.h>
#include <httplib.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

using namespace Platform;
using namespace Platform::Backend;
using namespace std::chrono_literals;

namespace {

// A plain HTTP server on 127.0.0.1 standing in for the development mock server.
class MockServer {
public:
    MockServer() {
        _server.Post("/mock/echo", [](const httplib::Request& req, httplib::Response& res) {
            res.set_content(req.body, "application/json");
        });
        // Both the status and the body are bad here, which shows that the caller gets a parse
        // error that still carries the 500.
        _server.Post("/mock/fail", [](const httplib::Request&, httplib::Response& res) {
            res.status = 500;
            res.set_content("<html>500</html>", "text/html");
        });
        _server.Post("/mock/garbage", [](const httplib::Request&, httplib::Response& res) {
            res.set_content("not json", "text/plain");
        });
        // Binding comes before the thread starts so that the port is known at once; listening
        // blocks, hence the thread. The loop then waits at most 500 x 2 ms, about 1 s, for the
        // server to run.
        _port = _server.bind_to_any_port("127.0.0.1");
        _thread = std::thread([this] { _server.listen_after_bind(); });
        for (int i = 0; i < 500 && !_server.is_running(); ++i)
            std::this_thread::sleep_for(2ms);
    }
    ~MockServer() {
        // Stopping makes the blocking listen call return; joining first would wait forever, and
        // destroying a thread still joinable ends the program.
        _server.stop();
        _thread.join();
    }
    int port() const { return _port; }

private:
    httplib::Server _server;
    int _port = 0;
    std::thread _thread;
};

// Every answer a call got, so a test can tell "once" from "twice" and "never".
template <class R> struct Answers {
    std::vector<R> results;
    std::vector<ServiceError> errors;
    // The returned callbacks point back at this object, so it must stay in place and outlive the
    // call they are given to.
    std::function<void(const R&)> OnResult() {
        return [this](const R& r) { results.push_back(r); };
    }
    std::function<void(const ServiceError&)> OnError() {
        return [this](const ServiceError& e) { errors.push_back(e); };
    }
    std::size_t count() const { return results.size() + errors.size(); }
};

// Serves as both request and result: the echo route returns the body unchanged, so a round trip
// must give back equal fields.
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
    // Stops at the first answer of either kind and returns false if none came within 5 s, so
    // callers assert on it.
    template <class R> bool Run(Answers<R>& answers) {
        return TickUntil(
            rt(), [&] { return answers.count() > 0; }, 5000ms);
    }
    MockServer server;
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
    // All four share one error name, so the HTTP code is what tells them apart: a 200 with an
    // unreadable body fails just as a 404 does.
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
        // The result type is a template argument, so a flag known only at run time needs two
        // separate calls.
        if (c.listed)
            mock.MakeApiCall<Listed>(
                c.endPoint, Echo{"x", 1}, [&](const Listed&) { ++results; }, onError);
        else
            mock.MakeApiCall<Echo>(
                c.endPoint, Echo{"x", 1}, [&](const Echo&) { ++results; }, onError);
        ASSERT_TRUE(TickUntil(
            rt(), [&] { return results + errors > 0; }, 5000ms));
        // Extra frames give a second callback time to arrive; without them the exact counts below
        // could pass too early.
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
    // The failure is known without any network traffic, yet it must not be reported inside the
    // call: nothing has arrived here, and one error has after two frames.
    EXPECT_EQ(answers.count(), 0u);
    rt().RunFrames(2);
    ASSERT_EQ(answers.errors.size(), 1u);
    EXPECT_EQ(answers.errors[0].Error, "ConnectionError");
}

} // namespace
