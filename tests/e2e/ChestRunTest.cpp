#include "tests/e2e/GameRuns.h"
#include "tests/e2e/Peers.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <string>

using NimbrelE2E::IndexOf;

namespace {

constexpr const char* kDevice = "c4e57c4e57c4e57c4e57c4e57c4e5701";
constexpr const char* kTutorialChest = "chest-common-arena-1";

int Parts(const NimbrelE2E::StoredAccount& held) {
    int parts = 0;
    for (const auto& [id, count] : held.Counts())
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
    NimbrelE2E::GameRuns runs{peers, folder.path()};
    runs.deviceId = kDevice;
    runs.timeLimit = 300;
    const auto run = runs.Play("chest_opened", "chest");
    ASSERT_EQ(runs.lastExit(), 0);
    NimbrelE2E::ExpectNoErrorLines(run);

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
    // The session's match comes before its chest errand's turn, and a won match grants a chest of
    // the same kind; that one is still held.
    int grantedLater = 0;
    for (int i = closed; i < static_cast<int>(run.size()); ++i) {
        const auto& line = run[i];
        grantedLater += line["kind"] == "analytics" && line["name"] == "game_resource_update" &&
                        line["params"]["name"] == kTutorialChest && line["params"]["amount"] == "1";
    }
    const auto held = runs.Stored();
    EXPECT_EQ(held.Count(kTutorialChest), grantedLater);
    // A new player starts with these (the backend's new-player record).
    EXPECT_GE(Parts(held), 29 + 3 + 3 + 2) << "at least the tables' least amounts";
}
