#include "tests/peers/BackendFixture.h"

#include "platform/ChildProcess.h"

#include <atomic>
#include <chrono>
#include <csignal>
#include <memory>
#include <sys/wait.h>
#include <thread>

namespace NimbrelBackendTest {
namespace {

// The executable, started on a free port; killed with the test if still running.
class BackendProcess {
public:
    BackendProcess(const std::filesystem::path& data, bool faults) {
        Platform::ChildProcess::Options options;
        options.Executable = NIMBREL_BACKEND_EXECUTABLE;
        options.Arguments = {"--host", "127.0.0.1",   "--port",    "0",
                             "--data", data.string(), "--content", ContentFolder().string()};
        if (faults)
            options.Arguments.push_back("--enable-test-faults");
        auto started = Platform::ChildProcess::StartListening(options);
        if (started)
            _child = std::move(started.value());
    }
    ~BackendProcess() {
        if (_child)
            _child->Kill();
    }
    int Port() const { return _child ? _child->port() : 0; }
    // SIGKILL ends it at once; SIGTERM asks it to stop. Returns waitpid's status.
    int Kill(int signal) {
        if (signal == SIGKILL)
            _child->Kill();
        else
            _child->Stop(std::chrono::seconds(20));
        return _child->exitStatus();
    }

private:
    std::unique_ptr<Platform::ChildProcess> _child;
};

std::string LoginTicket(ApiClient& api, const std::string& device, Json* payload = nullptr) {
    Reply reply = api.Client(
        "LoginWithAndroidDeviceID",
        {{"TitleId", "NIMBREL"},
         {"AndroidDeviceId", device},
         {"CreateAccount", true},
         {"InfoRequestParameters", {{"GetPlayerProfile", true}, {"GetUserVirtualCurrency", true}}}},
        "");
    if (payload)
        *payload = reply.Body["data"]["InfoResultPayload"];
    return reply.Body["data"].value("SessionTicket", "");
}

TEST(BackendProcess, KilledWhileWritingLosesNoAcknowledgedChange) {
    TempFolder data;
    int acknowledged = -1;
    {
        BackendProcess process(data.path(), false);
        ASSERT_GT(process.Port(), 0);
        ApiClient api(process.Port());
        const std::string ticket = LoginTicket(api, "durable-device");
        ASSERT_FALSE(ticket.empty());
        std::atomic<int> done{-1};
        std::thread writer([&] {
            for (int n = 0;; ++n) {
                Reply r = api.Client("UpdateUserTitleDisplayName",
                                     {{"DisplayName", "captain-" + std::to_string(n)}}, ticket);
                if (r.Status != 200)
                    return;
                done = n;
            }
        });
        while (done < 20)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        int status = process.Kill(SIGKILL);
        writer.join();
        EXPECT_TRUE(WIFSIGNALED(status));
        acknowledged = done;
    }
    BackendProcess reopened(data.path(), false);
    ASSERT_GT(reopened.Port(), 0) << "the data folder must reopen cleanly";
    ApiClient api(reopened.Port());
    Json payload;
    ASSERT_FALSE(LoginTicket(api, "durable-device", &payload).empty());
    const std::string name = payload["PlayerProfile"].value("DisplayName", "");
    ASSERT_EQ(name.rfind("captain-", 0), 0u) << name;
    const int stored = std::atoi(name.c_str() + 8);
    EXPECT_GE(stored, acknowledged);
    EXPECT_LE(stored, acknowledged + 1); // at most the write in flight
    EXPECT_EQ(payload["UserVirtualCurrency"]["GO"], 500);
}

TEST(BackendProcess, TestFaultsOnlyWhenEnabledAndStopsOnSigterm) {
    TempFolder data;
    {
        BackendProcess plain(data.path() / "a", false);
        ASSERT_GT(plain.Port(), 0);
        ApiClient api(plain.Port());
        EXPECT_EQ(api.Post("/Test/SetFault", {{"Operation", "GetTitleNews"}, {"Fault", "error500"}}).Status,
                  404);
        int status = plain.Kill(SIGTERM);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }
    BackendProcess faulty(data.path() / "b", true);
    ASSERT_GT(faulty.Port(), 0);
    ApiClient api(faulty.Port());
    const std::string ticket = LoginTicket(api, "fault-device");
    ASSERT_EQ(api.Post("/Test/SetFault", {{"Operation", "GetTitleNews"}, {"Fault", "error500"}, {"Times", 1}})
                  .Status,
              200);
    EXPECT_EQ(api.Client("GetTitleNews", Json::object(), ticket).Status, 500);
    EXPECT_EQ(api.Client("GetTitleNews", Json::object(), ticket).Status, 200);
    ASSERT_EQ(api.Post("/Test/SetFault", {{"Operation", "GetTitleNews"}, {"Fault", "drop"}}).Status, 200);
    EXPECT_EQ(api.Client("GetTitleNews", Json::object(), ticket).Status, 0);
    ASSERT_EQ(api.Post("/Test/SetFault", {{"Operation", "GetTitleNews"}, {"Fault", "none"}}).Status, 200);
    EXPECT_EQ(api.Client("GetTitleNews", Json::object(), ticket).Status, 200);
}

} // namespace
} // namespace NimbrelBackendTest
