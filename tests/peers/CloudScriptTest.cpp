#include "tests/peers/BackendFixture.h"

#include "data/DeckReader.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <thread>
#include <vector>

namespace NimbrelBackendTest {
namespace {

using CloudScripts = BackendFixture;

Json TitleTable(const Json& login, const std::string& key) {
    return NimbrelBackend::ParseJson(login["InfoResultPayload"]["TitleData"][key].get<std::string>());
}

std::string ReadOnlyValue(BackendFixture& f, ApiClient& api, const std::string& ticket,
                          const std::string& key) {
    (void)f;
    return api.Client("GetUserReadOnlyData", {{"Keys", {key}}}, ticket)
        .Body["data"]["Data"][key]
        .value("Value", "");
}

TEST_F(CloudScripts, BootstrapGivesAPlayableAccountAndADeckTheClientCanRead) {
    Player player = Login("device-boot", false);
    Json result = Script(player, "BootstrapPlayer");
    ASSERT_EQ(result["Success"], true) << result.dump();
    EXPECT_EQ(result["Arena"], "arena-1");
    EXPECT_EQ(result["UserReadOnlyData"]["TutorialsCompleted"], "[]");
    auto deck = NimbrelServer::DeckReader::ParseNewDeck(result["Deck"].get<std::string>());
    ASSERT_TRUE(deck.ok()) << deck.error().Message;
    ASSERT_EQ(deck->nimbs.size(), 2u);
    EXPECT_EQ(deck->ToJson(), result["Deck"].get<std::string>());
    Json inventory = Inventory(player);
    for (const auto& nimbrel : deck->nimbs)
        for (const std::string& id : {nimbrel.shapeInstanceId, nimbrel.balloonInstanceId}) {
            bool owned = false;
            for (const Json& item : inventory["Inventory"])
                owned = owned || item["ItemInstanceId"] == id;
            EXPECT_TRUE(owned) << id;
        }
    EXPECT_EQ(CountOf(inventory, "deck-slot"), 3);
    // Once set up, the account is not set up again.
    Json again = Script(player, "BootstrapPlayer");
    EXPECT_EQ(again["ErrorCode"], 7001);
    EXPECT_EQ(Inventory(player)["Inventory"].size(), inventory["Inventory"].size());
}

TEST_F(CloudScripts, CraftAndUpgradeChargeTheTitleDataCosts) {
    Player player = Login("device-craft");
    Json craft = TitleTable(player.Login, "meta-craft-1")["hull-mini"];
    Json made = Script(player, "TutorialCompleteCraft", {{"itemId", "hull-mini"}});
    ASSERT_EQ(made["Success"], true) << made.dump();
    EXPECT_EQ(made["itemsCrafted"][0]["ItemId"], "hull-mini");
    EXPECT_EQ(made["itemsCrafted"][0]["CustomData"]["level"], "1");
    Json inventory = Inventory(player);
    EXPECT_EQ(inventory["VirtualCurrency"]["GO"], 500 - craft["gold"].get<int>());
    EXPECT_EQ(FirstOf(inventory, "part-hull-mini")["RemainingUses"],
              12 - craft["resources"][0]["amount"].get<int>());
    EXPECT_EQ(CountOf(inventory, "hull-mini"), 2);
    // The tutorial's form again (its answer lost) answers as before and crafts nothing more.
    EXPECT_EQ(Script(player, "TutorialCompleteCraft", {{"itemId", "hull-mini"}}), made);
    EXPECT_EQ(Inventory(player), inventory);

    const std::string hull = made["itemsCrafted"][0]["ItemInstanceId"];
    Json refused = Script(player, "UpgradeItem", {{"itemInstanceId", hull}});
    EXPECT_EQ(refused["ErrorCode"], 2003) << refused.dump(); // 2 parts left, 10 needed
    EXPECT_EQ(Inventory(player), inventory);
}

TEST_F(CloudScripts, UpgradeRaisesTheLevel) {
    Player player = Login("device-upgrade");
    Json inventory = Inventory(player);
    const std::string hull = FirstOf(inventory, "hull-mini")["ItemInstanceId"];
    Json cost = TitleTable(player.Login, "meta-craft-2")["hull-mini"];
    ASSERT_LE(cost["resources"][0]["amount"].get<int>(), 12);
    Json upgraded = Script(player, "UpgradeItem", {{"itemInstanceId", hull}});
    ASSERT_EQ(upgraded["Success"], true) << upgraded.dump();
    EXPECT_EQ(upgraded["UpgradedItem"]["ItemInstanceId"], hull);
    EXPECT_EQ(upgraded["UpgradedItem"]["CustomData"]["level"], "2");
    Json after = Inventory(player);
    EXPECT_EQ(after["VirtualCurrency"]["GO"], 500 - cost["gold"].get<int>());
    EXPECT_EQ(FirstOf(after, "part-hull-mini")["RemainingUses"],
              12 - cost["resources"][0]["amount"].get<int>());
}

TEST_F(CloudScripts, DeckSavingKeepsTheTextAndChecksIt) {
    Player player = Login("device-deck");
    Player other = Login("device-deck-other");
    Json inventory = Inventory(player);
    const std::string mini = FirstOf(inventory, "hull-mini")["ItemInstanceId"];
    const std::string line = FirstOf(inventory, "hull-line")["ItemInstanceId"];
    const std::string common = FirstOf(inventory, "skill-common")["ItemInstanceId"];
    const std::string saw = FirstOf(inventory, "skill-sharksaw")["ItemInstanceId"];
    const std::string speed = FirstOf(inventory, "mod-speed")["ItemInstanceId"];
    const std::string foreign = FirstOf(Inventory(other), "hull-mini")["ItemInstanceId"];

    auto entry = [](int slot, const std::string& hull, const std::string& skill,
                    std::vector<std::string> mods) {
        NimbrelServer::Nimbrel n;
        n.equipedSlot = slot;
        n.hex = Hexagon::Hex(1, -1);
        n.direction = 2;
        n.modifiers = std::move(mods);
        n.shapeInstanceId = hull;
        n.balloonInstanceId = skill;
        return n;
    };
    NimbrelServer::NimbrelDeck good{{entry(0, line, common, {speed}), entry(2, mini, saw, {})}};
    ASSERT_EQ(Script(player, "SaveDeck", good.ToJson())["Success"], true);
    EXPECT_EQ(ReadOnlyValue(*this, *api, player.Ticket, "Deck"), good.ToJson());

    struct Case {
        const char* Name;
        std::string Deck;
    };
    const Case refusals[] = {
        {"not JSON", "{ \"nimbrels\" : ["},
        {"no nimbrels", "{}"},
        {"an unowned hull", NimbrelServer::NimbrelDeck{{entry(0, foreign, common, {})}}.ToJson()},
        {"a skill as hull", NimbrelServer::NimbrelDeck{{entry(0, common, saw, {})}}.ToJson()},
        {"one hull twice",
         NimbrelServer::NimbrelDeck{{entry(0, mini, common, {}), entry(1, mini, saw, {})}}.ToJson()},
        {"a slot not unlocked", NimbrelServer::NimbrelDeck{{entry(3, mini, common, {})}}.ToJson()},
        {"more mods than slots",
         NimbrelServer::NimbrelDeck{{entry(0, mini, common, {speed, speed})}}.ToJson()},
        {"overweight", NimbrelServer::NimbrelDeck{{entry(0, mini, saw, {speed})}}.ToJson()},
    };
    for (const Case& c : refusals) {
        SCOPED_TRACE(c.Name);
        Json result = Script(player, "SaveDeck", c.Deck);
        EXPECT_EQ(result["Success"], false);
        EXPECT_EQ(result["ErrorCode"], 1);
        EXPECT_EQ(ReadOnlyValue(*this, *api, player.Ticket, "Deck"), good.ToJson());
    }
    // Entries may share a slot (a new nimbrel joins the deck with slot 0); the login renumbers them.
    const NimbrelServer::NimbrelDeck sharedSlot{{entry(0, line, common, {speed}), entry(0, mini, saw, {})}};
    EXPECT_EQ(Script(player, "SaveDeck", sharedSlot.ToJson())["Success"], true);
    EXPECT_EQ(ReadOnlyValue(*this, *api, player.Ticket, "Deck"), sharedSlot.ToJson());
    ASSERT_EQ(Script(player, "SaveDeck", good.ToJson())["Success"], true);
    ASSERT_EQ(Script(player, "TutorialCompleteEquip", good.ToJson())["Success"], true);
    // Once stored, the tutorial's form is a plain save, checked as one.
    EXPECT_EQ(Script(player, "TutorialCompleteEquip", good.ToJson())["Success"], true);
    EXPECT_EQ(Script(player, "TutorialCompleteEquip", refusals[0].Deck)["Success"], false);
    EXPECT_EQ(ReadOnlyValue(*this, *api, player.Ticket, "Deck"), good.ToJson());
    EXPECT_EQ(ReadOnlyValue(*this, *api, player.Ticket, "TutorialsCompleted"), "[\"TutorialEquip\"]");
}

// The script keeps only decks that the game's own reader reads back to the same text, so a stored
// deck can never block a login. Every deck here goes to both.
TEST_F(CloudScripts, AKeptDeckIsOneTheGameReadsBackIdentically) {
    Player player = Login("device-deck-reader");
    Json inventory = Inventory(player);
    const std::string line = FirstOf(inventory, "hull-line")["ItemInstanceId"];
    const std::string common = FirstOf(inventory, "skill-common")["ItemInstanceId"];
    const std::string bootstrapped = ReadOnlyValue(*this, *api, player.Ticket, "Deck");
    auto deck = [&](int q, int r, int direction) {
        NimbrelServer::Nimbrel n;
        n.equipedSlot = 1;
        n.hex = Hexagon::Hex(q, r);
        n.direction = direction;
        n.shapeInstanceId = line;
        n.balloonInstanceId = common;
        return NimbrelServer::NimbrelDeck{{n}}.ToJson();
    };
    auto replaced = [](std::string text, const std::string& from, const std::string& to) {
        const auto at = text.find(from);
        EXPECT_NE(at, std::string::npos) << from;
        return at == std::string::npos ? text : text.replace(at, from.size(), to);
    };
    const std::string good = deck(1, -1, 2);
    char escapedFirst[8];
    std::snprintf(escapedFirst, sizeof escapedFirst, "\\u%04x", static_cast<unsigned char>(line[0]));
    // Three slots allow a board of 37 + 3 x 9 tiles: rings 0 to 4 and the first three hexes of ring 5,
    // (-5,5), (-4,5) and (-3,5).
    struct Case {
        const char* Name;
        std::string Deck;
        bool Kept;
    };
    const Case cases[] = {
        {"as the game writes it", good, true},
        {"the starting deck", bootstrapped, true},
        {"no nimbrels", NimbrelServer::NimbrelDeck{}.ToJson(), true},
        {"a hull on the last tiles", deck(-5, 5, 0), true},
        {"a hull one tile past them", deck(-4, 5, 0), false},
        {"a hull reaching past the board", deck(3, 0, 0), false},
        {"a coordinate past 32 bits", replaced(good, "\"q\":1,", "\"q\":3000000000,"), false},
        {"a hull far off the board", deck(40, -40, 0), false},
        {"a direction the hull lacks", deck(0, 0, 6), false},
        {"a negative direction", deck(0, 0, -1), false},
        {"a stored s that disagrees", replaced(good, "\"s\":0", "\"s\":5"), false},
        {"no equipped slot", replaced(good, "\"equipedSlot\":1,", ""), false},
        {"a fraction", replaced(good, "\"q\":1,", "\"q\":1.0,"), false},
        {"keys in another case", replaced(good, "\"direction\"", "\"Direction\""), false},
        {"a key twice", replaced(good, "\"direction\":2", "\"direction\":0,\"direction\":2"), false},
        {"an extra key", replaced(good, "\"direction\":2", "\"direction\":2,\"x\":1"), false},
        {"a null balloon", replaced(good, "\"" + common + "\"", "null"), false},
        {"written without spaces", replaced(good, "{ \"nimbrels\" : [", "{\"nimbrels\":["), false},
        {"trailing space", good + " ", false},
        // The same id with its first letter written as a \u escape.
        {"an escaped id", replaced(good, "\"" + line.substr(0, 1), std::string("\"") + escapedFirst), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.Name) + ": " + c.Deck);
        ASSERT_EQ(Script(player, "SaveDeck", good)["Success"], true);
        Json result = Script(player, "SaveDeck", c.Deck);
        EXPECT_EQ(result["Success"], c.Kept) << result.dump();
        auto read = NimbrelServer::DeckReader::ParseNewDeck(c.Deck);
        if (result["Success"] == true) {
            ASSERT_TRUE(read.ok()) << read.error().Message;
            EXPECT_EQ(read->ToJson(), c.Deck);
            EXPECT_EQ(ReadOnlyValue(*this, *api, player.Ticket, "Deck"), c.Deck);
        } else {
            EXPECT_EQ(result["ErrorCode"], 1);
            EXPECT_EQ(ReadOnlyValue(*this, *api, player.Ticket, "Deck"), good);
        }
    }
}

TEST_F(CloudScripts, KeysRegenerateFromTheStoredTime) {
    int64_t now = 1'700'000'000'000;
    service->SetClock([&now] { return now; });
    Player player = Login("device-keys");
    Json keys = Script(player, "UpdateKeys");
    EXPECT_EQ(keys["TotalKeys"], 3);
    EXPECT_EQ(Script(player, "KeyReduceTimeUsingRV")["ErrorCode"], 3002);
    const std::string chest = FirstOf(Inventory(player), "chest-common-arena-1")["ItemInstanceId"];
    Json opened = Script(player, "UnlockChestUsingMultiplier", chest);
    ASSERT_EQ(opened["Success"], true) << opened.dump();
    EXPECT_EQ(opened["RequiredKeys"], 1);
    keys = Script(player, "UpdateKeys");
    EXPECT_EQ(keys["TotalKeys"], 2);
    const int interval = keys["KeyInterval"];
    EXPECT_EQ(keys["RemainingTime"], interval);
    now += interval - 1000;
    EXPECT_EQ(Script(player, "UpdateKeys")["RemainingTime"], 1000);
    now += 1000;
    EXPECT_EQ(Script(player, "UpdateKeys")["TotalKeys"], 3);

    Json rewarded = Script(player, "UpdateKeys");
    EXPECT_EQ(rewarded["RewardedTime"], 3600);
}

// The client only says that a video was watched, so the server allows one cut per interval.
TEST_F(CloudScripts, ARewardedVideoCutsTheKeyTimerOncePerInterval) {
    std::ifstream file(ContentFolder() / "title-internal-data.json");
    const Json keysConfig = NimbrelBackend::ParseJson(
        std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()))["keys"];
    const int64_t cooldown = keysConfig["RewardedIntervalMs"];
    const int64_t cut = keysConfig["RewardedTimeSeconds"].get<int64_t>() * 1000;
    const int64_t interval = keysConfig["KeyIntervalMs"];
    ASSERT_LT(cut, interval);

    int64_t now = 1'700'000'000'000;
    service->SetClock([&now] { return now; });
    Player player = Login("device-rewarded");
    const std::string chest = FirstOf(Inventory(player), "chest-common-arena-1")["ItemInstanceId"];
    ASSERT_EQ(Script(player, "UnlockChestUsingMultiplier", chest)["Success"], true);

    Json first = Script(player, "KeyReduceTimeUsingRV");
    ASSERT_EQ(first["Success"], true) << first.dump();
    EXPECT_EQ(first["TotalKeys"], 2);
    EXPECT_EQ(first["RemainingTime"], interval - cut);
    // Asking again at once, just before the interval ends or on a clock set back cuts nothing.
    const int64_t cutAt = now;
    for (int64_t offset : {int64_t{0}, cooldown - 1, -cooldown}) {
        SCOPED_TRACE(offset);
        now = cutAt + offset;
        Json again = Script(player, "KeyReduceTimeUsingRV");
        EXPECT_EQ(again["Success"], false);
        EXPECT_EQ(again["ErrorCode"], 3002) << again.dump();
    }
    now = cutAt + cooldown - 1;
    Json keys = Script(player, "UpdateKeys");
    EXPECT_EQ(keys["TotalKeys"], 2);
    EXPECT_EQ(keys["RemainingTime"], interval - cut - (cooldown - 1));
    // The interval over, the next video cuts again.
    now = cutAt + cooldown;
    Json second = Script(player, "KeyReduceTimeUsingRV");
    ASSERT_EQ(second["Success"], true) << second.dump();
    const int64_t left = interval - cut - cooldown; // of the running key, before this cut
    if (left > cut) {
        EXPECT_EQ(second["TotalKeys"], 2);
        EXPECT_EQ(second["RemainingTime"], left - cut);
    } else {
        EXPECT_EQ(second["TotalKeys"], 3); // the cut finished the key
    }
}

TEST_F(CloudScripts, ChestsPreviewAndOpen) {
    Player player = Login("device-chest");
    Json preview = Script(player, "ChestRewards", "chest-common-arena-1");
    ASSERT_EQ(preview["Success"], true);
    EXPECT_EQ(preview["ChestItemsWeight"].size(), preview["ItemsQuantity"].size());
    EXPECT_EQ(preview["ChestItemsWeight"][0]["Type"], "TableId");
    EXPECT_TRUE(preview["CurrenciesQuantity"].contains("GO"));

    Json before = Inventory(player);
    const std::string chest = FirstOf(before, "chest-common-arena-1")["ItemInstanceId"];
    Json opened = Script(player, "TutorialCompleteOpenChest", chest);
    ASSERT_EQ(opened["Success"], true) << opened.dump();
    EXPECT_EQ(opened["RequiredKeys"], 0);
    const Json& unlock = opened["UnlockResult"];
    EXPECT_EQ(unlock["UnlockedItemInstanceId"], chest);
    Json after = Inventory(player);
    EXPECT_EQ(CountOf(after, "chest-common-arena-1"), 0);
    // Every granted stack carries its new total.
    for (const Json& granted : unlock["GrantedItems"]) {
        Json now = FirstOf(after, granted["ItemId"]);
        EXPECT_EQ(granted["RemainingUses"], now["RemainingUses"]);
    }
    EXPECT_EQ(after["VirtualCurrency"]["GO"], 500 + unlock["VirtualCurrency"]["GO"].get<int>());
    // The tutorial's opening again (its answer lost) answers as before and grants nothing more.
    EXPECT_EQ(Script(player, "TutorialCompleteOpenChest", chest), opened);
    EXPECT_EQ(Inventory(player), after);
}

// A chest that also drops an item that does not stack: each of its instances is one item, and only
// the stacks it filled are listed as modified, each with the uses that went into it.
TEST_F(CloudScripts, AnOpeningListsTheStacksItFilledWithWhatWentIn) {
    TempFolder content;
    std::filesystem::copy(ContentFolder(), content.path(), std::filesystem::copy_options::recursive);
    Json catalog = NimbrelBackend::ParseJson([&] {
        std::ifstream in(content.path() / "catalog.json");
        return std::string(std::istreambuf_iterator<char>(in), {});
    }());
    for (Json& item : catalog["Catalog"])
        if (item["ItemId"] == "chest-common-arena-1")
            item["CustomData"]["drops"].push_back({{"item", "hull-mini"}, {"min", 2}, {"max", 2}});
    std::ofstream(content.path() / "catalog.json") << catalog.dump(1);
    service->Stop();
    StartService(content.path());

    Player player = Login("device-chest-stacks");
    Json before = Inventory(player);
    const std::string chest = FirstOf(before, "chest-common-arena-1")["ItemInstanceId"];
    Json opened = Script(player, "TutorialCompleteOpenChest", chest);
    ASSERT_EQ(opened["Success"], true) << opened.dump();
    Json after = Inventory(player);
    auto usesOf = [](const Json& inventory, const std::string& instanceId) {
        for (const Json& item : inventory["Inventory"])
            if (item["ItemInstanceId"] == instanceId)
                return item.value("RemainingUses", 0);
        return 0;
    };
    std::set<std::string> listed;
    for (const Json& modified : opened["ItemsModified"]) {
        const std::string id = modified["ItemInstanceId"];
        EXPECT_TRUE(listed.insert(id).second) << "listed twice: " << id;
        EXPECT_EQ(modified["Count"].get<int>(), usesOf(after, id) - usesOf(before, id)) << id;
    }
    int hulls = 0;
    for (const Json& granted : opened["UnlockResult"]["GrantedItems"])
        if (granted["ItemId"] == "hull-mini") {
            ++hulls;
            EXPECT_FALSE(listed.contains(granted["ItemInstanceId"])) << "a single item is no stack";
        }
    EXPECT_EQ(hulls, 2);
    EXPECT_EQ(CountOf(after, "hull-mini"), CountOf(before, "hull-mini") + 2);
}

TEST_F(CloudScripts, RefusalsLeaveTheAccountAsItWas) {
    Player player = Login("device-script-refusals");
    Player other = Login("device-script-other");
    Json inventory = Inventory(player);
    const std::string otherChest = FirstOf(Inventory(other), "chest-common-arena-1")["ItemInstanceId"];
    const std::string hull = FirstOf(inventory, "hull-mini")["ItemInstanceId"];
    struct Case {
        const char* Name;
        const char* Function;
        Json Parameter;
        int Code;
    };
    const Case cases[] = {
        {"craft of an unknown item", "CraftItem", {{"itemId", "deck-slot"}}, 2001},
        {"craft without the parts", "CraftItem", {{"itemId", "hull-line"}}, 2004},
        {"craft with too few parts", "CraftItem", {{"itemId", "hull-tri"}}, 2003},
        {"craft of a balloon with 8 of 10 parts", "CraftItem", {{"itemId", "skill-common"}}, 2003},
        {"upgrade of another's item", "UpgradeItem", {{"itemInstanceId", otherChest}}, 3001},
        {"upgrade of a chest",
         "UpgradeItem",
         {{"itemInstanceId", FirstOf(inventory, "chest-common-arena-1")["ItemInstanceId"]}},
         2001},
        {"open another's chest", "UnlockChestUsingMultiplier", otherChest, 4001},
        {"open a hull", "UnlockChestUsingMultiplier", hull, 4001},
        {"preview of an unknown chest", "ChestRewards", "hull-mini", 8001},
        {"unknown tutorial", "TutorialCompleteStage", Json::array({"basic_shot", "free_gems"}), 1},
        {"second bootstrap", "BootstrapPlayer", Json(), 7001},
        {"craft id as a number", "CraftItem", {{"itemId", 5}}, 2001},
        {"upgrade id as a list", "UpgradeItem", {{"itemInstanceId", Json::array({hull})}}, 3001},
        {"chest id inside an object", "UnlockChestUsingMultiplier", {{"itemInstanceId", otherChest}}, 4001},
        {"preview of a number", "ChestRewards", 5, 8001},
        {"tutorial ids of numbers", "TutorialCompleteStage", Json::array({1}), 1},
        {"deck as a number", "SaveDeck", 7, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        Json result = Script(player, c.Function, c.Parameter);
        EXPECT_EQ(result["Success"], false);
        EXPECT_EQ(result["ErrorCode"], c.Code) << result.dump();
        EXPECT_TRUE(result.contains("Message"));
    }
    EXPECT_EQ(Inventory(player), inventory);
}

TEST_F(CloudScripts, TutorialsAndLevels) {
    Player player = Login("device-tutorials");
    Json first = Script(player, "TutorialCompleteStage", Json::array({"basic_shot"}));
    EXPECT_EQ(first["TutorialsCompleted"], Json::array({"basic_shot"}));
    Json second = Script(player, "TutorialCompleteStage", Json::array({"shoot_shapes", "basic_shot"}));
    EXPECT_EQ(second["TutorialsCompleted"], Json::array({"basic_shot", "shoot_shapes"}));
    EXPECT_EQ(Script(player, "UpdateCompletedTutorials")["TutorialsCompleted"], second["TutorialsCompleted"]);

    httplib::Headers key = {{"X-SecretKey", SecretKey}};
    Reply rewards = api->Post("/Server/GrantMatchRewards",
                              {{"PlayFabId", player.Id},
                               {"TrophiesDelta", 100},
                               {"GoldDelta", 50},
                               {"Experience", 120},
                               {"ChestItemId", "chest-common-arena-2"}},
                              key);
    ASSERT_EQ(rewards.Status, 200) << rewards.Body.dump();
    const Json& info = rewards.Body["data"];
    EXPECT_EQ(info["trophiesTotal"], 100);
    EXPECT_EQ(info["trophiesDelta"], 100);
    EXPECT_EQ(info["arena"], "arena-2");
    EXPECT_EQ(info["level"], 2);
    EXPECT_EQ(info["grantedChest"]["ItemId"], "chest-common-arena-2");
    EXPECT_EQ(ReadOnlyValue(*this, *api, player.Ticket, "Arena"), "arena-2");
    Json out =
        api->Post("/Server/GrantMatchRewards",
                  {{"PlayFabId", player.Id}, {"TrophiesDelta", 5000}, {"GoldDelta", 0}, {"Experience", 0}},
                  key)
            .Body;
    EXPECT_EQ(out["code"], 400);
    // Losses take the total down to 0 and no further, and the answer says what was taken.
    auto lose = [&](int delta) {
        return api
            ->Post("/Server/GrantMatchRewards",
                   {{"PlayFabId", player.Id}, {"TrophiesDelta", delta}, {"GoldDelta", 0}, {"Experience", 0}},
                   key)
            .Body["data"];
    };
    Json down = lose(-90);
    EXPECT_EQ(down["trophiesTotal"], 10);
    EXPECT_EQ(down["trophiesDelta"], -90);
    Json floor = lose(-20);
    EXPECT_EQ(floor["trophiesTotal"], 0);
    EXPECT_EQ(floor["trophiesDelta"], -10);
    Json level = Script(player, "CheckLevelUp");
    EXPECT_EQ(level["level"], 2);
}

// A skill's instance id in a match is its skill id, so a fleet flies each skill once: a second
// balloon of it would be weight carried for nothing.
TEST_F(CloudScripts, ADeckWithOneSkillOnTwoBalloonsIsRefused) {
    StartServiceWithScript(
        "handlers.GrantCommon = function () {\n"
        "    return server.GrantItemsToUser({ PlayFabId: currentPlayerId, ItemIds: ['skill-common'] });\n"
        "};\n");
    Player player = Login("device-two-balloons");
    Json granted = Run(player, "GrantCommon");
    ASSERT_FALSE(granted.contains("Error")) << granted.dump();
    Json inventory = Inventory(player);
    ASSERT_EQ(CountOf(inventory, "skill-common"), 2);
    std::vector<std::string> commons;
    for (const auto& item : inventory["Inventory"])
        if (item["ItemId"] == "skill-common")
            commons.push_back(item["ItemInstanceId"]);
    auto entry = [](int slot, const std::string& hull, const std::string& skill) {
        NimbrelServer::Nimbrel n;
        n.equipedSlot = slot;
        n.hex = Hexagon::Hex(0, slot);
        n.shapeInstanceId = hull;
        n.balloonInstanceId = skill;
        return n;
    };
    const std::string mini = FirstOf(inventory, "hull-mini")["ItemInstanceId"];
    const std::string line = FirstOf(inventory, "hull-line")["ItemInstanceId"];
    const std::string saw = FirstOf(inventory, "skill-sharksaw")["ItemInstanceId"];
    const std::string stored = ReadOnlyValue(*this, *api, player.Ticket, "Deck");

    Json twice =
        Script(player, "SaveDeck",
               NimbrelServer::NimbrelDeck{{entry(0, mini, commons[0]), entry(1, line, commons[1])}}.ToJson());
    EXPECT_EQ(twice["Success"], false);
    EXPECT_EQ(twice["ErrorCode"], 1);
    EXPECT_NE(twice.dump().find("skill-common is carried twice"), std::string::npos) << twice.dump();
    EXPECT_EQ(ReadOnlyValue(*this, *api, player.Ticket, "Deck"), stored);

    // Either instance alone, beside another skill, is a deck.
    EXPECT_EQ(Script(player, "SaveDeck",
                     NimbrelServer::NimbrelDeck{{entry(0, mini, commons[1]), entry(1, line, saw)}}
                         .ToJson())["Success"],
              true);
}

// A title whose scripts include one that changes state and then throws.
TEST_F(CloudScripts, AScriptThatThrowsChangesNothing) {
    StartServiceWithScript(
        "handlers.Throws = function () {\n"
        "    server.AddUserVirtualCurrency({ PlayFabId: currentPlayerId, VirtualCurrency: 'GO', Amount: 7 "
        "});\n"
        "    log.info('about to fail');\n"
        "    throw new Error('boom');\n"
        "};\n"
        "handlers.Peek = function () { return server.GetUserInventory({ PlayFabId: 'SOMEONE' }); };\n"
        "handlers.Spin = function () { for (;;) {} };\n"
        "handlers.Drain = function () {\n"
        "    server.SubtractUserVirtualCurrency({ PlayFabId: currentPlayerId, VirtualCurrency: 'GO', "
        "Amount: 450 });\n"
        "    return { Success: true };\n"
        "};\n");
    Player player = Login("device-throw");
    Json thrown = Run(player, "Throws");
    ASSERT_TRUE(thrown.contains("Error")) << thrown.dump();
    EXPECT_EQ(thrown["Error"]["Error"], "JavascriptException");
    EXPECT_EQ(thrown["Error"]["Message"], "boom");
    EXPECT_EQ(thrown["Logs"][0]["Message"], "about to fail");
    EXPECT_EQ(Inventory(player)["VirtualCurrency"]["GO"], 500);

    Json peek = Run(player, "Peek");
    EXPECT_EQ(peek["Error"]["Error"], "JavascriptException");
    Json spin = Run(player, "Spin");
    EXPECT_TRUE(spin.contains("Error"));

    // Parts enough, gold not: refused before anything is taken.
    ASSERT_EQ(Script(player, "Drain")["Success"], true);
    Json poor = Inventory(player);
    EXPECT_EQ(Script(player, "CraftItem", {{"itemId", "mod-speed"}})["ErrorCode"], 2002);
    EXPECT_EQ(Inventory(player), poor);

    Json unknown = Run(player, "constructor");
    EXPECT_EQ(unknown["Error"]["Error"], "CloudScriptNotFound");
}

// Runs share one frozen environment, so whatever a run tries to leave in its globals, built-ins or
// reachable objects must be refused or gone by the next run, the same player's or another's.
TEST_F(CloudScripts, NothingOfOneRunIsSeenByTheNext) {
    struct Taint {
        const char* Name;
        const char* Body;
        bool Refused; // the attempt itself fails the run
    };
    const Taint taints[] = {
        {"a declared global", "calls++;", true},
        {"a new global", "leaked = currentPlayerId;", true},
        {"a global defined outright", "Object.defineProperty(globalThis, 'leaked', { value: 1 });", true},
        {"a global made by sloppy code", "(0, eval)('var leaked = 1; leaked = 2;');", true},
        {"a built-in's prototype", "Object.prototype.tainted = true;", true},
        {"a built-in's method", "Array.prototype.push = function () { return -1; };", true},
        {"the interpreter's error hook",
         "Duktape.errCreate = function (e) { e.message = 'hijacked'; return e; };", true},
        {"a handler", "handlers.Planted = function () { return 'planted'; };", true},
        {"a reachable object", "log.seen = currentPlayerId;", true},
        {"a function's own property", "server.GetUserInventory.seen = currentPlayerId;", true},
        {"the title's own table", "ErrorCodes.GenericError = currentPlayerId;", true},
        {"a prototype reached through one", "Object.getPrototypeOf(handlers).tainted = true;", true},
        {"the date prototype's time", "Date.prototype.setTime(5);", true},
        {"the run's own cache", "callCache.seen = currentPlayerId; return { Kept: callCache.seen };", false},
        {"a finalizer that acts in a later run",
         "var o = {}; o.self = o; Duktape.fin(o, function () { server.AddUserVirtualCurrency("
         "{ PlayFabId: currentPlayerId, VirtualCurrency: 'GO', Amount: 7 }); });",
         true},
        {"the running thread", "Duktape.Thread.current().seen = currentPlayerId;", true},
    };
    std::string script = "var calls = 0;\n";
    for (size_t i = 0; i < std::size(taints); ++i)
        script +=
            "handlers.Taint" + std::to_string(i) + " = function () { " + taints[i].Body + " return {}; };\n";
    script += "handlers.Look = function () {\n"
              "    Duktape.gc();\n"
              "    var message = '';\n"
              "    try { throw new Error('plain'); } catch (e) { message = e.message; }\n"
              "    return { Calls: calls, Leaked: typeof leaked, Tainted: ({}).tainted === true,\n"
              "             Push: [].push(1), Message: message, Planted: typeof handlers.Planted,\n"
              "             Seen: typeof log.seen + typeof server.GetUserInventory.seen +\n"
              "                   typeof callCache.seen + (typeof Duktape.Thread === 'function' ?\n"
              "                   typeof Duktape.Thread.current().seen : 'undefined'),\n"
              "             Codes: ErrorCodes.GenericError, Date: isNaN(Date.prototype.getTime()),\n"
              "             Player: currentPlayerId };\n"
              "};\n";
    StartServiceWithScript(script);
    Player first = Login("device-taint");
    Player second = Login("device-look");
    const Json clean = {{"Calls", 0},
                        {"Leaked", "undefined"},
                        {"Tainted", false},
                        {"Push", 1},
                        {"Message", "plain"},
                        {"Planted", "undefined"},
                        {"Seen", "undefinedundefinedundefinedundefined"},
                        {"Codes", 1},
                        {"Date", true}};
    const Json gold = Inventory(second)["VirtualCurrency"];
    for (size_t i = 0; i < std::size(taints); ++i) {
        SCOPED_TRACE(taints[i].Name);
        // Again and again: a refused run must leave the environment fit to serve the next.
        for (int round = 0; round < 3; ++round) {
            Json tainted = Run(first, "Taint" + std::to_string(i));
            EXPECT_EQ(tainted.contains("Error"), taints[i].Refused) << tainted.dump();
            if (tainted.contains("Error")) {
                EXPECT_EQ(tainted["Error"]["Error"], "JavascriptException");
            }
            // The other player first: a run's leftovers would act in whichever run comes next.
            for (const Player* looker : {&second, &first}) {
                Json seen = Script(*looker, "Look");
                EXPECT_EQ(seen["Player"], looker->Id);
                seen.erase("Player");
                EXPECT_EQ(seen, clean);
            }
            EXPECT_EQ(Inventory(second)["VirtualCurrency"], gold);
        }
    }
    // The title's own functions still work after every attempt (Login bootstraps and checks).
    Player later = Login("device-after-taint");
    EXPECT_EQ(Inventory(later)["VirtualCurrency"]["GO"], 500);
}

// Calls that arrive together are committed together: each call's changes must still stand or go
// alone, a thrown or refused call's gold never reaching the disk beside its neighbours' gains, and
// a read after a call sees exactly what the calls before it kept.
TEST_F(CloudScripts, CallsAtOnceKeepOrUndoOnlyTheirOwnChanges) {
    StartServiceWithScript(
        "function gain() {\n"
        "    server.AddUserVirtualCurrency({ PlayFabId: currentPlayerId, VirtualCurrency: 'GO', Amount: 7 "
        "});\n"
        "}\n"
        "handlers.Gain = function () { gain(); return { Success: true }; };\n"
        "handlers.Throws = function () { gain(); throw new Error('boom'); };\n"
        "handlers.Refuses = function () { gain(); return { Success: false, ErrorCode: 1 }; };\n");
    constexpr int kPlayers = 8;
    constexpr int kCalls = 12;
    const char* const functions[] = {"Gain", "Throws", "Refuses"};
    std::vector<Player> players;
    for (int i = 0; i < kPlayers; ++i)
        players.push_back(Login("device-together-" + std::to_string(i)));
    std::vector<int> wrong(kPlayers, 0);
    std::vector<std::thread> callers;
    for (int i = 0; i < kPlayers; ++i)
        callers.emplace_back([&, i] {
            ApiClient own(service->Port());
            int gains = 0;
            for (int call = 0; call < kCalls; ++call) {
                const std::string function = functions[(i + call) % 3];
                Reply reply =
                    own.Client("ExecuteCloudScript", {{"FunctionName", function}}, players[i].Ticket);
                const Json& answer = reply.Body["data"];
                const bool expected = reply.Status == 200 &&
                                      (function == "Gain"     ? answer["FunctionResult"]["Success"] == true
                                       : function == "Throws" ? answer.contains("Error")
                                                              : answer["FunctionResult"]["Success"] == false);
                wrong[i] += expected ? 0 : 1;
                // A read between the calls, as likely as not sharing a batch with others' calls.
                gains += function == "Gain" ? 1 : 0;
                Reply read = own.Client("GetUserInventory", Json::object(), players[i].Ticket);
                wrong[i] += read.Body["data"]["VirtualCurrency"]["GO"] == 500 + 7 * gains ? 0 : 1;
            }
        });
    for (std::thread& caller : callers)
        caller.join();
    for (int i = 0; i < kPlayers; ++i) {
        SCOPED_TRACE("player " + std::to_string(i));
        EXPECT_EQ(wrong[i], 0);
        int gains = 0;
        for (int call = 0; call < kCalls; ++call)
            gains += (i + call) % 3 == 0 ? 1 : 0;
        EXPECT_EQ(Inventory(players[i])["VirtualCurrency"]["GO"], 500 + 7 * gains);
    }
}

// Scripts run beside each other outside the service's lock: different players' runs must overlap in
// time and still each act on its own player only, with the ids a run was answered being the ones
// stored; runs of one player that race on what they read must end as one run after the other would.
class ScriptsAtOnce : public BackendFixture {
protected:
    void SetUp() override {
        StartServiceWithScript(
            "function spin(times) { var s = 0; for (var i = 0; i < times; i++) s += i % 7; return s; }\n"
            "handlers.Mark = function (args) {\n"
            "    spin(args.Spins);\n"
            "    var granted = server.GrantItemsToUser({ PlayFabId: currentPlayerId, ItemIds: "
            "['hull-mini'] });\n"
            "    server.UpdateUserReadOnlyData({ PlayFabId: currentPlayerId, Data: { Mark: args.Mark } "
            "});\n"
            "    var read = server.GetUserReadOnlyData({ PlayFabId: currentPlayerId, Keys: ['Mark'] });\n"
            "    return { Success: true, Player: currentPlayerId, Mark: read.Data.Mark.Value,\n"
            "             Item: granted.ItemGrantResults[0].ItemInstanceId };\n"
            "};\n"
            "handlers.Bump = function (args) {\n"
            "    var read = server.GetUserReadOnlyData({ PlayFabId: currentPlayerId, Keys: ['Count'] });\n"
            "    var count = read.Data.Count ? parseInt(read.Data.Count.Value, 10) : 0;\n"
            "    spin(args.Spins);\n"
            "    server.UpdateUserReadOnlyData({ PlayFabId: currentPlayerId, Data: { Count: String(count "
            "+ 1) } "
            "});\n"
            "    server.AddUserVirtualCurrency({ PlayFabId: currentPlayerId, VirtualCurrency: 'GO', "
            "Amount: count "
            "});\n"
            "    return { Success: true, Count: count + 1 };\n"
            "};\n");
    }
    // The spins that keep a run busy for about `seconds` on this machine, as one run measures it.
    int SpinsFor(const Player& player, double seconds) {
        constexpr int kProbe = 20000;
        const double took =
            Run(player, "Mark", {{"Spins", kProbe}, {"Mark", "probe"}}).value("ExecutionTimeSeconds", 1.0);
        return static_cast<int>(std::clamp(kProbe * seconds / std::max(took, 1e-4), 1000.0, 5e6));
    }
};

TEST_F(ScriptsAtOnce, TwoPlayersRunsOverlapAndKeepToTheirOwnPlayer) {
    Player players[2] = {Login("device-at-once-0"), Login("device-at-once-1")};
    const int spins = SpinsFor(players[0], 0.3);
    // One after the other, a pair takes the sum of its runs in every round; a busy machine may
    // delay one caller's start in a round, so the pair must overlap in one of a few.
    double bestShare = 1e9;
    for (int round = 0; round < 3 && bestShare >= 1.5; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        Json answers[2];
        const std::string marks[2] = {"mark-" + std::to_string(round) + "-0",
                                      "mark-" + std::to_string(round) + "-1"};
        const auto started = std::chrono::steady_clock::now();
        std::vector<std::thread> callers;
        for (int i = 0; i < 2; ++i)
            callers.emplace_back([&, i] {
                ApiClient own(service->Port());
                answers[i] = own.Client("ExecuteCloudScript",
                                        {{"FunctionName", "Mark"},
                                         {"FunctionParameter", {{"Spins", spins}, {"Mark", marks[i]}}}},
                                        players[i].Ticket)
                                 .Body["data"];
            });
        for (std::thread& caller : callers)
            caller.join();
        const double both = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
        double longest = 0;
        for (int i = 0; i < 2; ++i) {
            SCOPED_TRACE("player " + std::to_string(i));
            const Json& result = answers[i]["FunctionResult"];
            ASSERT_EQ(result["Success"], true) << answers[i].dump();
            EXPECT_EQ(result["Player"], players[i].Id);
            EXPECT_EQ(result["Mark"], marks[i]);
            EXPECT_EQ(ReadOnlyValue(*this, *api, players[i].Ticket, "Mark"), marks[i]);
            // The instance the run was told of is the one stored, and only in its own player's inventory.
            const Json inventory = Inventory(players[i]);
            std::set<std::string> own;
            for (const Json& item : inventory["Inventory"])
                own.insert(item.value("ItemInstanceId", ""));
            EXPECT_TRUE(own.count(result.value("Item", ""))) << result.dump();
            EXPECT_FALSE(own.count(answers[1 - i]["FunctionResult"].value("Item", "")));
            longest = std::max(longest, answers[i].value("ExecutionTimeSeconds", 0.0));
        }
        bestShare = std::min(bestShare, both / longest);
    }
    EXPECT_LT(bestShare, 1.5) << "the pair took this many times its longer run";
}

// Calls on their way to their turn are waited for, so that they share one sync of the disk; a run
// that takes long must still not hold back another player's answer until it ends.
TEST_F(ScriptsAtOnce, ALongRunDoesNotHoldBackAnotherPlayersAnswer) {
    Player slow = Login("device-slow");
    Player quick = Login("device-quick");
    const int spins = SpinsFor(slow, 1.0);
    Json slowAnswer;
    std::thread slowCaller([&] {
        ApiClient own(service->Port());
        slowAnswer = own.Client("ExecuteCloudScript",
                                {{"FunctionName", "Mark"},
                                 {"FunctionParameter", {{"Spins", spins}, {"Mark", "slow"}}}},
                                slow.Ticket)
                         .Body["data"];
    });
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    const auto started = std::chrono::steady_clock::now();
    Json quickAnswer = Run(quick, "Mark", {{"Spins", 1000}, {"Mark", "quick"}});
    const double quickSeconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    slowCaller.join();
    EXPECT_EQ(quickAnswer["FunctionResult"]["Success"], true) << quickAnswer.dump();
    EXPECT_EQ(ReadOnlyValue(*this, *api, quick.Ticket, "Mark"), "quick");
    ASSERT_EQ(slowAnswer["FunctionResult"]["Success"], true) << slowAnswer.dump();
    EXPECT_LT(quickSeconds, slowAnswer.value("ExecutionTimeSeconds", 0.0) / 2)
        << "the quick call waited for the slow run";
}

TEST_F(ScriptsAtOnce, OnePlayersRacingRunsEndAsOneAfterTheOther) {
    Player player = Login("device-racing");
    const int spins = SpinsFor(player, 0.02);
    constexpr int kCallers = 4;
    constexpr int kCalls = 5;
    std::vector<std::vector<int>> counts(kCallers);
    std::vector<std::thread> callers;
    for (int i = 0; i < kCallers; ++i)
        callers.emplace_back([&, i] {
            ApiClient own(service->Port());
            for (int call = 0; call < kCalls; ++call) {
                Reply reply = own.Client(
                    "ExecuteCloudScript",
                    {{"FunctionName", "Bump"}, {"FunctionParameter", {{"Spins", spins}}}}, player.Ticket);
                counts[i].push_back(reply.Body["data"]["FunctionResult"].value("Count", 0));
            }
        });
    for (std::thread& caller : callers)
        caller.join();
    // One after the other, the runs read 0, 1, 2, ... each once; the gold is their sum.
    std::multiset<int> seen;
    for (const auto& own : counts)
        seen.insert(own.begin(), own.end());
    std::multiset<int> serial;
    for (int n = 1; n <= kCallers * kCalls; ++n)
        serial.insert(n);
    EXPECT_EQ(seen, serial);
    EXPECT_EQ(ReadOnlyValue(*this, *api, player.Ticket, "Count"), std::to_string(kCallers * kCalls));
    const int total = kCallers * kCalls;
    EXPECT_EQ(Inventory(player)["VirtualCurrency"]["GO"], 500 + (total - 1) * total / 2);
}

} // namespace
} // namespace NimbrelBackendTest
