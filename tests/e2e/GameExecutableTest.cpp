/*
 * Starts the real game executable as a child process and judges it by its exit code, its trace and
 * the processes it leaves behind. Each run gets the test's own data folder on its command line,
 * and its services carry that path too, which is how the fixture finds them. A test therefore
 * waits for the game to end, then expects no process naming the folder, and only then reads the
 * finished trace.
 */
#include "tests/e2e/ProcessSupport.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <string>
#include <vector>

using namespace std::chrono_literals;
using NimbrelE2E::GameProcess;
using NimbrelE2E::ProcessesMentioning;

namespace {

// The real executable against its real local services, in a data folder of the test's own.
class GameExecutableTest : public ::testing::Test {
protected:
    std::string Data() const { return (folder / "data").string(); }
    std::filesystem::path Out() const { return folder / "out.txt"; }
    std::string Errors() const { return NimbrelE2E::ReadAll(Out().string() + ".err"); }
    // Both services of this run are up: the backend and the match server name its data folder.
    bool ServicesRunning() const {
        bool backend = false, match = false;
        for (int pid : ProcessesMentioning(Data())) {
            // The game's own command line names the folder as well, so a process counts as a
            // service only when its program name is found too.
            const std::string line = NimbrelE2E::CommandLine(pid);
            backend = backend || line.find("/nimbrel-backend ") != std::string::npos;
            match = match || line.find("/server.js ") != std::string::npos;
        }
        return backend && match;
    }
    // No service of this run may outlive it.
    void ExpectNoServiceLeft() {
        // The services may take a moment to end after the game, hence the polling. The game itself
        // would match the folder, so this belongs after Wait.
        EXPECT_TRUE(NimbrelE2E::WaitUntil([&] { return ProcessesMentioning(Data()).empty(); }, 5s))
            << "still running: " << ProcessesMentioning(Data()).size();
    }

    TempFolder folder;
};

TEST_F(GameExecutableTest, RunsItsServicesForTheTimeLimitAndEndsWithThem) {
    const auto trace = folder / "trace.jsonl";
    GameProcess game({"--time-limit", "2", "--data-dir", Data(), "--trace", trace.string()}, Out());
    // Started: the backend and the match server run beside it as its children.
    EXPECT_TRUE(NimbrelE2E::WaitUntil([&] { return ServicesRunning(); }, 20s)) << Errors();
    // The game ends by its own 2 second limit, and 60 seconds is only how long the test waits.
    // Wait returns an optional, so a game still running then gives an empty value, which does not
    // equal 0.
    EXPECT_EQ(game.Wait(60s), 0) << Errors();
    ExpectNoServiceLeft();
    EXPECT_TRUE(std::filesystem::exists(trace));
    // What the device keeps is under the data folder, the key for the owner alone.
    EXPECT_TRUE(std::filesystem::exists(folder / "data" / "settings.sqlite"));
    EXPECT_TRUE(std::filesystem::exists(folder / "data" / "device_id"));
    auto perms = std::filesystem::status(folder / "data" / "secret-key").permissions();
    // The mask keeps the group and other bits: mode 0600 leaves nothing and passes, while 0640
    // would leave 0040 and fail.
    EXPECT_EQ(perms & (std::filesystem::perms::group_all | std::filesystem::perms::others_all),
              std::filesystem::perms::none);
    // The braces hold one string, the whole trace, so this loop runs once and the inner one splits
    // it into lines.
    for (const auto& line : {NimbrelE2E::ReadAll(trace)}) {
        std::istringstream in(line);
        for (std::string one; std::getline(in, one);)
            EXPECT_FALSE(nlohmann::json::parse(one, nullptr, false).is_discarded()) << one;
    }
}

TEST_F(GameExecutableTest, TracesTheIntroAndTheLoginAndStopsThere) {
    const auto trace = folder / "trace.jsonl";
    GameProcess game({"--clock", "fast", "--until", "analytics:login_succeeded", "--time-limit", "60",
                      "--data-dir", Data(), "--trace", trace.string()},
                     Out());
    ASSERT_EQ(game.Wait(90s), 0) << Errors();
    ExpectNoServiceLeft();
    std::vector<nlohmann::json> lines;
    std::istringstream in(NimbrelE2E::ReadAll(trace));
    for (std::string one; std::getline(in, one);)
        lines.push_back(nlohmann::json::parse(one, nullptr, false));
    // Looks for a line that has at least the wanted keys with these values; further keys do not
    // matter. contains must come before the lookup, since reading a missing key of a const json
    // object is undefined.
    auto has = [&](const nlohmann::json& wanted) {
        for (const auto& line : lines) {
            bool all = true;
            for (const auto& [key, value] : wanted.items())
                all = all && line.contains(key) && line[key] == value;
            if (all)
                return true;
        }
        return false;
    };
    EXPECT_TRUE(has({{"kind", "scene"}, {"name", "INTRO"}, {"type", "main"}}));
    EXPECT_TRUE(has({{"kind", "backend"}, {"op", "LoginWithAndroidDeviceID"}, {"ok", true}}));
    EXPECT_EQ(lines.back()["name"], "login_succeeded") << "the run stops at the event asked for";
    for (const auto& line : lines)
        EXPECT_TRUE(line.contains("t") && line["t"].is_number()) << line;
    // The device's identity never reaches the account.
    const std::string deviceId = NimbrelE2E::ReadAll(folder / "data" / "device_id");
    // Stops the test if the identity is too short: an empty one would make the search below look
    // for "", which is found in every text. The first 32 characters also leave out a line end
    // after them.
    ASSERT_GE(deviceId.size(), 32u);
    EXPECT_EQ(NimbrelE2E::ReadAll(trace).find(deviceId.substr(0, 32)), std::string::npos);
}

// The driver plays one match after the other from home, and the run ends at the last one's end.
TEST_F(GameExecutableTest, PlaysTheMatchesAskedForOneAfterTheOther) {
    const auto trace = folder / "trace.jsonl";
    // --matches 2 makes --until match_end wait for the second end, so the trace must hold exactly
    // two such lines.
    GameProcess game({"--autoplay", "--clock", "fast", "--until", "match_end", "--matches", "2",
                      "--time-limit", "240", "--data-dir", Data(), "--trace", trace.string()},
                     Out());
    ASSERT_EQ(game.Wait(300s), 0) << Errors() << NimbrelE2E::TraceTail(trace);
    ExpectNoServiceLeft();
    int ends = 0;
    std::istringstream in(NimbrelE2E::ReadAll(trace));
    for (std::string one; std::getline(in, one);) {
        auto line = nlohmann::json::parse(one, nullptr, false);
        ends += line.is_object() && line["kind"] == "match_end";
        EXPECT_NE(line["kind"], "error") << line;
    }
    EXPECT_EQ(ends, 2) << "the run stops at the second match's end";
}

TEST_F(GameExecutableTest, ExitCodes) {
    struct Case {
        const char* Name;
        std::vector<std::string> Args;
        int Exit;
    };
    // Reaching the time limit is a success unless --until named an event that did not come, which
    // gives 1; an unknown option gives 2. An unreachable match server does not fail a run by
    // itself.
    const Case cases[] = {
        {"time limit on the fast clock", {"--time-limit", "1", "--clock", "fast"}, 0},
        {"an event that never comes", {"--time-limit", "1", "--clock", "fast", "--until", "scene:NEVER"}, 1},
        {"unknown option", {"--fly"}, 2},
        {"help", {"--help"}, 0},
        {"a match server that is not there", {"--time-limit", "1", "--match", "http://127.0.0.1:1"}, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        auto args = c.Args;
        args.insert(args.end(), {"--data-dir", Data()});
        GameProcess game(args, Out());
        EXPECT_EQ(game.Wait(60s), c.Exit) << Errors();
        // The cases share one data folder, so a service left by one would be taken for a service
        // of the next.
        ExpectNoServiceLeft();
    }
}

TEST_F(GameExecutableTest, StopsCleanlyWhenAskedAndTakesItsChildAlongWhenKilled) {
    for (int signal : {SIGTERM, SIGKILL}) {
        SCOPED_TRACE(signal);
        GameProcess game({"--data-dir", Data()}, Out());
        // Both services must be up before the signal, otherwise finding none afterwards would
        // prove nothing.
        ASSERT_TRUE(NimbrelE2E::WaitUntil([&] { return ServicesRunning(); }, 20s)) << Errors();
        game.Signal(signal);
        auto exit = game.Wait(30s);
        ASSERT_TRUE(exit.has_value());
        // SIGKILL cannot be handled, so only SIGTERM lets the game choose its exit code.
        if (signal == SIGTERM) {
            EXPECT_EQ(*exit, 0) << Errors();
        }
        // Killed outright, it cannot stop its services: each ends on its closed input.
        ExpectNoServiceLeft();
    }
}

} // namespace
