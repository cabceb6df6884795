#include "engine/Runtime.h"
#include "platform/backend/BackendClient.h"
#include "platform/backend/BackendSettings.h"
#include "tests/e2e/Peers.h"
#include "tests/e2e/ProcessSupport.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <map>
#include <optional>
#include <string>
#include <thread>
#include <vector>

using namespace std::chrono_literals;
using NimbrelE2E::GameProcess;
using NimbrelE2E::IndexOf;
using NimbrelE2E::Matching;
using NimbrelE2E::ReadTrace;
using Json = nlohmann::json;

namespace {

constexpr const char* kDevice = "c4e57c4e57c4e57c4e57c4e57c4e5701";
constexpr const char* kTutorialChest = "chest-common-arena-1";

// What the backend keeps for the device's player, asked as the game asks: signed in by the device.
struct Holdings {
    std::map<std::string, int> items; // item id to count (stacks count their uses)
    std::map<std::string, int> currencies;
};

Holdings ServerHoldings(const std::string& backendUrl) {
    Engine::Runtime runtime(std::make_unique<Engine::ManualClock>(1.0 / 30));
    runtime.RegisterScene({0, "Root", nullptr});
    runtime.OpenRootScene(0);
    Platform::Backend::BackendSettings settings;
    settings.BaseUrl = backendUrl;
    settings.TitleId = "NIMBREL";
    Platform::Backend::BackendClient client(runtime.mainThread(), settings);
    auto pump = [&](const bool& done) {
        for (int i = 0; i < 3000 && !done; ++i) {
            runtime.Tick();
            std::this_thread::sleep_for(2ms);
        }
        return done;
    };
    bool signedIn = false;
    Platform::Backend::LoginWithAndroidDeviceIDRequest login;
    login.AndroidDeviceId = kDevice;
    login.CreateAccount = false;
    client.LoginWithAndroidDeviceID(
        login, [&](const auto&) { signedIn = true; },
        [&](const Platform::Backend::ServiceError& e) { ADD_FAILURE() << e.GenerateErrorReport(); });
    EXPECT_TRUE(pump(signedIn));
    Holdings holdings;
    bool answered = false;
    client.GetUserInventory(
        {},
        [&](const Platform::Backend::GetUserInventoryResult& result) {
            for (const auto& item : result.Inventory)
                holdings.items[item.ItemId] += item.RemainingUses.value_or(1);
            for (const auto& [code, amount] : result.VirtualCurrency)
                holdings.currencies[code] = static_cast<int>(amount);
            answered = true;
        },
        [&](const Platform::Backend::ServiceError& e) { ADD_FAILURE() << e.GenerateErrorReport(); });
    EXPECT_TRUE(pump(answered));
    return holdings;
}

int Parts(const Holdings& holdings) {
    int parts = 0;
    for (const auto& [id, count] : holdings.items)
        parts += id.starts_with("part-") ? count : 0;
    return parts;
}

} // namespace

// A new player's first chest, opened through the home screen's tutorial right after the missions:
// the play driver follows the tutorial's hand to the rack's chest, the details' open button and the
// opening's collect. The real executable against its own backend and match server on loopback.
TEST(ChestRunTest, ANewPlayersTutorialChestIsOpenedByTheTutorialsHandAndItsGrantsKeptOnTheBackend) {
    TempFolder folder;
    NimbrelE2E::Peers peers{folder / "peers"};
    ASSERT_EQ(peers.Start(), "") << peers.backendErrors() << peers.matchErrors();
    const auto trace = folder / "chest.jsonl";
    const auto out = folder / "out.txt";
    std::vector<std::string> args{"--autoplay",   "--clock",    "fast",
                                  "--time-limit", "300",        "--trace",
                                  trace.string(), "--data-dir", (folder / "device").string(),
                                  "--device-id",  kDevice,      "--until",
                                  "chest_opened"};
    for (const auto& a : peers.GameArgs())
        args.push_back(a);
    std::optional<int> exit;
    {
        GameProcess game(args, out);
        exit = game.Wait(330s);
    }
    ASSERT_EQ(exit, 0) << NimbrelE2E::ReadAll(out.string() + ".err");
    const auto run = ReadTrace(trace);
    EXPECT_TRUE(Matching(run, {{"kind", "error"}}).empty());

    // Home after the missions, the details, the opening; the session's chest errand counts it.
    const int home = IndexOf(run, {{"kind", "scene"}, {"name", "ARENA"}});
    const int details = IndexOf(run, {{"kind", "scene"}, {"name", "CHEST_DETAILS"}}, home);
    const int opening = IndexOf(run, {{"kind", "scene"}, {"name", "CHEST_UNLOCK"}}, details);
    const int closed = IndexOf(run, {{"kind", "analytics"}, {"name", "app_popup_close"}}, opening);
    const int errand = IndexOf(run, {{"kind", "chest_opened"}});
    ASSERT_GE(home, 0);
    ASSERT_GT(details, home);
    ASSERT_GT(opening, details);
    ASSERT_GT(closed, opening) << "the opening was collected";
    EXPECT_GT(errand, closed);
    EXPECT_EQ(IndexOf(run, {{"kind", "scene"}, {"name", "CHEST_UNLOCK"}}, closed), -1) << "no other chest";
    // Every tap on the way is the tutorial's: its dialogue, then where its hand points.
    int handTaps = 0;
    for (int i = home; i <= closed; ++i)
        if (run[i]["kind"] == "input") {
            const std::string what = run[i]["what"];
            EXPECT_TRUE(what.starts_with("tap mission ")) << what;
            handTaps += what.starts_with("tap mission hand ") ? 1 : 0;
        }
    EXPECT_EQ(handTaps, 3) << "the chest, its open button and the collect";

    // The tutorial's chest is gone on the server and what it gave is there: parts from its tables.
    const Holdings held = ServerHoldings(peers.backendUrl());
    EXPECT_EQ(held.items.count(kTutorialChest), 0u);
    // A new player starts with these (the backend's new-player record).
    EXPECT_GE(Parts(held), 29 + 3 + 3 + 2) << "at least the tables' least amounts";
}
