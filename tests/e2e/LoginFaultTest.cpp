#include "tests/e2e/Peers.h"
#include "tests/e2e/ProcessSupport.h"
#include "tests/support/StepAndFaultName.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <string>
#include <tuple>
#include <vector>

using namespace std::chrono_literals;
using NimbrelE2E::GameProcess;
using NimbrelE2E::IndexOf;
using NimbrelE2E::Matching;
using NimbrelE2E::ReadTrace;
using Json = nlohmann::json;

namespace {

// One call of the login road and what a failure of it does to the login.
struct RoadStep {
    const char* Name;
    const char* Operation;
    bool Returning; // the call is made for a player who signed in before (else for a new device)
    bool Told;      // its failure stops the login with "LOGIN_ERROR"; else the login goes on without it
    bool Once;      // once its work is done the retry does not ask for it again
};

// Every backend call from the login request until the player is in, as a real run makes them.
const RoadStep kSteps[] = {
    {"Login", "LoginWithAndroidDeviceID", false, true, false},
    {"MaintenanceNews", "GetTitleNews", false, true, false},
    // The guest name is asked for beside the road, which neither waits for it nor fails with it.
    {"GuestName", "UpdateUserTitleDisplayName", false, false, false},
    {"Stores", "GetStoreItems", false, true, false},
    {"Bootstrap", "ExecuteCloudScript", false, true, true},
    {"Catalog", "GetCatalogItems", false, true, false},
    {"ReturningLogin", "LoginWithAndroidDeviceID", true, true, false},
    {"ReturningMaintenanceNews", "GetTitleNews", true, true, false},
    {"ReturningStores", "GetStoreItems", true, true, false},
    {"ReturningCatalog", "GetCatalogItems", true, true, false},
};

// How the backend misbehaves, once. A delay past the game's 15 s request time-out is an answer
// that never comes in time.
struct BackendFault {
    const char* Name;
    Json Settings;
    bool WorkDone = false; // the backend did what was asked before it failed to answer
};

const BackendFault kFaults[] = {
    {"Error500", {{"Fault", "error500"}}},
    {"MalformedJson", {{"Fault", "malformed"}}},
    {"NoAnswerUntilTimeout", {{"Fault", "delay"}, {"DelayMs", 20000}}},
    {"DroppedConnection", {{"Fault", "drop"}}},
    // The backend did the work and the answer was lost on the way back.
    {"AnswerLostAfterTheWork", {{"Fault", "error500"}, {"AfterCommit", true}}, true},
};

void PrintTo(const RoadStep& step, std::ostream* out) {
    *out << step.Name;
}
void PrintTo(const BackendFault& fault, std::ostream* out) {
    *out << fault.Name;
}

// The game signing in against the backend beside the test.
class LoginRun : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_EQ(peers.Start(), "") << peers.backendErrors() << peers.matchErrors(); }

    std::filesystem::path Trace(const std::string& name) const { return folder / (name + ".jsonl"); }
    std::filesystem::path Out() const { return folder / "out.txt"; }
    std::string Errors() const {
        return NimbrelE2E::ReadAll(Out().string() + ".err") + "\nbackend:\n" + peers.backendErrors();
    }
    // A run of the game until the player is signed in; its exit code and trace.
    std::pair<std::optional<int>, std::vector<Json>> SignIn(const std::string& name) {
        std::vector<std::string> args{"--autoplay",
                                      "--clock",
                                      "fast",
                                      "--until",
                                      "player",
                                      "--time-limit",
                                      "150",
                                      "--trace",
                                      Trace(name).string(),
                                      "--data-dir",
                                      (folder / "device").string()};
        for (const auto& a : peers.GameArgs())
            args.push_back(a);
        GameProcess game(args, Out());
        auto exit = game.Wait(180s);
        return {exit, ReadTrace(Trace(name))};
    }

    TempFolder folder;
    NimbrelE2E::Peers peers{folder / "peers"};
};

class LoginFaultTest : public LoginRun,
                       public ::testing::WithParamInterface<std::tuple<RoadStep, BackendFault>> {};

TEST_P(LoginFaultTest, TheFailureIsHandledAndTheLoginSucceedsOnceTheBackendIsWell) {
    const auto& [step, fault] = GetParam();
    Json holdings;
    if (step.Returning) {
        auto [exit, before] = SignIn("before");
        ASSERT_EQ(exit, 0) << Errors();
        const auto found = Matching(before, {{"kind", "player"}});
        ASSERT_FALSE(found.empty());
        holdings = found.front();
    }
    Json settings = fault.Settings;
    settings["Operation"] = step.Operation;
    settings["Times"] = 1;
    ASSERT_TRUE(peers.SetFault(settings));

    auto [exit, lines] = SignIn("faulty");
    EXPECT_EQ(exit, 0) << Errors();
    const auto told = Matching(lines, {{"kind", "message"}, {"message", "LOGIN_ERROR"}});
    const int player = IndexOf(lines, {{"kind", "player"}});
    ASSERT_GE(player, 0) << "the player got in";
    // A new player gets a deck whatever failed on the way; a returning one keeps every holding.
    EXPECT_FALSE(lines[player]["deck"].empty());
    if (!holdings.is_null()) {
        for (const char* field : {"gold", "trophies", "level", "deck"})
            EXPECT_EQ(lines[player][field], holdings[field]) << field;
    }
    for (const auto& line : Matching(lines, {{"kind", "error"}}))
        // A failed cloud script is logged as an error by the gateway; nothing else may be.
        if (!(step.Operation == std::string("ExecuteCloudScript") &&
              line["text"].get<std::string>().starts_with("Error in CloudScript. ")))
            ADD_FAILURE() << line;
    const int failed = IndexOf(lines, {{"kind", "backend"}, {"op", step.Operation}, {"ok", false}});
    if (!step.Told) {
        EXPECT_TRUE(told.empty()) << "this failure is not the player's concern";
        return;
    }
    ASSERT_GE(failed, 0) << "the fault hit the call";
    ASSERT_EQ(told.size(), 1u) << "told once, for the one failure";
    const int message = IndexOf(lines, {{"kind", "message"}, {"message", "LOGIN_ERROR"}});
    EXPECT_GT(message, failed);
    EXPECT_LT(message, player) << "not signed in before the message";
    const int answered = IndexOf(lines, {{"kind", "input"}}, message);
    EXPECT_GT(answered, message) << "the player answered the message";
    // The retry is the whole road again, from the login request.
    const int again =
        IndexOf(lines, {{"kind", "backend"}, {"op", "LoginWithAndroidDeviceID"}, {"ok", true}}, answered);
    EXPECT_GT(again, answered);
    EXPECT_LT(again, player);
    const int redone = IndexOf(lines, {{"kind", "backend"}, {"op", step.Operation}, {"ok", true}}, answered);
    if (step.Once && fault.WorkDone)
        EXPECT_EQ(redone, -1) << "the account is set up once";
    else
        EXPECT_GT(redone, answered);
}

// Every store of the road failing at once: the player is told, answers once, and one retry signs in.
TEST_F(LoginRun, EveryStoreFailingAtOnceIsOneFailedAttemptAndOneRetry) {
    ASSERT_TRUE(peers.SetFault({{"Operation", "GetStoreItems"}, {"Fault", "error500"}, {"Times", 3}}));
    auto [exit, lines] = SignIn("stores");
    EXPECT_EQ(exit, 0) << Errors();
    const int player = IndexOf(lines, {{"kind", "player"}});
    ASSERT_GE(player, 0);
    EXPECT_EQ(Matching(lines, {{"kind", "backend"}, {"op", "GetStoreItems"}, {"ok", false}}).size(), 3u);
    const int message = IndexOf(lines, {{"kind", "message"}, {"message", "LOGIN_ERROR"}});
    ASSERT_GE(message, 0);
    EXPECT_LT(message, player);
    EXPECT_EQ(Matching(lines, {{"kind", "input"}}).size(), 1u) << "one answer";
    EXPECT_EQ(Matching(lines, {{"kind", "backend"}, {"op", "LoginWithAndroidDeviceID"}}).size(), 2u)
        << "the first attempt and one retry";
}

INSTANTIATE_TEST_SUITE_P(EveryStep, LoginFaultTest,
                         ::testing::Combine(::testing::ValuesIn(kSteps), ::testing::ValuesIn(kFaults)),
                         StepAndFaultName{});

} // namespace
