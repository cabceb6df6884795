/*
 * Covers the version checker in three settings: its two version rules on a bare component, the
 * maintenance notice as a login reads it from the news, and the periodic test in a signed-in game.
 * The last two run against an in-process backend whose title data and news are edited before it
 * starts. For the periodic tests a helper class signs in, restarts the backend with new content,
 * moves the clock past the time-out and records the calls that were answered, which shows whether
 * a test took place. A failed periodic test ends the checking for that game.
 */
#include "tests/backend/LoginFixture.h"

#include "backend/PlayFabVersionChecker.h"
#include "platform/backend/BackendClient.h"
#include "tests/support/InProcessBackend.h"

#include <nlohmann/json.hpp>

#include <optional>

using namespace std::chrono_literals;
using Nimbrel::PlayFab::MaintenanceData;
using Nimbrel::PlayFab::PlayFabVersionChecker;
using Nimbrel::SceneManagement::SceneName;

namespace {

// The level has to match as well as the beginning of the text. Searching backwards from position 0
// can match only at the start of the line.
bool HasLine(const Engine::CapturedLog& log, Engine::LogLevel level, const std::string& start) {
    const auto lines = log.lines();
    return std::any_of(lines.begin(), lines.end(), [&](const auto& line) {
        return line.Level == level && line.Text.rfind(start, 0) == 0;
    });
}

// The two version rules alone, on a checker outside any login.
class VersionRules : public ::testing::Test {
protected:
    VersionRules() {
        runtime.RegisterScene({0, "Root", nullptr});
        runtime.OpenRootScene(0);
        checker = &runtime.CreateObject("PlayFab").AddComponent<PlayFabVersionChecker>();
    }

    Engine::CapturedLog log;
    Engine::Runtime runtime{std::make_unique<Engine::ManualClock>(1.0 / 30)};
    PlayFabVersionChecker* checker = nullptr;
};

TEST_F(VersionRules, TheMinimumVersionComparesComponentByComponent) {
    using Engine::LogLevel;
    struct Case {
        const char* app;
        const char* minimum;
        bool met;
        // Both refusals return false, and the log level tells them apart: Debug for a version that
        // is too old, Error for one that can't be read.
        LogLevel level;
        std::string line; // how the line starts
    };
    const std::string met = "Application version requirement met";
    const std::string unreadable = "Error parsing project version. ";
    const Case cases[] = {
        {"1.2", "1.2.0", false, LogLevel::Debug,
         "YOU ARE USING VERSION: 1.2. YOU NEED TO UPDATE TO VERSION 1.2.0 TO PLAY THE GAME!"},
        {"1.2.0", "1.2", true, LogLevel::Debug, met},
        {"1.2.0", "1.2.0", true, LogLevel::Debug, met},
        {"1.2.0", "1.2.1", false, LogLevel::Debug,
         "YOU ARE USING VERSION: 1.2.0. YOU NEED TO UPDATE TO VERSION"},
        {"1.10", "1.9", true, LogLevel::Debug, met},
        {"2.0", "1.99.99.99", true, LogLevel::Debug, met},
        {"1.2.3", "1.2.3.0", false, LogLevel::Debug, "YOU ARE USING VERSION: 1.2.3. YOU NEED TO UPDATE"},
        // Unreadable either side: the player is held, as by a required update.
        {"1.2.0", "v1.2", false, LogLevel::Error, unreadable},
        {"1.2.0", "1", false, LogLevel::Error, unreadable},
        {"1.2.0", "1.2.3.4.5", false, LogLevel::Error, unreadable},
        {"1.2.0", "1..2", false, LogLevel::Error, unreadable},
        {"1.2.0", "1.2.", false, LogLevel::Error, unreadable},
        {"1.2.0", "1.-2", false, LogLevel::Error, unreadable},
        {"1.2.0", "1.99999999999", false, LogLevel::Error, unreadable},
        {"1.2.0", "", false, LogLevel::Error, unreadable},
        {"dev", "1.0", false, LogLevel::Error, unreadable},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string("app ") + c.app + ", minimum " + c.minimum);
        runtime.application().version = c.app;
        log.Clear();
        EXPECT_EQ(checker->CheckMinVersion(c.minimum), c.met);
        EXPECT_TRUE(HasLine(log, c.level, c.line)) << testing::PrintToString(log.texts());
    }
}

TEST_F(VersionRules, ANoticeConcernsItsVersionAndOlder) {
    struct Case {
        const char* app;
        std::map<std::string, std::string> version;
        bool applies;
        bool logged;
    };
    const Case cases[] = {
        {"1.4.0", {{"android_min_version", "1.4.0"}}, true, false},
        {"1.3.9", {{"android_min_version", "1.4.0"}}, true, false},
        {"1.4", {{"android_min_version", "1.4.0"}}, true, false},
        {"1.4.1", {{"android_min_version", "1.4.0"}}, false, false},
        {"1.4.0.1", {{"android_min_version", "1.4.0"}}, false, false},
        {"1.4.0", {}, false, true},
        {"1.4.0", {{"ios_min_version", "9.0.0"}}, false, true},
        {"1.4.0", {{"android_min_version", "next"}}, false, true},
        {"dev", {{"android_min_version", "1.4.0"}}, false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string("app ") + c.app + ", notice " + testing::PrintToString(c.version));
        runtime.application().version = c.app;
        log.Clear();
        EXPECT_EQ(checker->CheckMaintenanceVersion(MaintenanceData{c.version, {{"en", "Back soon"}}}),
                  c.applies);
        EXPECT_EQ(HasLine(log, Engine::LogLevel::Error, "Error parsing maintenance project version. "),
                  c.logged);
    }
}

// The body is plain text, so a notice travels as JSON inside a JSON string. That is why Notice
// returns dumped text and not an object.
nlohmann::ordered_json NewsItem(const std::string& id, const std::string& title, const std::string& body) {
    return {{"NewsId", id}, {"Timestamp", "2024-05-03T09:00:00Z"}, {"Title", title}, {"Body", body}};
}

std::string Notice(const std::string& version) {
    return nlohmann::ordered_json{{"Version", {{"android_min_version", version}}},
                                  {"Message", {{"en", "Back soon"}}}}
        .dump();
}

// The notice the news answer carries, read as the login and the periodic test read it.
TEST(MaintenanceNotice, TheFirstNoticeInTheAnswerCounts) {
    struct Case {
        const char* name;
        std::vector<nlohmann::ordered_json> items;
        // Kept apart from a failure, though both stop the login: a held login found a notice that
        // applies, a failed one could not read the notice.
        bool held; // the login stops at the notice (the app is at 1.0.0)
        bool failed;
        std::optional<std::string> version;
    };
    // Only the first item with the exact title is looked at. With 0.9.0 ahead of 1.0.0 the login
    // goes through, although the second notice would apply to app 1.0.0. The title is compared
    // with its letter case, so "#Maintenance#" is ordinary news.
    const Case cases[] = {
        {"none", {}, false, false, std::nullopt},
        {"the first one past",
         {NewsItem("a", "#maintenance#", Notice("0.9.0")), NewsItem("b", "#maintenance#", Notice("1.0.0"))},
         false,
         false,
         "0.9.0"},
        {"the first one current",
         {NewsItem("a", "#maintenance#", Notice("1.0.0")), NewsItem("b", "#maintenance#", Notice("0.9.0"))},
         true,
         false,
         "1.0.0"},
        {"a title in other letters",
         {NewsItem("a", "#Maintenance#", Notice("1.0.0"))},
         false,
         false,
         std::nullopt},
        {"a body that is not a notice",
         {NewsItem("a", "#maintenance#", "tomorrow")},
         false,
         true,
         std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        LoginRun run;
        // The news is edited before the start, so the login itself already meets these items.
        run.EditNews([&](auto& news) {
            for (const auto& item : c.items)
                news["News"].push_back(item);
        });
        run.Start();
        // Waits for either outcome, the mission screen or a message. A login that is held never
        // reaches the screen, so waiting for that alone would fail the case.
        ASSERT_TRUE(
            run.Pump([&] { return run.MainScene() == SceneName::MISSION || !run.Message().empty(); }));
        EXPECT_EQ(run.MainScene() != SceneName::MISSION, c.held || c.failed) << run.Message();

        auto* checker = run.runtime->FindWithTag("PlayFab")->GetComponent<PlayFabVersionChecker>();
        bool answered = false;
        bool failed = false;
        std::optional<MaintenanceData> notice;
        // Asks again after the login and gets one of two callbacks. The failure one sets both
        // flags, so the wait below ends either way. Having no notice is a proper answer with an
        // empty optional, not a failure.
        checker->GetMaintenanceData(
            [&](const std::optional<MaintenanceData>& data) {
                notice = data;
                answered = true;
            },
            [&] { failed = answered = true; });
        ASSERT_TRUE(run.Pump([&] { return answered; }));
        EXPECT_EQ(failed, c.failed);
        ASSERT_EQ(notice.has_value(), c.version.has_value());
        if (notice) {
            EXPECT_EQ(notice->Version.at("android_min_version"), *c.version);
        }
    }
}

// A signed-in game whose periodic test is on; the backend's title data or news may change under it.
class SignedInGame : public LoginRun {
public:
    // The minimum of 0.5.0 lies below the app's 1.0.0, so the login passes. The listener is
    // connected only after the login, which keeps the login's own calls out of the record. An
    // assertion that fails here leaves just this method, so a caller has to check for it before
    // using the checker.
    void Begin() {
        EditTitleData([](auto& title) { title["android_min_version"] = "0.5.0"; });
        Start();
        ASSERT_TRUE(WaitForMain(SceneName::MISSION)) << Message();
        checker = runtime->FindWithTag("PlayFab")->GetComponent<PlayFabVersionChecker>();
        ASSERT_TRUE(checker->isChecking());
        _answers = Platform::Backend::BackendClient::OnCallAnswered.Connect(
            [this](const std::string& operation, bool) { answered.push_back(operation); });
    }

    // The backend restarted on its port and storage with other content, as when its operators
    // publish new title data: the player's session carries on.
    void RestartBackend(const std::function<void()>& edit) {
        // The port is read while the old service still exists, because the new one must listen on
        // the same port for the game to find it. The edit runs between the two, so the new service
        // starts with the changed content.
        const int port = service->Port();
        service->Stop();
        service.reset();
        edit();
        ASSERT_NO_FATAL_FAILURE(StartInProcessBackend(data.path() / "data", content.path(), service, port));
    }

    // The checker's time-out is a point on the real-time clock, not a duration, so the time left
    // is the difference.
    double Due() const { return checker->timeout() - runtime->time().realtimeSinceStartup; }
    // Past the time-out, then a frame for the test to start.
    void PassTimeout() {
        clock->Advance(Due() + 1);
        runtime->RunFrames(1);
    }
    // A test that passes ends with the news answer; one that fails with the alert.
    bool WaitForOutcome() {
        return Pump([&] {
            return Message() == "MAINTENANCE_DISCONNECT_MESSAGE" ||
                   std::count(answered.begin(), answered.end(), "GetTitleNews") > 0;
        });
    }

    PlayFabVersionChecker* checker = nullptr;
    // Names of the operations answered since the login, in order, whether they succeeded or not.
    std::vector<std::string> answered;

private:
    Engine::Connection _answers;
};

class PeriodicCheck : public ::testing::Test, public SignedInGame {
protected:
    void SetUp() override { Begin(); }
};

TEST(PeriodicChecks, AFailedTestAlertsAndAPassedOneKeepsTheGameRunning) {
    using Edit = std::function<void(nlohmann::ordered_json&)>;
    struct Case {
        const char* name;
        Edit title;          // the title data the backend serves from now on
        Edit news;           // likewise its news
        const char* failing; // an operation that fails from now on
        bool alert;
    };
    // Makes an edit that appends one notice. The lambda keeps just the pointer to the version,
    // which works because the callers pass string literals.
    auto notice = [](const char* version) {
        return [version](nlohmann::ordered_json& news) {
            news["News"].push_back(NewsItem("m", "#maintenance#", Notice(version)));
        };
    };
    // The app is at 1.0.0, so a minimum of 1.0.1 is too high and a notice for 0.9.9 is already
    // past. A value that is gone, unreadable or can't be fetched counts as a failed test, so the
    // alert comes up in those cases too.
    const Case cases[] = {
        {"nothing changed", nullptr, nullptr, nullptr, false},
        {"a newer minimum", [](auto& title) { title["android_min_version"] = "1.0.1"; }, nullptr, nullptr,
         true},
        {"the minimum gone", [](auto& title) { title.erase("android_min_version"); }, nullptr, nullptr, true},
        {"an unreadable minimum", [](auto& title) { title["android_min_version"] = "v1"; }, nullptr, nullptr,
         true},
        {"a notice for this version", nullptr, notice("1.0.0"), nullptr, true},
        {"a notice for older versions", nullptr, notice("0.9.9"), nullptr, false},
        {"the title data failing", nullptr, nullptr, "GetTitleData", true},
        {"the news failing", nullptr, nullptr, "GetTitleNews", true},
    };
    // Each case from a fresh start: a failed test turns the checking off.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SignedInGame run;
        run.Begin();
        // A fatal failure inside Begin returns only from Begin, and the checker may then still be
        // null.
        if (::testing::Test::HasFatalFailure())
            return;
        if (c.title || c.news)
            run.RestartBackend([&] {
                if (c.title)
                    run.EditTitleData(c.title);
                if (c.news)
                    run.EditNews(c.news);
            });
        if (c.failing)
            run.service->SetFault(c.failing, {NimbrelBackend::FaultKind::ServerError, 0ms, -1});
        run.PassTimeout();
        // Read before the answer is awaited: the time-out moves on when the test starts, not when
        // it ends.
        EXPECT_NEAR(run.Due(), 600, 0.1) << "the next test one interval later";
        ASSERT_TRUE(run.WaitForOutcome());
        // The news answer can be recorded before the checker has acted on it, so the alert gets a
        // little more time to appear or stay away.
        run.PumpFor(100ms);
        EXPECT_EQ(run.Message(), c.alert ? "MAINTENANCE_DISCONNECT_MESSAGE" : "");
        EXPECT_EQ(run.checker->isChecking(), !c.alert);
    }
}

// Both ways a connection can end run in the same signed-in game. That works because the test
// released at the end of the first round passes and so leaves the checking on.
TEST_F(PeriodicCheck, ATestDueDuringAMatchWaitsForTheConnectionToEnd) {
    for (const char* ended : {"server_disconnect", "server_error"}) {
        SCOPED_TRACE(ended);
        answered.clear();
        EventBroadcaster::Broadcast("server_matchmaking_start");
        EXPECT_TRUE(checker->matchRunning());
        PassTimeout();
        clock->Advance(Due() + 1); // a second interval passes too: still one test
        runtime->RunFrames(1);
        // Gives a request sent by mistake time to be answered; without the wait the empty record
        // would prove little.
        PumpFor(200ms);
        EXPECT_TRUE(checker->pendingCheck());
        EXPECT_TRUE(answered.empty()) << "no test while the match runs";

        // Separates the end of the match from the last time-out. If the interval were not
        // restarted by the ending connection, the time left would be 100 seconds or more short of
        // 600.
        clock->Advance(100);
        EventBroadcaster::Broadcast(ended);
        EXPECT_FALSE(checker->matchRunning());
        EXPECT_FALSE(checker->pendingCheck());
        EXPECT_NEAR(Due(), 600, 0.01) << "the next test one interval after the connection ended";
        ASSERT_TRUE(WaitForOutcome());
        // Two intervals went by during the match, yet they add up to one pending test and one
        // request.
        EXPECT_EQ(std::count(answered.begin(), answered.end(), "GetTitleData"), 1);
        EXPECT_EQ(Message(), "");
        EXPECT_TRUE(checker->isChecking());
    }
}

TEST_F(PeriodicCheck, AConnectionEndingWithNothingPendingOnlyClearsTheMatchFlag) {
    EventBroadcaster::Broadcast("server_matchmaking_start");
    // 60 seconds is well inside the 600-second interval, so no test falls due during this match.
    clock->Advance(60);
    runtime->RunFrames(1);
    const double due = checker->timeout();
    EventBroadcaster::Broadcast("server_disconnect");
    EXPECT_FALSE(checker->matchRunning());
    PumpFor(200ms);
    EXPECT_TRUE(answered.empty());
    // Compared exactly, because the time-out must not be written at all here. Restarting the
    // interval at every match end would let frequent matches push the test back again and again.
    EXPECT_EQ(checker->timeout(), due);
    EXPECT_TRUE(checker->isChecking());
}

} // namespace
