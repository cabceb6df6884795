#include "tests/e2e/GameRuns.h"
#include "tests/e2e/Peers.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <string>
#include <vector>

using NimbrelE2E::IndexOf;
using NimbrelE2E::Matching;
using NimbrelE2E::StoredAccount;
using Json = nlohmann::json;

namespace {

constexpr const char* kDevice = "0123456789abcdef0123456789abc0de";

// The workshop build of the game, played by the driver's taps against the backend and the match
// server running beside the test on loopback.
class WorkshopRunTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_EQ(peers.Start(), "") << peers.backendErrors() << peers.matchErrors(); }

    WorkshopRunTest() {
        runs.deviceId = kDevice;
        runs.hangar = "workshop";
    }

    // One run of the workshop build until the milestone; its trace.
    std::vector<Json> Play(const std::string& until, const std::string& name) {
        return runs.Play(until, name);
    }
    // The player's read-only data and inventory as the backend now stores them, through its own
    // login as the game's device.
    StoredAccount Stored() const { return runs.Stored(); }
    // How often the stored completed tutorials name the tutorial.
    static long Completed(const StoredAccount& stored, const std::string& tutorial) {
        const Json list = stored.ReadOnly("TutorialsCompleted");
        return list.is_array() ? std::count(list.begin(), list.end(), tutorial) : -1;
    }
    static int Count(const std::vector<Json>& lines, const Json& wanted) {
        return static_cast<int>(Matching(lines, wanted).size());
    }
    // The driver's inputs whose description holds the words.
    static int Inputs(const std::vector<Json>& lines, const std::string& words) {
        int n = 0;
        for (const auto& line : Matching(lines, {{"kind", "input"}}))
            n += line["what"].get<std::string>().find(words) != std::string::npos;
        return n;
    }

    TempFolder folder;
    NimbrelE2E::Peers peers{folder / "peers"};
    NimbrelE2E::GameRuns runs{peers, folder.path()};
};

TEST_F(WorkshopRunTest, ANewPlayerIsLedThroughACraftAndAnEquipAndAReturningOneCraftsWhatItCan) {
    // A new player: the tutorial missions, one match, then the hangar's tutorial from its home.
    const auto first = Play("equipped", "new");
    const int hangar = IndexOf(first, {{"kind", "scene"}, {"name", "HANGAR"}});
    ASSERT_GE(hangar, 0) << "the driver went to the hangar";
    EXPECT_GE(Inputs(first, "workshop menu bar HangarButton"), 1);
    const int crafted = IndexOf(first, {{"kind", "scene"}, {"name", "CRAFT_ANIMATION"}}, hangar);
    const int deck = IndexOf(first, {{"kind", "scene"}, {"name", "HANGAR_DETAILS"}}, crafted);
    const int home = IndexOf(first, {{"kind", "scene"}, {"name", "ARENA"}}, deck);
    const int equipped = IndexOf(first, {{"kind", "equipped"}}, home);
    EXPECT_TRUE(crafted > hangar && deck > crafted && home > deck && equipped > home)
        << hangar << " " << crafted << " " << deck << " " << home << " " << equipped;
    // The tutorial's steps were the player's taps where its hands pointed.
    EXPECT_GE(Inputs(first, "mission hand"), 14);
    EXPECT_EQ(Count(first, {{"kind", "analytics"},
                            {"name", "game_tutorial_step"},
                            {"params",
                             {{"step_number", "30"},
                              {"context", "ftue"},
                              {"location", "hangar"},
                              {"type", "ftue_completed"},
                              {"subtype", "completed"}}}}),
              1);
    NimbrelE2E::ExpectNoErrorLines(first, "new");

    // The server took each tutorial form once; the crafted hull sails in the stored deck.
    StoredAccount stored = Stored();
    ASSERT_TRUE(stored.ok()) << peers.backendErrors();
    for (const char* tutorial : {"TutorialCraft", "TutorialEquip"})
        EXPECT_EQ(Completed(stored, tutorial), 1) << tutorial;
    const auto minis = stored.Instances("hull-mini");
    ASSERT_EQ(minis.size(), 2u);
    const Json storedDeck = stored.ReadOnly("Deck");
    std::vector<std::string> hulls;
    for (const auto& nimbrel : storedDeck.value("nimbrels", Json::array()))
        hulls.push_back(nimbrel["shapeInstanceId"]);
    EXPECT_EQ(hulls.size(), 3u) << storedDeck;
    for (const auto& mini : minis)
        EXPECT_NE(std::find(hulls.begin(), hulls.end(), mini), hulls.end()) << storedDeck;

    // Returning: a match, then the crafting popup. What lacks parts is refused on the device without
    // a request; the first item with its parts is crafted (which one, the tutorial's chest and the
    // match decide: it can be the first card tried).
    const auto before = Stored();
    const auto second = Play("crafted", "returning");
    EXPECT_EQ(Count(second, {{"kind", "scene"}, {"name", "HANGAR_DETAILS"}}), 0);
    const int result = IndexOf(second, {{"kind", "scene"}, {"name", "CRAFT_ANIMATION"}});
    std::string seen;
    for (const auto& line : second)
        if (line.value("kind", "") == "input" || line.value("kind", "") == "message")
            seen += line.dump() + "\n";
    ASSERT_GE(result, 0) << seen;
    EXPECT_GT(IndexOf(second, {{"kind", "crafted"}}, result), result);
    EXPECT_EQ(Count(second, {{"kind", "scene"}, {"name", "CRAFT_ANIMATION"}}), 1);
    NimbrelE2E::ExpectNoErrorLines(second, "returning");
    std::vector<std::string> tried; // the cards tapped before the result, the crafted one last
    std::size_t refusals = 0;
    for (int i = 0; i < result; ++i) {
        if (const std::string what = second[i].value("what", "");
            what.starts_with("tap workshop craft card \"")) {
            const auto from = what.find("--") + 2;
            tried.push_back(what.substr(from, what.find('"', from) - from));
        }
        refusals += second[i].value("kind", "") == "message" &&
                    second[i].value("title", "") == "feedback_alert" &&
                    second[i].value("message", "") == "feedback-lack-of-parts";
    }
    ASSERT_FALSE(tried.empty()) << seen;
    EXPECT_EQ(refusals, tried.size() - 1) << "every card tried before the crafted one was refused:\n" << seen;
    stored = Stored();
    EXPECT_EQ(stored.Instances(tried.back()).size(), before.Instances(tried.back()).size() + 1)
        << tried.back();
    for (std::size_t i = 0; i + 1 < tried.size(); ++i)
        EXPECT_EQ(stored.Instances(tried[i]).size(), before.Instances(tried[i]).size())
            << tried[i] << ": the refused crafts made nothing";
    EXPECT_EQ(stored.Instances("hull-mini").size(), 2u);
    for (const char* tutorial : {"TutorialCraft", "TutorialEquip"})
        EXPECT_EQ(Completed(stored, tutorial), 1) << tutorial;
}

} // namespace
