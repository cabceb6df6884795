#include "tests/e2e/GameRuns.h"
#include "tests/e2e/Peers.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <string>

using NimbrelE2E::IndexOf;

namespace {

constexpr const char* kDevice = "c4e57c4e57c4e57c4e57c4e57c4e5701";

int Parts(const NimbrelE2E::StoredAccount& held) {
    int parts = 0;
    for (const auto& [id, count] : held.Counts())
        parts += id.starts_with("part-") ? count : 0;
    return parts;
}

} // namespace

// A new player's first session up to its chest errand, by the play driver's taps on the rack, the
// details and the opening: the real executable against its own backend and match server on loopback.
TEST(ChestRunTest, ANewPlayersChestIsOpenedFromTheRackAndItsGrantsKeptOnTheBackend) {
    TempFolder folder;
    NimbrelE2E::Peers peers{folder / "peers"};
    ASSERT_EQ(peers.Start(), "") << peers.backendErrors() << peers.matchErrors();
    NimbrelE2E::GameRuns runs{peers, folder.path()};
    runs.deviceId = kDevice;
    runs.timeLimit = 300;
    const auto run = runs.Play("chest_opened", "chest");
    ASSERT_EQ(runs.lastExit(), 0);
    NimbrelE2E::ExpectNoErrorLines(run);

    // Home after the match, the details opened from the rack, then the opening.
    const int end = IndexOf(run, {{"kind", "match_end"}});
    ASSERT_GE(end, 0);
    const bool won = run[end]["winner"] == run[end]["local"];
    const int home = IndexOf(run, {{"kind", "scene"}, {"name", "ARENA"}}, end);
    const int details = IndexOf(run, {{"kind", "scene"}, {"name", "CHEST_DETAILS"}}, home);
    const int opening = IndexOf(run, {{"kind", "scene"}, {"name", "CHEST_UNLOCK"}}, details);
    ASSERT_GE(home, 0);
    ASSERT_GT(details, home);
    ASSERT_GT(opening, details);
    EXPECT_GE(IndexOf(run, {{"kind", "input"}}, details), 0);

    // One chest is gone on the server (the new player's own, or the one a won match brought) and
    // what it gave is there: parts from its tables and gold.
    const auto held = runs.Stored();
    int chests = 0;
    for (const auto& [id, count] : held.Counts())
        if (id.starts_with("chest-"))
            chests += count;
    EXPECT_EQ(chests, won ? 1 : 0);
    // A new player starts with these (the backend's new-player record).
    EXPECT_GE(Parts(held), 29 + 3 + 3 + 2) << "at least the tables' least amounts";
}
