#include "tests/e2e/Peers.h"
#include "tests/e2e/ProcessSupport.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>
#include <httplib.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <string>
#include <vector>

using namespace std::chrono_literals;
using NimbrelE2E::GameProcess;
using NimbrelE2E::IndexOf;
using NimbrelE2E::Matching;
using NimbrelE2E::ReadTrace;
using Json = nlohmann::json;

namespace {

constexpr const char* kDevice = "0123456789abcdef0123456789abc0de";

// The workshop build of the game, played by the driver's taps against the backend and the match
// server running beside the test on loopback.
class WorkshopRunTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_EQ(peers.Start(), "") << peers.backendErrors() << peers.matchErrors(); }

    std::filesystem::path Trace(const std::string& name) const { return folder / (name + ".jsonl"); }
    std::filesystem::path Out() const { return folder / "out.txt"; }
    std::string Errors() const {
        return NimbrelE2E::ReadAll(Out().string() + ".err") + "\nmatch server:\n" + peers.matchErrors();
    }
    // One run of the workshop build until the milestone; its trace.
    std::vector<Json> Play(const std::string& until, const std::string& name) {
        std::vector<std::string> args{"--autoplay",
                                      "--clock",
                                      "fast",
                                      "--hangar",
                                      "workshop",
                                      "--until",
                                      until,
                                      "--matches",
                                      "1",
                                      "--time-limit",
                                      "240",
                                      "--trace",
                                      Trace(name).string(),
                                      "--device-id",
                                      kDevice,
                                      "--data-dir",
                                      (folder / "device").string()};
        for (const auto& a : peers.GameArgs())
            args.push_back(a);
        GameProcess game(args, Out());
        EXPECT_EQ(game.Wait(300s), 0) << name << ": " << Errors();
        return ReadTrace(Trace(name));
    }
    // The player's read-only data and inventory as the backend now stores them, through its own
    // login as the game's device.
    Json Stored() const {
        httplib::Client client("127.0.0.1",
                               std::stoi(peers.backendUrl().substr(peers.backendUrl().rfind(':') + 1)));
        client.set_read_timeout(10);
        const Json request = {
            {"TitleId", "NIMBREL-LOCAL"},
            {"AndroidDeviceId", kDevice},
            {"CreateAccount", false},
            {"InfoRequestParameters", {{"GetUserReadOnlyData", true}, {"GetUserInventory", true}}}};
        auto answer = client.Post("/Client/LoginWithAndroidDeviceID", request.dump(), "application/json");
        if (!answer || answer->status != 200)
            return Json();
        return Json::parse(answer->body, nullptr, false)["data"]["InfoResultPayload"];
    }
    static std::string ReadOnly(const Json& stored, const std::string& key) {
        const Json& data = stored["UserReadOnlyData"];
        return data.contains(key) ? data[key]["Value"].get<std::string>() : "";
    }
    // How often the stored completed tutorials name the tutorial.
    static long Completed(const Json& stored, const std::string& tutorial) {
        const Json list = Json::parse(ReadOnly(stored, "TutorialsCompleted"), nullptr, false);
        return list.is_array() ? std::count(list.begin(), list.end(), tutorial) : -1;
    }
    static std::vector<std::string> Instances(const Json& stored, const std::string& itemId) {
        std::vector<std::string> out;
        for (const auto& item : stored["UserInventory"])
            if (item["ItemId"] == itemId)
                out.push_back(item["ItemInstanceId"]);
        return out;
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
    for (const auto& line : Matching(first, {{"kind", "error"}}))
        ADD_FAILURE() << line;

    // The server took each tutorial form once; the crafted hull sails in the stored deck.
    Json stored = Stored();
    ASSERT_TRUE(stored.is_object()) << peers.backendErrors();
    for (const char* tutorial : {"TutorialCraft", "TutorialEquip"})
        EXPECT_EQ(Completed(stored, tutorial), 1) << tutorial;
    const auto minis = Instances(stored, "hull-mini");
    ASSERT_EQ(minis.size(), 2u);
    const Json storedDeck = Json::parse(ReadOnly(stored, "Deck"), nullptr, false);
    std::vector<std::string> hulls;
    for (const auto& nimbrel : storedDeck["nimbrels"])
        hulls.push_back(nimbrel["shapeInstanceId"]);
    EXPECT_EQ(hulls.size(), 3u) << storedDeck;
    for (const auto& mini : minis)
        EXPECT_NE(std::find(hulls.begin(), hulls.end(), mini), hulls.end()) << storedDeck;

    // Returning: a match, then the crafting popup. What lacks parts is refused on the device without
    // a request; the first item with its parts is crafted (which one, the tutorial's chest decides).
    const Json before = Stored();
    const auto second = Play("crafted", "returning");
    EXPECT_EQ(Count(second, {{"kind", "scene"}, {"name", "HANGAR_DETAILS"}}), 0);
    const int refused = IndexOf(
        second, {{"kind", "message"}, {"title", "feedback_alert"}, {"message", "feedback-lack-of-parts"}});
    const int result = IndexOf(second, {{"kind", "scene"}, {"name", "CRAFT_ANIMATION"}});
    std::string seen;
    for (const auto& line : second)
        if (line.value("kind", "") == "input" || line.value("kind", "") == "message")
            seen += line.dump() + "\n";
    ASSERT_GE(refused, 0) << "a craft without its parts was tried:\n" << seen;
    EXPECT_GT(result, refused);
    EXPECT_GT(IndexOf(second, {{"kind", "crafted"}}, result), result);
    EXPECT_EQ(Count(second, {{"kind", "scene"}, {"name", "CRAFT_ANIMATION"}}), 1);
    for (const auto& line : Matching(second, {{"kind", "error"}}))
        ADD_FAILURE() << line;
    std::vector<std::string> tried; // the cards tapped before the result, the crafted one last
    for (int i = 0; i < result; ++i)
        if (const std::string what = second[i].value("what", "");
            what.starts_with("tap workshop craft card \"")) {
            const auto from = what.find("--") + 2;
            tried.push_back(what.substr(from, what.find('"', from) - from));
        }
    ASSERT_FALSE(tried.empty()) << seen;
    stored = Stored();
    EXPECT_EQ(Instances(stored, tried.back()).size(), Instances(before, tried.back()).size() + 1)
        << tried.back();
    for (std::size_t i = 0; i + 1 < tried.size(); ++i)
        EXPECT_EQ(Instances(stored, tried[i]).size(), Instances(before, tried[i]).size())
            << tried[i] << ": the refused crafts made nothing";
    EXPECT_EQ(Instances(stored, "hull-mini").size(), 2u);
    for (const char* tutorial : {"TutorialCraft", "TutorialEquip"})
        EXPECT_EQ(Completed(stored, tutorial), 1) << tutorial;
}

} // namespace
