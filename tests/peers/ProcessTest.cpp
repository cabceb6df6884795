#include "tests/peers/BackendFixture.h"

#include <atomic>
#include <csignal>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

extern char** environ;

namespace NimbrelBackendTest {
namespace {

// The executable, started on a free port; killed with the test if still running.
class BackendProcess {
public:
    BackendProcess(const std::filesystem::path& data, bool faults) {
        int out[2];
        if (::pipe(out) != 0)
            return;
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, out[1], 1);
        posix_spawn_file_actions_addclose(&actions, out[0]);
        std::vector<std::string> args = {NIMBREL_BACKEND_EXECUTABLE,
                                         "--host",
                                         "127.0.0.1",
                                         "--port",
                                         "0",
                                         "--data",
                                         data.string(),
                                         "--content",
                                         ContentFolder().string()};
        if (faults)
            args.push_back("--enable-test-faults");
        std::vector<char*> argv;
        for (std::string& arg : args)
            argv.push_back(arg.data());
        argv.push_back(nullptr);
        if (posix_spawn(&_pid, argv[0], &actions, nullptr, argv.data(), environ) != 0)
            _pid = -1;
        posix_spawn_file_actions_destroy(&actions);
        ::close(out[1]);
        // Waits at most 20 s for "LISTENING <port>".
        std::string text;
        pollfd fd{out[0], POLLIN, 0};
        while (text.find('\n') == std::string::npos && ::poll(&fd, 1, 20000) > 0) {
            char buffer[64];
            ssize_t n = ::read(out[0], buffer, sizeof buffer);
            if (n <= 0)
                break;
            text.append(buffer, static_cast<std::size_t>(n));
        }
        ::close(out[0]);
        if (text.rfind("LISTENING ", 0) == 0)
            _port = std::atoi(text.c_str() + 10);
    }
    ~BackendProcess() {
        if (_pid > 0)
            Kill(SIGKILL);
    }
    int Port() const { return _port; }
    int Kill(int signal) {
        ::kill(_pid, signal);
        int status = 0;
        ::waitpid(_pid, &status, 0);
        _pid = -1;
        return status;
    }

private:
    pid_t _pid = -1;
    int _port = 0;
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
