#include "tests/e2e/GameRuns.h"
#include "tests/e2e/Peers.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

using NimbrelE2E::IndexOf;
using Json = nlohmann::json;

namespace {

Json ReadJson(const std::string& path) {
    std::ifstream in(std::string(NIMBREL_SOURCE_DIR) + "/" + path);
    return Json::parse(in, nullptr, false);
}

// The player's account as the backend keeps it, read through its client API as the same device.
using StoredPlayer = NimbrelE2E::StoredAccount;

// The slot hangar's errands as the play driver runs them: the real executable against the backend
// and the match server on loopback, the same device signing in again for a returning player.
class SlotHangarRunTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_EQ(peers.Start(), "") << peers.backendErrors() << peers.matchErrors(); }

    SlotHangarRunTest() { runs.deviceId = kDevice; }

    std::vector<Json> Play(const std::string& until, const std::string& name) {
        const auto lines = runs.Play(until, name);
        NimbrelE2E::ExpectNoErrorLines(lines, name);
        return lines;
    }
    StoredPlayer Stored() const { return runs.Stored(); }
    // The fleets the match server flew for the player, one log line per match.
    std::vector<std::vector<std::string>> FleetsFlown(const std::string& playerId) const {
        std::vector<std::vector<std::string>> fleets;
        std::istringstream log(peers.matchErrors());
        const std::string flies = playerId + " flies ";
        for (std::string line; std::getline(log, line);) {
            auto at = line.find(flies);
            if (line.find(" started: ") == std::string::npos || at == std::string::npos)
                continue;
            std::string text = line.substr(at + flies.size());
            text = text.substr(0, text.find(';'));
            std::vector<std::string> fleet;
            for (std::size_t start = 0;;) {
                const auto comma = text.find(", ", start);
                fleet.push_back(text.substr(start, comma - start));
                if (comma == std::string::npos)
                    break;
                start = comma + 2;
            }
            fleets.push_back(fleet);
        }
        return fleets;
    }
    // The inputs of a run that follow an index, as the driver wrote them.
    static std::vector<std::string> InputsFrom(const std::vector<Json>& lines, int from) {
        std::vector<std::string> out;
        for (int i = std::max(from, 0); i < static_cast<int>(lines.size()); ++i)
            if (lines[i].value("kind", "") == "input")
                out.push_back(lines[i].value("what", ""));
        return out;
    }

    static constexpr const char* kDevice = "5107aa0c2b4e4e11a0e3c9d2f1b86e04";
    TempFolder folder;
    NimbrelE2E::Peers peers{folder / "peers"};
    NimbrelE2E::GameRuns runs{peers, folder.path()};
};

TEST_F(SlotHangarRunTest, ANewPlayerEquipsByTapsTheDeckIsStoredAndTheNextMatchFliesIt) {
    const auto first = Play("equipped", "new");
    const int home = IndexOf(first, {{"kind", "match_end"}});
    const int hangar = IndexOf(first, {{"kind", "scene"}, {"name", "HANGAR_DETAILS"}}, home);
    const int equipped = IndexOf(first, {{"kind", "equipped"}}, hangar);
    ASSERT_GE(home, 0) << "the new player's match comes first";
    ASSERT_GT(hangar, home);
    ASSERT_GT(equipped, hangar);
    EXPECT_GT(IndexOf(first, {{"kind", "scene"}, {"name", "ARENA"}}, hangar), hangar) << "back home by taps";

    // The card the driver equipped last, by the picture the trace names.
    std::string card;
    for (const auto& what : InputsFrom(first, hangar)) {
        if (what.starts_with("tap hangar card "))
            card = what.substr(std::string("tap hangar card ").size());
        if (what.starts_with("tap hangar popup \"Equip\""))
            break;
    }
    ASSERT_FALSE(card.empty());
    const std::string itemId = card.substr(card.rfind('/') + 1, card.find(" at ") - card.rfind('/') - 1);

    // The new player's starting deck, as the backend's content gives it, is not what is stored now.
    std::vector<std::string> starting;
    const Json internal = ReadJson("content/backend/title-internal-data.json");
    for (const auto& nimb : internal["new-player"]["deck"]) {
        std::string line = nimb["hull"].get<std::string>() + " " + nimb["skill"].get<std::string>();
        for (const auto& mod : nimb["mods"])
            line += " " + mod.get<std::string>();
        starting.push_back(line);
    }
    const StoredPlayer afterEquip = Stored();
    const auto loadout = afterEquip.Loadout();
    ASSERT_EQ(loadout.size(), starting.size());
    EXPECT_NE(loadout, starting) << "the stored deck changed";
    bool carried = false;
    for (std::size_t i = 0; i < loadout.size(); ++i)
        carried = carried || (loadout[i].find(" " + itemId) != std::string::npos &&
                              starting[i].find(" " + itemId) == std::string::npos);
    EXPECT_TRUE(carried) << itemId
                         << " is on a nimbrel that did not carry it: " << testing::PrintToString(loadout);

    // The same device again: a returning player plays its match first, and the match server flies
    // the deck the hangar stored.
    ASSERT_EQ(FleetsFlown(afterEquip.Id).size(), 1u) << peers.matchErrors();
    const auto second = Play("match_end", "returning");
    EXPECT_EQ(IndexOf(second, {{"kind", "scene"}, {"name", "HANGAR"}}), -1) << "the match comes first";
    const auto fleets = FleetsFlown(afterEquip.Id);
    ASSERT_EQ(fleets.size(), 2u) << peers.matchErrors();
    EXPECT_EQ(fleets.front(), starting) << "the first match flew the starting deck";
    EXPECT_EQ(fleets.back(), loadout) << "the next match flew the edited deck";
}

TEST_F(SlotHangarRunTest, AReturningPlayerCraftsOrUpgradesAndTheBackendChargesIt) {
    Play("equipped", "new");
    const StoredPlayer before = Stored();
    const auto lines = Play("crafted", "returning");
    const StoredPlayer after = Stored();
    const int match = IndexOf(lines, {{"kind", "match_end"}});
    const int hangar = IndexOf(lines, {{"kind", "scene"}, {"name", "HANGAR"}}, match);
    const int result = IndexOf(lines, {{"kind", "scene"}, {"name", "CRAFT_ANIMATION"}}, hangar);
    const int home = IndexOf(lines, {{"kind", "scene"}, {"name", "ARENA"}}, result);
    const int craft = IndexOf(lines, {{"kind", "crafted"}}, home);
    ASSERT_GE(match, 0) << "the returning player's match comes first";
    ASSERT_GT(hangar, match);
    ASSERT_GT(result, hangar) << "the craft's result was shown";
    ASSERT_GT(home, result) << "back home by taps";
    ASSERT_GT(craft, home);
    // The result's collect is tapped as it shows, so it comes before the result's scene line.
    bool collected = false;
    for (const auto& what : InputsFrom(lines, hangar))
        collected = collected || what.starts_with("tap hangar \"Collect\"");
    EXPECT_TRUE(collected);

    // What changed on the server: one item more, or one instance a level up.
    const Json titleData = ReadJson("content/backend/title-data.json");
    std::string changed;
    int tableLevel = 0;
    const Json catalog = ReadJson("content/backend/catalog.json");
    for (const auto& entry : catalog["Catalog"]) {
        const std::string id = entry["ItemId"], itemClass = entry["ItemClass"];
        if (itemClass != "hull" && itemClass != "skill" && itemClass != "mod")
            continue;
        const auto was = before.Levels(id), now = after.Levels(id);
        if (now.size() == was.size() + 1) {
            changed = id;
            tableLevel = 1;
        } else if (now.size() == was.size() && now != was) {
            changed = id;
            for (std::size_t i = 0; i < was.size(); ++i)
                if (now[i] != was[i])
                    tableLevel = was[i] + 1;
        }
        if (!changed.empty())
            break;
    }
    ASSERT_FALSE(changed.empty()) << "an item was crafted or upgraded";
    auto table = titleData["meta-craft-" + std::to_string(tableLevel)];
    if (table.is_string())
        table = Json::parse(table.get<std::string>());
    const Json cost = table[changed];
    const std::string part = cost["resources"][0]["itemId"];
    // The craft's own account of what it took, which the backend must hold now: whatever else the
    // session did before, the cost of the table and nothing more was charged.
    const int paid = [&] {
        for (int i = hangar; i < craft; ++i)
            if (lines[i].value("kind", "") == "input" &&
                lines[i].value("what", "").starts_with("tap hangar popup \""))
                return i;
        return -1;
    }();
    ASSERT_GT(paid, hangar);
    auto update = [&](const std::string& name) {
        for (int i = paid; i < craft; ++i)
            if (lines[i].value("name", "") == "game_resource_update" &&
                lines[i]["params"].value("name", "") == name)
                return std::pair{std::stoi(lines[i]["params"]["amount"].get<std::string>()),
                                 std::stoi(lines[i]["params"]["new_total"].get<std::string>())};
        ADD_FAILURE() << "no update of " << name;
        return std::pair{0, -1};
    };
    const auto [goldAmount, goldTotal] = update("GO");
    EXPECT_EQ(goldAmount, -cost["gold"].get<int>());
    EXPECT_EQ(after.Balance("GO"), goldTotal);
    const auto [partAmount, partTotal] = update(part);
    EXPECT_EQ(partAmount, -cost["resources"][0]["amount"].get<int>());
    EXPECT_EQ(after.Count(part), partTotal) << part;
}

} // namespace
