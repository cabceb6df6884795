#include "tests/e2e/Peers.h"
#include "tests/e2e/ProcessSupport.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <sqlite3.h>

#include <algorithm>
#include <optional>
#include <set>
#include <string>
#include <thread>
#include <vector>

using namespace std::chrono_literals;
using NimbrelE2E::GameProcess;
using NimbrelE2E::Matching;
using NimbrelE2E::ReadTrace;
using Json = nlohmann::json;

namespace {

// Where a run is killed: once the trace shows the event (none: counted from the start), then
// after each of the delays in turn, so the kills land on different writes near it. A start-up
// opens the store about 0.1 s in (under the sanitizers) and signs in within about 0.5 s.
struct KillPoint {
    const char* Name;
    Json Event;
    bool FreshDevice; // killed in the device's very first run, before it has an account
    std::vector<int> LatersMs = {0, 5, 20, 60};
};

const KillPoint kPoints[] = {
    {"WhileStarting", nullptr, false, {0, 40, 80, 110, 140, 170, 200, 300}},
    {"AtTheIntro", {{"kind", "scene"}, {"name", "INTRO"}}, false},
    {"AfterTheLoginAnswer", {{"kind", "backend"}, {"op", "LoginWithAndroidDeviceID"}}, false},
    // The login's settings (news version, rate box, reminders) are written on this answer.
    {"AfterTheMaintenanceNews", {{"kind", "backend"}, {"op", "GetTitleNews"}}, false},
    {"AfterTheStores", {{"kind", "backend"}, {"op", "GetStoreItems"}}, false},
    {"AfterTheLogin", {{"kind", "player"}}, false},
    {"FreshDeviceWhileStarting", nullptr, true, {60, 90, 120, 150, 200, 300}},
    {"FreshDeviceAfterTheLoginAnswer", {{"kind", "backend"}, {"op", "LoginWithAndroidDeviceID"}}, true},
    {"FreshDeviceAfterTheBootstrap", {{"kind", "backend"}, {"op", "ExecuteCloudScript"}}, true},
};

void PrintTo(const KillPoint& point, std::ostream* out) {
    *out << point.Name;
}

// What the device keeps, read straight from its files.
struct Kept {
    std::string Integrity;             // PRAGMA integrity_check, "ok" when sound
    std::optional<int> ReturnCount;    // "player_return_count", counted once per start
    std::string Catalog;               // the catalog version the login stored
    std::optional<std::string> Device; // the device id file's text, none when there is no file
    std::set<std::string> Keys;        // every stored key; the game never deletes one
};

Kept ReadKept(const std::filesystem::path& device) {
    Kept kept;
    if (std::filesystem::exists(device / "device_id"))
        kept.Device = NimbrelE2E::ReadAll(device / "device_id");
    const auto file = device / "settings.sqlite";
    if (!std::filesystem::exists(file))
        return kept;
    sqlite3* db = nullptr;
    // Opened as the game opens it, so a log left by the kill is rolled in as the game would.
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
        kept.Integrity = std::string("cannot open: ") + sqlite3_errmsg(db);
        sqlite3_close(db);
        return kept;
    }
    auto each = [db](const char* sql, auto&& row) {
        sqlite3_stmt* statement = nullptr;
        if (sqlite3_prepare_v2(db, sql, -1, &statement, nullptr) != SQLITE_OK) {
            sqlite3_finalize(statement);
            return std::string(sqlite3_errmsg(db));
        }
        int rc = 0;
        while ((rc = sqlite3_step(statement)) == SQLITE_ROW)
            row(statement);
        std::string error = rc == SQLITE_DONE ? "" : sqlite3_errmsg(db);
        sqlite3_finalize(statement);
        return error;
    };
    std::string failed = each("PRAGMA integrity_check", [&](sqlite3_stmt* s) {
        const unsigned char* text = sqlite3_column_text(s, 0);
        kept.Integrity += (kept.Integrity.empty() ? "" : "; ") + std::string(text ? (const char*)text : "");
    });
    if (!failed.empty())
        kept.Integrity = "integrity_check failed: " + failed;
    // A kill before the first start-up write leaves a file without the table: nothing was kept yet.
    each("SELECT key FROM settings", [&](sqlite3_stmt* s) {
        kept.Keys.insert(reinterpret_cast<const char*>(sqlite3_column_text(s, 0)));
    });
    each("SELECT key, value FROM settings WHERE key IN ('player_return_count', 'catalog')",
         [&](sqlite3_stmt* s) {
             const std::string key = reinterpret_cast<const char*>(sqlite3_column_text(s, 0));
             if (key == "player_return_count")
                 kept.ReturnCount = sqlite3_column_int(s, 1);
             else
                 kept.Catalog = reinterpret_cast<const char*>(sqlite3_column_text(s, 1));
         });
    sqlite3_close(db);
    return kept;
}

class SettingsKillTest : public ::testing::TestWithParam<KillPoint> {
protected:
    void SetUp() override { ASSERT_EQ(peers.Start(), "") << peers.backendErrors() << peers.matchErrors(); }

    std::filesystem::path Device() const { return folder / "device"; }
    std::filesystem::path Out() const { return folder / "out.txt"; }
    std::string Errors() const { return NimbrelE2E::ReadAll(Out().string() + ".err"); }
    std::vector<std::string> Args(const std::string& until, const std::filesystem::path& trace) const {
        std::vector<std::string> args{"--autoplay",     "--clock", "fast",    "--until",      until,
                                      "--time-limit",   "120",     "--trace", trace.string(), "--data-dir",
                                      Device().string()};
        for (const auto& a : peers.GameArgs())
            args.push_back(a);
        return args;
    }
    // A whole run until the player is in; the player line.
    Json SignIn(const std::string& name) {
        const auto trace = folder / (name + ".jsonl");
        GameProcess game(Args("player", trace), Out());
        EXPECT_EQ(game.Wait(150s), 0) << name << ": " << Errors();
        const auto found = Matching(ReadTrace(trace), {{"kind", "player"}});
        return found.empty() ? Json() : found.front();
    }
    // A run that would go on to a match, killed at the point; false when the point never came.
    bool KillAt(const KillPoint& point, std::chrono::milliseconds later, const std::string& name) {
        const auto trace = folder / (name + ".jsonl");
        GameProcess game(Args("match_end", trace), Out());
        if (!point.Event.is_null()) {
            const bool seen =
                NimbrelE2E::WaitUntil([&] { return !Matching(ReadTrace(trace), point.Event).empty(); }, 90s);
            if (!seen)
                return false;
        }
        std::this_thread::sleep_for(later);
        game.Signal(SIGKILL);
        return game.Wait(10s) == -SIGKILL;
    }

    TempFolder folder;
    NimbrelE2E::Peers peers{folder / "peers"};
};

TEST_P(SettingsKillTest, TheStoreStaysSoundAndTheSamePlayerSignsInAfterKills) {
    const KillPoint& point = GetParam();
    Json before;
    Kept kept;
    if (!point.FreshDevice) {
        before = SignIn("before");
        ASSERT_FALSE(before.is_null());
        kept = ReadKept(Device());
        ASSERT_EQ(kept.Integrity, "ok");
        ASSERT_TRUE(kept.Device.has_value());
    }
    // Several kills near the point, each on what the one before left.
    for (std::size_t i = 0; i < point.LatersMs.size(); ++i) {
        SCOPED_TRACE("kill " + std::to_string(i) + ", " + std::to_string(point.LatersMs[i]) + " ms after");
        ASSERT_TRUE(KillAt(point, std::chrono::milliseconds(point.LatersMs[i]), "killed" + std::to_string(i)))
            << "killed by the test, not ended before: " << Errors();
        const Kept now = ReadKept(Device());
        if (std::filesystem::exists(Device() / "settings.sqlite")) {
            EXPECT_EQ(now.Integrity, "ok");
        }
        // What a finished write put there stays: the identity, the counter, the catalog version.
        if (kept.Device) {
            EXPECT_EQ(now.Device, kept.Device) << "the device kept its identity";
        }
        if (kept.ReturnCount) {
            ASSERT_TRUE(now.ReturnCount.has_value());
            EXPECT_GE(*now.ReturnCount, *kept.ReturnCount);
        }
        if (!kept.Catalog.empty()) {
            EXPECT_EQ(now.Catalog, kept.Catalog);
        }
        EXPECT_TRUE(std::includes(now.Keys.begin(), now.Keys.end(), kept.Keys.begin(), kept.Keys.end()))
            << "every stored key is still there";
        if (now.Device) {
            EXPECT_EQ(now.Device->size(), 33u) << "a whole identifier or none";
        }
        kept = now;
    }

    const Json after = SignIn("after");
    ASSERT_FALSE(after.is_null()) << "the device signs in after the kills";
    const Kept last = ReadKept(Device());
    EXPECT_EQ(last.Integrity, "ok");
    if (kept.Device) {
        EXPECT_EQ(last.Device, kept.Device);
    }
    if (kept.ReturnCount) {
        EXPECT_GT(last.ReturnCount.value_or(0), *kept.ReturnCount);
    }
    if (point.FreshDevice) {
        // The account the device ended with is the one it keeps.
        before = SignIn("again");
        ASSERT_FALSE(before.is_null());
        EXPECT_EQ(ReadKept(Device()).Device, last.Device);
    }
    for (const char* field : {"gold", "trophies", "level", "deck"})
        EXPECT_EQ(after[field], before[field]) << field << ": the same player";
}

INSTANTIATE_TEST_SUITE_P(EveryPoint, SettingsKillTest, ::testing::ValuesIn(kPoints),
                         [](const auto& test) { return std::string(test.param.Name); });

} // namespace
