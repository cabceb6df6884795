/*
 * Starts the local backend and match server as child processes and checks how they start, report a
 * death, stop and refuse to start. Config builds a working setup in a fresh data folder, and a
 * test then changes the one part it is about before handing it to LocalServices::Start, which
 * yields either the running services or an error message. Processes are traced by pid or by the
 * data folder's path in the process list. The last test also drives a backend client through the
 * engine's frame loop and reads what its calls leave in the trace.
 */
#include "app/LocalServices.h"
#include "app/GameObserver.h"
#include "app/InstallPaths.h"
#include "app/Trace.h"
#include "engine/Runtime.h"
#include "platform/backend/BackendClient.h"
#include "tests/e2e/ProcessSupport.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <csignal>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <sys/stat.h>

using namespace std::chrono_literals;
using Nimbrel::App::LocalServices;
using Nimbrel::App::LocalServicesConfig;

namespace {

// The parts as the game finds them from its build folder.
LocalServicesConfig Config(const std::filesystem::path& data) {
    // The ASSERT macros need a function returning void, so a failed lookup is recorded with EXPECT
    // and the config goes back with only DataDir filled in.
    auto paths = Nimbrel::App::InstallPaths::Find({});
    EXPECT_TRUE(paths.ok()) << paths.error().Message;
    LocalServicesConfig config;
    config.DataDir = data;
    if (paths) {
        config.BackendExecutable = paths->BackendExecutable;
        config.BackendContent = paths->BackendContent();
        config.MatchServerScript = paths->MatchServerScript;
        config.MatchRules = paths->MatchRules();
    }
    return config;
}

// Frames until done, on the wall clock: the answers come from another thread.
bool RunUntil(Engine::Runtime& runtime, const bool& done) {
    // The flag is held by reference, so each poll sees what a callback has set meanwhile; a copy
    // would stay false until the 10 s ran out. Callers must reset it before waiting for another
    // answer.
    return NimbrelE2E::WaitUntil(
        [&] {
            runtime.Tick();
            return done;
        },
        10s);
}

// Signal 0 delivers nothing and only tells whether the process can be signalled. The guard on pid
// matters because kill takes 0 and negative values as process groups: kill(0, 0) would succeed for
// the test's own group. A child that has ended but was not yet waited for still counts as alive,
// so false after Stop also means it was reaped.
bool Alive(int pid) {
    return pid > 0 && ::kill(pid, 0) == 0;
}

TEST(LocalServicesTest, StartsBothOnLoopbackAndStopsTheChildren) {
    TempFolder folder;
    auto services = LocalServices::Start(Config(folder / "data"));
    ASSERT_TRUE(services.ok()) << services.error().Message;
    EXPECT_EQ((*services)->backendUrl().Host, "127.0.0.1");
    EXPECT_EQ((*services)->matchUrl().Host, "127.0.0.1");
    EXPECT_GT((*services)->backendUrl().Port, 0);
    EXPECT_GT((*services)->matchUrl().Port, 0);
    // The pids are kept from before Stop, so the later checks ask about the very processes that
    // were running.
    const int backend = (*services)->backendPid();
    const int match = (*services)->matchServerPid();
    EXPECT_TRUE(Alive(backend));
    EXPECT_TRUE(Alive(match));
    EXPECT_TRUE((*services)->Healthy());
    EXPECT_EQ((*services)->EndReport(), "");
    // Its storage is the data folder's, as the game's own files are.
    EXPECT_TRUE(std::filesystem::exists(folder / "data" / "backend"));
    (*services)->Stop();
    EXPECT_FALSE(Alive(backend));
    EXPECT_FALSE(Alive(match));
    EXPECT_TRUE(NimbrelE2E::ProcessesMentioning((folder / "data").string()).empty());
}

TEST(LocalServicesTest, SaysWhichChildEndedOnItsOwn) {
    struct Case {
        const char* Name;
        // A member pointer picks the child to kill, so both rows run through the same code.
        int (LocalServices::*Pid)() const;
        const char* Report;
    };
    const Case cases[] = {
        {"backend", &LocalServices::backendPid, "the local backend stopped: "},
        {"match server", &LocalServices::matchServerPid, "the local match server stopped: "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        // Each row needs its own services, since the previous row's have lost a child.
        TempFolder folder;
        auto services = LocalServices::Start(Config(folder / "data"));
        ASSERT_TRUE(services.ok()) << services.error().Message;
        ::kill(((**services).*c.Pid)(), SIGKILL);
        // The kill is not noticed at once, so health is polled, and the report is read only after
        // it has turned false.
        EXPECT_TRUE(NimbrelE2E::WaitUntil([&] { return !(*services)->Healthy(); }, 10s));
        // rfind with position 0 matches only at the very start, making this a prefix test; the
        // text after the colon is left open.
        EXPECT_EQ((*services)->EndReport().rfind(c.Report, 0), 0u) << (*services)->EndReport();
    }
}

TEST(LocalServicesTest, ABackendThatCannotStartIsAnError) {
    TempFolder folder;
    struct Case {
        const char* Name;
        // The lambdas hold the temporary folder by reference, so it has to be declared before the
        // cases and outlive them.
        std::function<void(LocalServicesConfig&)> Break;
    };
    const Case cases[] = {
        {"no executable", [&](LocalServicesConfig& c) { c.BackendExecutable = folder / "no-such-backend"; }},
        {"no content", [&](LocalServicesConfig& c) { c.BackendContent = folder / "no-such-content"; }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        auto config = Config(folder / "data");
        c.Break(config);
        auto services = LocalServices::Start(config);
        ASSERT_FALSE(services.ok());
        EXPECT_EQ(services.error().Message.rfind("the local backend did not start: ", 0), 0u)
            << services.error().Message;
        // A failed start must leave no child running. Both rows share the data folder, so a
        // process left by the first would show up in the second as well.
        EXPECT_TRUE(NimbrelE2E::ProcessesMentioning((folder / "data").string()).empty());
    }
}

TEST(LocalServicesTest, UsesRunningServicesWhenNamed) {
    TempFolder folder;
    auto config = Config(folder / "data");
    // Naming a match address makes Start take it as given and launch only the backend. The test
    // itself runs no server on that port; it checks just ownership and the address handed back.
    config.Match = Nimbrel::App::ServiceUrl{"http", "127.0.0.1", 9};
    auto services = LocalServices::Start(config);
    ASSERT_TRUE(services.ok()) << services.error().Message;
    EXPECT_TRUE((*services)->ownsBackend());
    EXPECT_FALSE((*services)->ownsMatchServer());
    EXPECT_EQ((*services)->matchUrl().Port, 9);
}

TEST(LocalServicesTest, KeepsOneKeyForTheOwnerAndRefusesOneOthersCanRead) {
    TempFolder folder;
    auto first = LocalServices::SecretKeyFile(folder.path());
    ASSERT_TRUE(first.ok()) << first.error().Message;
    const std::string key = NimbrelE2E::ReadAll(*first);
    EXPECT_EQ(key.size(), 64u);
    auto again = LocalServices::SecretKeyFile(folder.path());
    ASSERT_TRUE(again.ok());
    // Compares the contents, not the paths: a key regenerated into the same file would fail here.
    EXPECT_EQ(NimbrelE2E::ReadAll(*again), key) << "the key is made once";

    ::chmod(first->c_str(), 0644);
    // Mode 0644 lets group and others read the file. The call then has to fail instead of
    // returning the existing key, with a message naming the mode that is accepted.
    auto loose = LocalServices::SecretKeyFile(folder.path());
    ASSERT_FALSE(loose.ok());
    EXPECT_NE(loose.error().Message.find("chmod 600"), std::string::npos);
    // The data folder is the one holding the loosened key, so the same refusal has to stop the
    // whole start.
    auto services = LocalServices::Start(Config(folder.path()));
    EXPECT_FALSE(services.ok());
}

TEST(LocalServicesTest, BackendCallsReachTheTraceWithoutTicketOrDeviceId) {
    TempFolder folder;
    auto config = Config(folder / "data");
    config.Match = Nimbrel::App::ServiceUrl{"http", "127.0.0.1", 9};
    auto services = LocalServices::Start(config);
    ASSERT_TRUE(services.ok()) << services.error().Message;

    // Each tick advances game time by a fixed 1/30 s, while RunUntil limits the wait by real time.
    Engine::Runtime runtime(std::make_unique<Engine::ManualClock>(1.0 / 30));
    runtime.RegisterScene({0, "Root", nullptr});
    runtime.OpenRootScene(0);
    std::ostringstream out;
    // The constant clock makes every line carry "t":0.0, which lets the login line be compared
    // word for word below.
    Nimbrel::App::Trace trace(out, true, [] { return 0.0; });
    // The trace is handed only to the observer, so the backend lines in it come through this
    // object, though nothing below calls it.
    Nimbrel::App::GameObserver observer(trace);

    Platform::Backend::BackendSettings settings;
    settings.BaseUrl = (*services)->backendUrl().Text();
    settings.TitleId = "title";
    Platform::Backend::BackendClient client(runtime.mainThread(), settings);
    const std::string deviceId = "0123456789abcdef0123456789abcdef";
    std::string ticket;
    bool done = false;
    Platform::Backend::LoginWithAndroidDeviceIDRequest request;
    request.AndroidDeviceId = deviceId;
    request.CreateAccount = true;
    client.LoginWithAndroidDeviceID(
        request,
        [&](const Platform::Backend::LoginResult& result) {
            ticket = result.SessionTicket;
            // Success and failure both end the wait, so a refused login does not run into the
            // time-out; the ticket tells the two apart afterwards.
            done = true;
        },
        [&](const Platform::Backend::ServiceError&) { done = true; });
    ASSERT_TRUE(RunUntil(runtime, done));
    // The one call the service refuses: an unknown function.
    done = false;
    Platform::Backend::ExecuteCloudScriptRequest script;
    script.FunctionName = "NoSuchFunction";
    client.ExecuteCloudScript(
        script, [&](const auto&) { done = true; }, [&](const auto&) { done = true; });
    ASSERT_TRUE(RunUntil(runtime, done));

    // Searching for an empty string succeeds at position 0, so without a ticket the check for its
    // absence would fail for the wrong reason.
    ASSERT_FALSE(ticket.empty());
    const std::string text = out.str();
    EXPECT_NE(text.find(R"({"t":0.0,"kind":"backend","op":"LoginWithAndroidDeviceID","ok":true})"),
              std::string::npos)
        << text;
    // Only the operation is matched, leaving open how the refused call's outcome is written.
    EXPECT_NE(text.find(R"("op":"ExecuteCloudScript")"), std::string::npos) << text;
    EXPECT_EQ(text.find(ticket), std::string::npos);
    EXPECT_EQ(text.find(deviceId), std::string::npos);
}

} // namespace
