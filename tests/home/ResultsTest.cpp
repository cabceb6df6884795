/*
 * Runs the results popup inside the real scene flow, with a backend service started on the local
 * machine. The fixture signs in through the intro, moves to a stub mission scene and leaves a
 * runtime whose clock the tests step by hand. A test then builds a context with rewards and
 * players, opens the popup over the mission scene and reads the effects from the player data, the
 * inventory, the device settings, the views and the reward queue. Cases in one table share the
 * same signed-in player, so each starts from what the previous one left and has to close its popup
 * or return to the mission scene.
 */
#include "home/results/Results.h"
#include "backend/IntroContext.h"
#include "backend/PlayFabInventory.h"
#include "content/core/ContentFolder.h"
#include "content/root/RootScene.h"
#include "content/templates/backend/IntroTemplate.h"
#include "content/templates/backend/PlayFabTemplate.h"
#include "data/PlayerInfo.h"
#include "data/UserDeck.h"
#include "engine/AudioSource.h"
#include "engine/Button.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/LocalizedText.h"
#include "engine/Log.h"
#include "engine/Runtime.h"
#include "engine/Text.h"
#include "home/chests/ChestView.h"
#include "home/ratebox/RateBox.h"
#include "home/results/ResultsHandler.h"
#include "home/rewards/Reward.h"
#include "home/rewards/RewardsHandler.h"
#include "match/MatchRecords.h"
#include "peers/backend/Service.h"
#include "platform/PushService.h"
#include "platform/SocialSdk.h"
#include "platform/VelmoraLibrary.h"
#include "platform/backend/BackendSettings.h"
#include "shell/analytics/AnalyticsHub.h"
#include "shell/analytics/EventBroadcaster.h"
#include "shell/scenes/ArenaContext.h"
#include "shell/scenes/ResultsContext.h"
#include "shell/scenes/SceneBase.h"
#include "shell/scenes/SceneControl.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TickUntil.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>
#include <vector>

using Nimbrel::Scene::Results;
using Nimbrel::Scene::ResultsContext;
using Nimbrel::SceneManagement::SceneName;
using NimbrelServer::CommandData::Incoming::MatchInfo;
using NimbrelServer::CommandData::Incoming::RewardInfo;
using namespace Talvex::SceneManagement;
using namespace std::chrono_literals;

namespace {

// Stands at the home screen's and the mission scene's places, keeping the context it was given.
class StubScreen : public SceneBase<SceneContext> {
public:
    // The pointer itself is kept, so a test can check that the very context it handed over
    // arrived, not merely an equal one.
    void OnSceneContext(std::shared_ptr<SceneContext> given) override { received = std::move(given); }
    std::shared_ptr<SceneContext> received;
};

// The item class is what the tests later count by, so a chest with an unknown id or an empty
// instance id still carries the class "chest".
Nimbrel::ItemInstance Chest(const std::string& itemId, const std::string& instanceId) {
    Nimbrel::ItemInstance chest;
    chest.ItemId = itemId;
    chest.ItemInstanceId = instanceId;
    chest.ItemClass = "chest";
    return chest;
}

// The rival stands first in the list and the local player second. Code that took the first entry
// for the local player would swap "Ann" and "Bot", so the id "LOCAL-ID" has to decide.
MatchInfo Players(const std::string& localName, const std::string& rivalName) {
    return {"LOCAL-ID", {{"RIVAL-ID", rivalName}, {"LOCAL-ID", localName}}};
}

// The shipped game's root scene and popups over the real backend service, signed in by the
// authored intro, with stubs at the home screen's and the mission scene's places.
class ResultsTest : public ::testing::Test {
protected:
    ResultsTest() {
        Platform::VelmoraLibrary::Install(library);
        Platform::SocialSdk::Install(social);
        Platform::PushService::Install(push);
        // This flag is static and so belongs to the whole process, not to one fixture.
        Talvex::Analytics::AnalyticsHub::useSocialSDK = false;

        NimbrelBackend::ServiceOptions options;
        // The service stores its data below this fixture's own temporary folder, so accounts and
        // inventories do not carry over from one test to the next.
        options.DataFolder = data.path() / "backend";
        options.ContentFolder = NIMBREL_BACKEND_CONTENT;
        options.SecretKey = "test-secret-key";
        auto created = NimbrelBackend::Service::Create(options);
        EXPECT_TRUE(created.ok()) << created.error().Message;
        service = std::move(*created);
        // Port 0 lets the system pick a free port. The number it returns goes into the address the
        // game's backend client is given below, so the service has to start before the assets are
        // registered.
        auto port = service->Start("127.0.0.1", 0);
        EXPECT_TRUE(port.ok());

        // Time moves by a thirtieth of a second per step and not with the wall clock, so a run of
        // half a second is about 15 frames however fast the machine is.
        runtime = std::make_unique<Engine::Runtime>(std::make_unique<Engine::ManualClock>(1.0 / 30));
        auto& rt = *runtime;
        rt.application().version = "1.0.0";
        rt.SetDevice(Engine::Device("0123456789abcdef0123456789abcdef"));
        Nimbrel::Content::SetContentFolder(NIMBREL_CONTENT_DIR);
        EXPECT_TRUE(Nimbrel::Content::LoadLocalizationTables(rt).ok());
        // The fixture keeps the same asset objects it registers with the runtime. Tests can
        // therefore read the player and the deck the game writes to without searching the scenes
        // for them.
        assets = Nimbrel::Content::MakePlayerDataAssets();
        Nimbrel::Content::RegisterPlayerDataAssets(
            rt, assets, {"http://127.0.0.1:" + std::to_string(*port), "NIMBREL", 5000ms, ""});
        Nimbrel::Content::RegisterPlayFabTemplate(rt);
        rt.RegisterTemplate("Server", [](Engine::GameObject& root) { root.SetTag("Server"); });
        Nimbrel::Content::RegisterGameScenes(
            rt, {Nimbrel::Content::BuildIntroScene, std::make_shared<Nimbrel::Scene::IntroContext>()});
        // Both names need a stub because the sign-in may end in either scene, and the wait below
        // accepts both.
        for (SceneName name : {SceneName::ARENA, SceneName::MISSION})
            rt.RegisterScene({Nimbrel::Content::BuildIndexOf(name),
                              Nimbrel::SceneManagement::SceneNameText(name),
                              [](Engine::Scene& s) { s.CreateObject("Stub").AddComponent<StubScreen>(); }});
        rt.OpenRootScene(Nimbrel::Content::kRootSceneBuildIndex);
        // Main() gives no value while a scene change is running, so this wait ends on a finished
        // change and not at its start.
        EXPECT_TRUE(TickUntil(
            rt, [&] { return Main() == SceneName::ARENA || Main() == SceneName::MISSION; }, 20s))
            << "the intro signs in";
        // The results open over the mission scene and go home from it.
        Control().LoadMainScene(SceneName::MISSION, nullptr, std::nullopt, std::nullopt, false);
        EXPECT_TRUE(rt.RunUntil([&] { return Main() == SceneName::MISSION; }, 300));
        // Subscribing comes after the sign-in, so events from the intro are not recorded. The
        // parameters arrive through a pointer that may be null and are copied, which lets a test
        // compare them after the broadcast is over.
        subscription = EventBroadcaster::Subscribe(
            "game_resource_update", [this](const std::string&, EventBroadcaster::Parameters* p) {
                if (p)
                    resourceUpdates.push_back(*p);
            });
    }
    // The localization is set through a static call and would outlast the fixture. The destructor
    // body runs before the members are destroyed, so the reference is dropped while the runtime
    // still exists.
    ~ResultsTest() override { Engine::LocalizedText::SetLocalization(nullptr); }

    // Usable once the root scene is open, since the instance is dereferenced without a test.
    // Main() does test it, because it is already polled while the intro is starting.
    SceneControl& Control() { return *SceneControl::Instance(); }
    // Empty in three situations: no scene control yet, a change under way, or no main scene.
    // Comparing the result with a scene name is false in all three, so waiting code needs no extra
    // checks.
    std::optional<SceneName> Main() {
        auto* control = SceneControl::Instance();
        if (!control || control->isChangingMainScene() || !control->currentMainInfo())
            return std::nullopt;
        return control->currentMainInfo()->name;
    }
    // Looked up anew on each call, and it needs the object tagged "PlayFab" to be present, as it
    // is after the sign-in.
    Nimbrel::PlayFab::PlayFabInventory& Inventory() {
        return *runtime->FindWithTag("PlayFab")->GetComponent<Nimbrel::PlayFab::PlayFabInventory>();
    }
    // Returns null when the popup is not registered after half a second, so callers assert on the
    // result before they use it. That half second also counts towards the popup's own delays,
    // which the rate box test relies on.
    Results* Open(std::shared_ptr<ResultsContext> context) {
        Control().LoadPopupScene(SceneName::RESULTS, std::move(context), nullptr);
        runtime->RunFor(0.5);
        return Control().IsRegistered(SceneName::RESULTS) ? Control().GetScene<Results>() : nullptr;
    }
    // The reward and the match are taken by value and moved into fresh shared objects, so whatever
    // the popup does to them leaves the case table as it was. The outcome is a separate flag and
    // is not derived from the reward.
    static std::shared_ptr<ResultsContext> Context(bool won, RewardInfo reward, MatchInfo match) {
        auto context = std::make_shared<ResultsContext>();
        context->isWinner = won;
        context->rewardInfo = std::make_shared<RewardInfo>(std::move(reward));
        context->matchInfo = std::make_shared<MatchInfo>(std::move(match));
        return context;
    }

    // Members are built in this order and destroyed in reverse. The log comes first, so it exists
    // before the platform objects and the service and goes after them.
    Engine::CapturedLog log;
    std::shared_ptr<Platform::VelmoraLibrary> library = std::make_shared<Platform::VelmoraLibrary>();
    std::shared_ptr<Platform::SocialSdk> social = std::make_shared<Platform::SocialSdk>();
    std::shared_ptr<Platform::PushService> push = std::make_shared<Platform::PushService>();
    TempFolder data;
    // Declared before the runtime, so the runtime and its backend client are destroyed while the
    // service is still there.
    std::unique_ptr<NimbrelBackend::Service> service;
    Nimbrel::Content::PlayerDataAssets assets;
    std::unique_ptr<Engine::Runtime> runtime;
    std::vector<EventBroadcaster::Parameters> resourceUpdates;
    // Declared after the vector its callback writes to, and therefore destroyed before it.
    Engine::Connection subscription;
};

} // namespace

// The defeat runs on the state the victory left. Gold, level, xp and arena are compared with the
// reward's absolute values, while slots and chests are compared with counts taken just before the
// popup opens.
TEST_F(ResultsTest, TheOutcomeIsAppliedOnceAndShown) {
    struct Case {
        const char* name;
        bool won;
        RewardInfo reward;
        MatchInfo match;
        bool goldShown;
        bool trophiesShown;
        const char* trophiesText;
        bool chestShown;
    };
    RewardInfo victory;
    // The change and the total serve different ends: the popup shows the change, "25", while the
    // player's balance is set to the total, 1025.
    victory.goldDelta = 25;
    victory.goldTotal = 1025;
    victory.trophiesDelta = 30;
    victory.trophiesTotal = 130;
    victory.level = 3;
    victory.xpTotal = 420;
    victory.arena = "arena-2";
    victory.grantedChest = Chest("chest-common-arena-1", "CHEST-1");
    Nimbrel::ItemInstance slot;
    slot.ItemId = "deck-slot";
    slot.ItemInstanceId = "SLOT-1";
    slot.ItemClass = "deck-slot";
    // The list holds one slot, which must raise the unlocked slots by one. The defeat leaves the
    // list unset and must leave the number alone.
    victory.slotsGranted = std::vector{slot};
    RewardInfo defeat;
    // No gold change is set, so the gold part of the popup stays hidden, yet the total is still
    // applied and takes the balance from 1025 to 1000.
    defeat.goldTotal = 1000;
    defeat.trophiesDelta = -12;
    defeat.trophiesTotal = 88;
    defeat.level = 2;
    defeat.xpTotal = 90;
    defeat.arena = "arena-1";
    const Case cases[] = {
        {"a victory with a chest and a slot", true, victory, Players("Ann", "Bot"), true, true, "30", true},
        {"a defeat without gold", false, defeat, Players("Ann", "Ann"), false, true, "-12", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        resourceUpdates.clear();
        PlayerInfo& player = *assets.playerInfo;
        // The starting values have to be read before the popup opens, because the popup applies
        // the reward while Open() is still running its frames.
        const int uiGold = player.UiCurrency("GO");
        const int slots = assets.userDeck->unlockedSlots;
        const int chests = Inventory().GetItemAmountByClass("chest");
        Results* results = Open(Context(c.won, c.reward, c.match));
        ASSERT_NE(results, nullptr);
        ResultsHandler& view = *results->viewHandler;

        // The real and the displayed balance part here. The real one takes the total at once, and
        // the displayed one keeps its old value until the reward is played at home.
        EXPECT_EQ(player.Currency("GO"), c.reward.goldTotal);
        EXPECT_EQ(player.UiCurrency("GO"), uiGold) << "the fly-in at home brings the shown gold up";
        // The values replace the old ones even when they are lower: after the victory's level 3
        // and "arena-2", the defeat sets level 2 and "arena-1".
        EXPECT_EQ(player.Level, c.reward.level);
        EXPECT_EQ(player.Xp, c.reward.xpTotal);
        EXPECT_EQ(player.Arena, c.reward.arena);
        EXPECT_EQ(assets.userDeck->unlockedSlots, slots + (c.reward.slotsGranted ? 1 : 0));
        EXPECT_EQ(Inventory().GetItemAmountByClass("chest"), chests + (c.chestShown ? 1 : 0));
        if (c.chestShown) {
            // The victory also brings gold and a deck slot, but the chest alone is reported on
            // this channel. A second entry would mean that another resource was announced or the
            // chest was added twice.
            ASSERT_EQ(resourceUpdates.size(), 1u);
            // Every value is sent as text. The new total already includes this chest: with no
            // chests before, it reads "1".
            EXPECT_EQ(resourceUpdates[0],
                      (EventBroadcaster::Parameters{{"name", "chest-common-arena-1"},
                                                    {"type", "item"},
                                                    {"subtype", "chest"},
                                                    {"amount", "1"},
                                                    {"new_total", std::to_string(chests + 1)},
                                                    {"context", "undefined"},
                                                    {"location", "undefined"},
                                                    {"value", "null"}}));
            EXPECT_EQ(view._chestDisplay->item(), c.reward.grantedChest);
            // The label names the arena of the chest, not the player's new one. This reward moves
            // the player to "arena-2" while its chest belongs to "arena-1".
            EXPECT_EQ(view._chestDisplay->_arenaText->term(), "arena-1");
            EXPECT_FALSE(view._chestDisplay->_chestImage->sprite->empty()) << "the common chest's picture";
        } else {
            EXPECT_TRUE(resourceUpdates.empty());
        }
        EXPECT_EQ(view._chestDisplay->gameObject().activeSelf(), c.chestShown);

        EXPECT_EQ(view._winAvatar->activeSelf(), c.won);
        EXPECT_EQ(view._winLabel->activeSelf(), c.won);
        EXPECT_EQ(view._loseAvatar->activeSelf(), !c.won);
        EXPECT_EQ(view._loseLabel->activeSelf(), !c.won);
        EXPECT_EQ(view._goldObject->activeSelf(), c.goldShown);
        if (c.goldShown) {
            EXPECT_EQ(view._gold->text, "25");
        }
        // Trophies are shown for a loss as well and keep their sign, as in "-12".
        EXPECT_EQ(view._trophiesObject->activeSelf(), c.trophiesShown);
        EXPECT_EQ(view._trophies->text, c.trophiesText);
        // The labels follow the ids, whatever the names.
        EXPECT_EQ(view._localPlayerWin->text, c.match.players[1].name);
        EXPECT_EQ(view._rivalPlayerDefeat->text, c.match.players[0].name);
        // Only the start of the term is compared, so any sentence from this group will do. The
        // same group is expected after a defeat.
        EXPECT_TRUE(view._localPlayerVictorySentence->term().starts_with("result_victory/"));
        auto& music = *runtime->FindWithTag("BGM")->GetComponent<Engine::AudioSource>();
        // Has to stop the test when it fails, since reading the last entry of an empty history is
        // undefined.
        ASSERT_FALSE(music.playHistory().empty());
        EXPECT_EQ(music.playHistory().back().Clip, c.won ? "results_win" : "results_lose");

        // Applied once: more frames change nothing.
        runtime->RunFor(0.5);
        // Slots show a repeat that gold would hide: setting the gold total to 1025 twice changes
        // nothing, while adding the slot twice would give two more slots.
        EXPECT_EQ(assets.userDeck->unlockedSlots, slots + (c.reward.slotsGranted ? 1 : 0));
        // The next case opens the same popup, so this one has to be gone and the scene control
        // settled first.
        Control().UnloadPopupScene(SceneName::RESULTS);
        runtime->RunFor(0.5);
    }
}

// With the local flag set, the totals go to the device settings and the signed-in player's level,
// arena and gold keep their values. Those are read before the popup opens, so the test does not
// depend on what a new account starts with.
TEST_F(ResultsTest, ATutorialKeepsItsTotalsOnTheDevice) {
    RewardInfo reward;
    reward.goldTotal = 77;
    reward.trophiesTotal = 5;
    reward.level = 9;
    reward.arena = "arena-9";
    auto context = Context(true, reward, Players("Ann", "Bot"));
    context->localSaveResourcesValues = true;
    const int level = assets.playerInfo->Level;
    const std::string arena = assets.playerInfo->Arena;
    const int gold = assets.playerInfo->Currency("GO");
    ASSERT_NE(Open(context), nullptr);
    // The default of -1 tells a key that was not written from one that holds a real total.
    EXPECT_EQ(runtime->settings().GetInt("player_gold_total", -1), 77);
    EXPECT_EQ(runtime->settings().GetInt("player_trophies", -1), 5);
    EXPECT_EQ(assets.playerInfo->Level, level);
    EXPECT_EQ(assets.playerInfo->Arena, arena);
    EXPECT_EQ(assets.playerInfo->Currency("GO"), gold);
}

// The two chests differ in what makes them incomplete. An instance id is enough for the inventory
// to count a chest even if the catalog has no entry for it, while a catalog id without an instance
// id is not counted.
TEST_F(ResultsTest, AChestTheCatalogLacksIsKeptButNotShown) {
    struct Case {
        const char* name;
        Nimbrel::ItemInstance chest;
        bool cached;
        // Null means that the case expects no particular message, not that the log must stay
        // empty.
        const char* logged;
    };
    const Case cases[] = {
        {"unknown id", Chest("chest-of-nowhere", "CHEST-X"), true,
         "There is no catalog item for this item id: chest-of-nowhere"},
        {"no instance id", Chest("chest-common-arena-1", ""), false, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RewardInfo reward;
        reward.grantedChest = c.chest;
        // Read inside the loop, because the first case leaves its chest in the inventory and the
        // second must count from there.
        const int chests = Inventory().GetItemAmountByClass("chest");
        Results* results = Open(Context(true, reward, Players("Ann", "Bot")));
        ASSERT_NE(results, nullptr);
        EXPECT_EQ(Inventory().GetItemAmountByClass("chest"), chests + (c.cached ? 1 : 0));
        if (c.logged) {
            EXPECT_TRUE(log.Contains(c.logged));
        }
        Control().UnloadPopupScene(SceneName::RESULTS);
        runtime->RunFor(0.5);
    }
}

// The box needs the allowance, no earlier rating or feedback, and enough victories since the last
// offer. Each case writes the settings, opens the popup and looks on both sides of the 1.5 s
// delay.
TEST_F(ResultsTest, TheRateBoxIsOfferedByItsCountersOnly) {
    struct Case {
        const char* name;
        // A key that is not listed is missing from the settings during the case, which is not the
        // same as being stored as 0.
        std::vector<std::pair<const char*, int>> settings; // "last" -1: the key is missing
        bool offered;
        int attemptsAfter;
        int lastAfter;
    };
    // Without a stored last count, the first check stores the victories minus one: 4 gives 3, and
    // 50 gives 49 even when the box is not allowed or was already rated. With a minimum of 1 and
    // one victory, the gap is 1 - 0 = 1 and the box is offered. With a minimum of 3 and one
    // earlier offer, 10 - 6 = 4 is enough but 9 - 6 = 3 is not. The last case keeps its counters
    // at the largest int, where a sum that wrapped to a negative number would make the box appear.
    const Case cases[] = {
        {"first match on a fresh device, minimum 1",
         {{"show_rate_box", 1}, {"rate_box_min_victories", 1}, {"total_victories", 1}},
         true,
         1,
         1},
        {"first check with minimum 3 fixes the count one below",
         {{"show_rate_box", 1}, {"rate_box_min_victories", 3}, {"total_victories", 4}},
         false,
         0,
         3},
        {"enough victories since the last offer",
         {{"show_rate_box", 1},
          {"rate_box_min_victories", 3},
          {"total_victories", 10},
          {"rate_box_attempts", 1},
          {"rate_box_victories_last_attempt", 6}},
         true,
         2,
         10},
        {"one victory short",
         {{"show_rate_box", 1},
          {"rate_box_min_victories", 3},
          {"total_victories", 9},
          {"rate_box_attempts", 1},
          {"rate_box_victories_last_attempt", 6}},
         false,
         1,
         6},
        {"already rated",
         {{"show_rate_box", 1}, {"total_victories", 50}, {"rate_box_status", 1}},
         false,
         0,
         49},
        {"feedback sent",
         {{"show_rate_box", 1}, {"total_victories", 50}, {"rate_box_status", 2}},
         false,
         0,
         49},
        {"not allowed", {{"show_rate_box", 0}, {"total_victories", 50}}, false, 0, 49},
        {"allowance missing", {{"total_victories", 50}}, false, 0, 49},
        {"counters at the limit do not wrap",
         {{"show_rate_box", 1},
          {"rate_box_min_victories", 2147483647},
          {"total_victories", 5},
          {"rate_box_attempts", 2147483647},
          {"rate_box_victories_last_attempt", 2147483647}},
         false,
         2147483647,
         2147483647},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto& settings = runtime->settings();
        // The popup writes some of these keys itself, so all six are removed before the case sets
        // its own. Otherwise a last count from the previous case would be taken for this one's.
        for (const char* key : {"show_rate_box", "rate_box_min_victories", "total_victories",
                                "rate_box_status", "rate_box_attempts", "rate_box_victories_last_attempt"})
            ASSERT_TRUE(settings.DeleteKey(key));
        for (const auto& [key, value] : c.settings)
            ASSERT_TRUE(settings.SetInt(key, value));
        // Every case opens as a defeat with an empty reward, and the box is still offered in some
        // of them. The outcome of the match therefore plays no part, just the stored counters.
        ASSERT_NE(Open(Context(false, {}, Players("Ann", "Bot"))), nullptr);
        runtime->RunFor(0.8); // 1.3 s after the popup opened
        EXPECT_FALSE(Control().IsRegistered(SceneName::RATE_BOX)) << "not before 1.5 s";
        // Brings the popup's age to about 1.8 s, past the delay.
        runtime->RunFor(0.5);
        EXPECT_EQ(Control().IsRegistered(SceneName::RATE_BOX), c.offered);
        // An offer adds one attempt and moves the last count to the current victories, as from 1
        // and 6 to 2 and 10. Without an offer the attempts stay as they were.
        EXPECT_EQ(settings.GetInt("rate_box_attempts", 0), c.attemptsAfter);
        // The default of -99 matches no expected value, so a key that was not written fails the
        // check.
        EXPECT_EQ(settings.GetInt("rate_box_victories_last_attempt", -99), c.lastAfter);
        if (c.offered)
            Control().UnloadPopupScene(SceneName::RATE_BOX);
        Control().UnloadPopupScene(SceneName::RESULTS);
        runtime->RunFor(0.5);
    }
}

// Pressing home fills the reward queue and starts the change to the arena. The queue outlives the
// popup, which is why it can be checked both before and after the change.
TEST_F(ResultsTest, HomeQueuesTheRewardsOnceAndGoesToTheArena) {
    using Nimbrel::Common::Reward;
    using Nimbrel::Common::RewardType;
    struct Case {
        const char* name;
        RewardInfo reward;
        std::vector<RewardType> queued;
        std::vector<RewardType> withViews; // those that pop at the popup's places
    };
    RewardInfo victory;
    victory.goldDelta = 25;
    victory.goldTotal = 1025;
    victory.trophiesDelta = 30;
    victory.trophiesTotal = 130;
    victory.grantedChest = Chest("chest-common-arena-1", "CHEST-9");
    // Nothing was gained here, so nothing flies in. Gold and trophies are queued all the same,
    // because the counters at home still have to reach the new totals.
    RewardInfo defeat;
    defeat.goldTotal = 1000;
    defeat.trophiesDelta = -12;
    defeat.trophiesTotal = 88;
    // Equal to the victory except for the chest. A queued chest carries its catalog entry, so one
    // without an entry is left out while gold and trophies go on as usual.
    RewardInfo unknownChest = victory;
    unknownChest.grantedChest = Chest("chest-of-nowhere", "CHEST-X");
    const Case cases[] = {
        {"a victory with a chest",
         victory,
         {RewardType::GOLD, RewardType::PLAYER_TROPHIES, RewardType::CHEST},
         {RewardType::GOLD, RewardType::PLAYER_TROPHIES, RewardType::CHEST}},
        {"a defeat: only the counters move", defeat, {RewardType::GOLD, RewardType::PLAYER_TROPHIES}, {}},
        {"a chest the catalog lacks",
         unknownChest,
         {RewardType::GOLD, RewardType::PLAYER_TROPHIES},
         {RewardType::GOLD, RewardType::PLAYER_TROPHIES}},
    };
    auto& queue = *runtime->FindWithTag("RewardsHandler")->GetComponent<Nimbrel::Common::RewardsHandler>();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The stub arena does not play rewards, so those of the previous case are still queued
        // along with their views. Both must go, or the defeat would find views it did not create.
        queue.StopRewardsAnimation();
        queue.ClearRewards();
        // The previous case ended in the arena, and the popup has to open over the mission scene
        // again.
        Control().LoadMainScene(SceneName::MISSION, nullptr, std::nullopt, std::nullopt, false);
        ASSERT_TRUE(runtime->RunUntil([&] { return Main() == SceneName::MISSION; }, 300));
        auto arena = std::make_shared<Nimbrel::Scene::ArenaContext>();
        // Each case opens as won, even the one called a defeat. Which rewards get a view here
        // follows from the reward's numbers and not from the outcome flag.
        auto context = Context(true, c.reward, Players("Ann", "Bot"));
        context->customArenaContext = arena;
        Results* results = Open(context);
        ASSERT_NE(results, nullptr);
        int covering = 0;
        // Counts the starts of scene changes, so a second change would be noticed even if it led
        // to the same scene.
        auto watch = Control().onTransitionOutStarted.Connect([&] { ++covering; });
        results->_homeButton->Click();
        // No frame runs between the two clicks, so the popup has to ignore the second one by its
        // own state and cannot rely on being closed already.
        results->_homeButton->Click();
        EXPECT_TRUE(results->homeRequested());

        // Read before another frame runs, so the rewards must have been queued within the click
        // itself.
        std::vector<RewardType> queued;
        for (const Reward& reward : queue.rewards())
            queued.push_back(reward.type);
        EXPECT_EQ(queued, c.queued) << "queued once, in fly-in order";
        // Guards the two indexed reads that follow.
        ASSERT_GE(queue.rewards().size(), 2u);
        // Change and total travel together, for example 25 and 1025, so the home screen can count
        // up to the right number.
        EXPECT_EQ(queue.rewards()[0].currency,
                  (Nimbrel::Common::RewardCurrency{"GO", c.reward.goldDelta, c.reward.goldTotal}));
        EXPECT_EQ(queue.rewards()[1].statistic,
                  (Nimbrel::Common::Statistic{"Trophies", c.reward.trophiesDelta, c.reward.trophiesTotal}));
        if (queued.size() == 3) {
            EXPECT_EQ(queue.rewards()[2].item->itemInstance, *c.reward.grantedChest);
            ASSERT_TRUE(queue.rewards()[2].item->catalogItem);
            EXPECT_EQ(queue.rewards()[2].item->catalogItem->ItemId, "chest-common-arena-1");
        }
        // All three types are checked, not just the queued ones, so an unwanted view is found too.
        for (RewardType type : {RewardType::GOLD, RewardType::PLAYER_TROPHIES, RewardType::CHEST}) {
            const bool popped = std::find(c.withViews.begin(), c.withViews.end(), type) != c.withViews.end();
            EXPECT_EQ(queue.view(type) != nullptr, popped) << Nimbrel::Common::ToString(type);
        }

        ASSERT_TRUE(runtime->RunUntil([&] { return Main() == SceneName::ARENA; }, 300));
        EXPECT_EQ(covering, 1) << "one change home, whatever the taps";
        EXPECT_FALSE(Control().IsRegistered(SceneName::RESULTS));
        // The arena must receive the custom context given to the popup, as the same object.
        EXPECT_EQ(Control().GetScene<StubScreen>()->received, arena);
        EXPECT_EQ(queue.rewards().size(), c.queued.size()) << "the rewards wait for the home screen";
        // Two seconds are longer than the rate box delay, so an offer still pending from the
        // closed popup would show up by now.
        runtime->RunFor(2);
        EXPECT_FALSE(Control().IsRegistered(SceneName::RATE_BOX)) << "no box over a screen that has gone";
    }
}

// A popup without a context has no outcome to show, so it starts the way home by itself, without a
// tap. The player's gold and level must be the same afterwards.
TEST_F(ResultsTest, WithoutAContextItGoesHomeAndAppliesNothing) {
    const int level = assets.playerInfo->Level;
    const int gold = assets.playerInfo->Currency("GO");
    // Loaded directly and not through Open(), which is meant for a popup that stays up.
    Control().LoadPopupScene(SceneName::RESULTS, nullptr, nullptr);
    ASSERT_TRUE(runtime->RunUntil([&] { return Main() == SceneName::ARENA; }, 300));
    EXPECT_EQ(assets.playerInfo->Currency("GO"), gold);
    EXPECT_EQ(assets.playerInfo->Level, level);
}
