/*
 * Drives the shipped home screen inside a running game and checks its reveal, the reward fly-in,
 * the top bar, the level-up chain and the chest tutorial. The fixture registers the real home
 * scene next to an empty main scene and travels from the empty one to home, so a visit passes
 * through the scene transitions. GoHome stops while the new visit is still covered; a test then
 * either looks at that covered phase or pumps until the screen is shown. Tests not about the
 * tutorial pass a context with it off, so no dialogue or hand takes their taps.
 */
#include "tests/home/ChestRun.h"

#include "backend/LevelRecords.h"
#include "backend/LevelsInfo.h"
#include "backend/Profile.h"
#include "content/root/RootScene.h"
#include "content/templates/home/ArenaScene.h"
#include "data/PlayerInfo.h"
#include "engine/Canvas.h"
#include "engine/EventSystem.h"
#include "engine/GameObject.h"
#include "engine/RectTransform.h"
#include "engine/Scene.h"
#include "engine/Text.h"
#include "home/arena/Arena.h"
#include "home/arena/LeagueDetails.h"
#include "home/arena/LevelBar.h"
#include "home/arena/LevelUpView.h"
#include "home/chests/ChestContainer.h"
#include "home/chests/ChestView.h"
#include "home/common/ChainedCalls.h"
#include "home/rewards/RewardsHandler.h"
#include "shell/scenes/SceneControl.h"
#include "shell/tutorial/Dialog.h"
#include "shell/tutorial/HandHelper.h"
#include "shell/ui/MenuBar.h"

#include <algorithm>
#include <memory>

using Nimbrel::Common::Reward;
using Nimbrel::Common::RewardCurrency;
using Nimbrel::Common::RewardsHandler;
using Nimbrel::Common::RewardType;
using Nimbrel::Common::Statistic;
using Nimbrel::Content::BuildIndexOf;
using Nimbrel::Scene::Arena;
using Nimbrel::Scene::ArenaContext;
using Nimbrel::Scene::Profile;
using Nimbrel::SceneManagement::SceneName;
using Talvex::SceneManagement::SceneControl;

namespace {

// Somewhere else to come home from: a main screen with nothing on it.
class ElsewhereStandIn : public Talvex::SceneManagement::SceneBase<Talvex::SceneManagement::SceneContext> {};

// The game's own home screen over the real backend, signed in as a new player.
class ArenaRun : public ChestRun {
protected:
    static constexpr SceneName kElsewhere = SceneName::STORE_PLAYFAB;
    // Whether the build's hangar carries the home screen's tutorial on, as the workshop's does.
    bool craftTutorial = true;

    // The game itself is not launched here. StartHome does that, because a test may have to set
    // the build flag first, and one test launches several games in a row.
    void SetUp() override { StartService(); }

    // A launch that lands on the shipped home screen; beforeHome runs after the login.
    void StartHome(const std::function<void()>& beforeHome = nullptr,
                   std::shared_ptr<ArenaContext> context = std::make_shared<ArenaContext>()) {
        StartGame([&] {
            // The builder captures this and reads craftTutorial when it builds the scene, so a
            // test must set the flag before it calls StartHome.
            runtime->RegisterScene({BuildIndexOf(SceneName::ARENA), "ARENA", [this](Engine::Scene& scene) {
                                        Nimbrel::Content::BuildArenaSceneForHangar(scene, craftTutorial);
                                    }});
            runtime->RegisterScene({BuildIndexOf(kElsewhere), "ELSEWHERE", [](Engine::Scene& scene) {
                                        scene.CreateObject("Elsewhere").AddComponent<ElsewhereStandIn>();
                                    }});
        });
        // The player is signed in by now but the visit under test has not begun, so player data
        // changed in beforeHome is in place when that visit loads.
        if (beforeHome)
            beforeHome();
        // As the game comes home: through the transitions, which end in the reveal.
        GoHome(std::move(context));
        // GoHome returns with the screen still covered, so this wait is what lets callers start
        // from a revealed screen. A failed ASSERT leaves only this helper, not the test, which is
        // why tests check Home() again before they use it.
        ASSERT_TRUE(Pump([&] { return Home() && Home()->isShown(); })) << "the home screen is not revealed";
    }
    // Gives null while the scene is absent or still loading, so it can be polled inside Pump.
    // Fetch it again after each GoHome, since the earlier visit's screen is gone by then.
    Arena* Home() const {
        Engine::Scene* scene = runtime->GetSceneByBuildIndex(BuildIndexOf(SceneName::ARENA));
        if (!scene || !scene->isLoaded())
            return nullptr;
        for (auto* root : scene->rootObjects())
            if (auto* arena = root->GetComponentInChildren<Arena>(true))
                return arena;
        return nullptr;
    }
    // Found by its tag and not through Home(), because the queue lives in the root scene and keeps
    // its rewards from one visit to the next.
    RewardsHandler& Rewards() const {
        auto* tagged = runtime->FindWithTag(RewardsHandler::Tag);
        EXPECT_TRUE(tagged);
        return *tagged->GetComponent<RewardsHandler>();
    }
    // Back home as the results popup sends the player, with this context.
    void GoHome(std::shared_ptr<ArenaContext> context) {
        auto* control = SceneControl::Instance();
        ASSERT_TRUE(control->LoadMainScene(kElsewhere, nullptr, std::nullopt, std::nullopt, false));
        ASSERT_TRUE(Pump([&] {
            return control->currentMainInfo()->name == kElsewhere && !control->isChangingMainScene();
        }));
        ASSERT_TRUE(SceneControl::Instance()->LoadMainScene(SceneName::ARENA, std::move(context),
                                                            FullscreenVFXType::CLOUD_IN,
                                                            FullscreenVFXType::CLOUD_OUT, true));
        // Until the new visit has its context: the hold, if any, starts there.
        ASSERT_TRUE(Pump([&] { return Home() && Home()->context && !Home()->isShown(); }));
    }
    static std::shared_ptr<ArenaContext> WithoutTutorial() {
        auto context = std::make_shared<ArenaContext>();
        context->enableTutorial = false;
        return context;
    }
    // The canvas is looked up on the component's own object, not on a parent, so this works only
    // for parts that carry their own Canvas.
    int Order(const Engine::Component& component) const {
        return component.gameObject().GetComponent<Engine::Canvas>()->sortingOrder;
    }
    // Whether a shown tutorial hand's touch area lies under the point, where the hand shows the tap.
    static bool HandTouchesAt(Engine::Vector2 point) {
        // Looks through all hits under the point, so the touch area counts even when something
        // else lies above it. An inactive one does not count.
        const auto hits = Engine::EventSystem::Current().RaycastAll(point);
        return std::any_of(hits.begin(), hits.end(), [](const auto& hit) {
            return hit.gameObject->name() == "Touch" && hit.gameObject->activeInHierarchy();
        });
    }
    // A real tap on the rack's first chest.
    void TapFirstChest() {
        auto* slot = Slot(FirstChestId());
        ASSERT_TRUE(slot);
        TapOn(slot->gameObject());
    }
    // The tap asks for the chest's contents, whose popup then opens.
    bool ChestTapOpensDetails() {
        // Serves only to prove that a tap works, as it waits for the popup. To prove that a tap
        // does nothing, tests call TapFirstChest, let some frames pass and check that Details() is
        // still null.
        TapFirstChest();
        return Pump([&] { return Details() != nullptr; });
    }
};

} // namespace

TEST_F(ArenaRun, TheShippedHomeScreenHoldsTheRackTheTopBarAndTheMenuBarsArenaButton) {
    StartHome(nullptr, WithoutTutorial());
    auto* home = Home();
    ASSERT_TRUE(home);
    EXPECT_TRUE(home->_chestContainer && home->_chestContainer->gameObject().activeInHierarchy());
    EXPECT_TRUE(home->_profile);
    ASSERT_TRUE(runtime->FindWithTag(RewardsHandler::Tag));
    EXPECT_EQ(runtime->FindWithTag(RewardsHandler::Tag)->scene().buildIndex(),
              Nimbrel::Content::kRootSceneBuildIndex)
        << "the queue outlives the screens";
    auto* menuBar = SceneControl::Instance()->GetScene<Nimbrel::Common::MenuBar::MenuBar>();
    ASSERT_TRUE(menuBar);
    const auto& buttons = menuBar->_sceneButtons;
    EXPECT_TRUE(std::any_of(buttons.begin(), buttons.end(),
                            [](const auto& b) { return b.scene == SceneName::ARENA; }));
    // The label must show the arena's name from its seventh character on. substr throws if the
    // name has fewer than six characters.
    EXPECT_EQ(home->_leagueDetails->_arenaNumberLabel->text, assets.playerInfo->Arena.substr(6));

    // The play button leads to the fleet lobby.
    auto* play = runtime->Find("PlayButton");
    ASSERT_TRUE(play);
    TapOn(*play);
    // The scene info is read anew on each poll and checked for null first, since the change to the
    // lobby takes several frames.
    EXPECT_TRUE(Pump([&] {
        auto& info = SceneControl::Instance()->currentMainInfo();
        return info && info->name == SceneName::FLEET;
    }));
}

TEST_F(ArenaRun, AnEmptyQueueRevealsTheScreenAtOnceWithTapsOn) {
    // Starts at -1 so that the 0 expected below proves the signal fired with no rewards, rather
    // than not at all.
    int landed = -1;
    auto connection = Arena::OnRewardsLanded.Connect([&](int rewards) { landed = rewards; });
    StartHome(nullptr, WithoutTutorial());
    auto* home = Home();
    ASSERT_TRUE(home);
    EXPECT_FALSE(home->isRewardAnimationPlaying()) << "no hold";
    EXPECT_EQ(landed, 0);
    EXPECT_TRUE(home->_profile->isOnScreen());
    EXPECT_TRUE(home->_chestContainer->isChestContainerOnScreen());
    EXPECT_EQ(Order(*home->_profile), Profile::NormalCanvasSortingOrder);
    ASSERT_TRUE(Pump([&] { return home->_chestContainer->hasKeyInformation(); }));
    EXPECT_TRUE(ChestTapOpensDetails());
}

// Follows one visit through its phases: rewards queued, fly-in under cover, rewards landed but
// screen still covered, screen revealed. The order of the checks is the order of the phases, so a
// Pump moved up or down changes what the lines after it see.
TEST_F(ArenaRun, ReturningWithRewardsStaysCoveredUntilTheyLandThenTapsComeBack) {
    StartHome(nullptr, WithoutTutorial());
    auto& player = *assets.playerInfo;
    // Both totals are read before anything is changed; every later expectation is worked out from
    // them.
    const int gold = player.UiCurrency("GO");
    const int trophies = player.UiMedal;
    // What the results popup leaves: the real values moved, the displayed ones not yet.
    player.SetCurrency("GO", gold + 30, false);
    player.SetMedal(trophies + 12, false);
    auto& place = runtime->CreateObject("ResultsPlace");
    // Each reward carries the gain and the total after it. With 100 gold at the start that is 30
    // and 130, and the total agrees with the real value set above.
    Rewards().AddReward(Reward::Of(RewardType::GOLD, RewardCurrency{"GO", 30, gold + 30}), &place);
    Rewards().AddReward(Reward::Of(RewardType::PLAYER_TROPHIES, Statistic{"Trophies", 12, trophies + 12}),
                        &place);
    int landed = -1;
    // Connected only after StartHome, so the first visit's signal is not recorded and the 2
    // expected below belongs to the second visit.
    auto connection = Arena::OnRewardsLanded.Connect([&](int rewards) { landed = rewards; });

    ASSERT_TRUE(Rewards().HasRewards());
    GoHome(WithoutTutorial());
    auto* home = Home();
    ASSERT_TRUE(home);
    EXPECT_TRUE(home->isRewardAnimationPlaying());
    // With the key information in, missing key data cannot be the reason why the tap below opens
    // nothing.
    ASSERT_TRUE(Pump([&] { return home->_chestContainer->hasKeyInformation(); }));
    Frames(10);
    EXPECT_TRUE(SceneControl::Instance()->isChangingMainScene()) << "the screen stays covered";
    EXPECT_EQ(Order(*home->_profile), Profile::AnimationCanvasSortingOrder);
    // The stored display value is already at the new total here, while the label's text is checked
    // only after the reveal.
    EXPECT_EQ(player.UiCurrency("GO"), gold + 30)
        << "the displayed gold is the real one as the fly-in starts";
    TapFirstChest();
    Frames(5);
    EXPECT_EQ(Details(), nullptr) << "no taps while the rewards fly";
    EXPECT_TRUE(home->isRewardAnimationPlaying());

    ASSERT_TRUE(Pump([&] { return !home->isRewardAnimationPlaying(); }));
    EXPECT_EQ(landed, 2);
    EXPECT_FALSE(Rewards().HasRewards());
    EXPECT_FALSE(home->isShown()) << "the reveal comes after the fly-in";
    // Landing and reveal are separate moments: the bar keeps its raised order after the last
    // reward has landed and is back to normal once the screen is shown.
    EXPECT_EQ(Order(*home->_profile), Profile::AnimationCanvasSortingOrder);
    ASSERT_TRUE(Pump([&] { return home->isShown(); }));
    EXPECT_EQ(Order(*home->_profile), Profile::NormalCanvasSortingOrder);
    EXPECT_EQ(Order(*home->_chestContainer), ChestContainer::NormalCanvasSortingOrder);
    // An answer to the earlier tap could arrive late, so a further sixty frames pass before the
    // popup is ruled out.
    Frames(60);
    EXPECT_EQ(Details(), nullptr) << "the tap during the fly-in asked for nothing";
    EXPECT_EQ(home->_profile->_goldLabel->text, std::to_string(gold + 30));
    EXPECT_EQ(home->_profile->_trophiesLabel->text, std::to_string(trophies + 12));
    // The same tap works now, so it was the hold that stopped it before and not the chest.
    EXPECT_TRUE(ChestTapOpensDetails());
}

TEST_F(ArenaRun, LocalResourceValuesStartTheTopBarFromTheSettingsStore) {
    StartHome(nullptr, WithoutTutorial());
    // No gem value is written to the settings, so in both cases the gem label must show the
    // player's own count.
    const int gems = assets.playerInfo->UiCurrency("GE");
    struct Case {
        const char* name;
        bool stored;
        std::string gold, trophies;
    } cases[] = {{"both keys stored", true, "777", "55"}, {"neither key stored", false, "0", "0"}};
    // Both cases share one launch, and each makes a new visit with a fresh context. The second
    // deletes the keys that the first one stored.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto& settings = runtime->settings();
        if (c.stored) {
            // These numbers must match the strings in the table above, 777 for gold and 55 for
            // trophies.
            ASSERT_TRUE(settings.SetInt("player_gold_total", 777));
            ASSERT_TRUE(settings.SetInt("player_trophies", 55));
        } else {
            (void)settings.DeleteKey("player_gold_total");
            (void)settings.DeleteKey("player_trophies");
        }
        auto context = WithoutTutorial();
        context->useLocalResourcesValues = true;
        GoHome(context);
        ASSERT_TRUE(Pump([&] { return Home()->isShown(); }));
        EXPECT_EQ(Home()->_profile->_goldLabel->text, c.gold);
        EXPECT_EQ(Home()->_profile->_trophiesLabel->text, c.trophies);
        EXPECT_EQ(Home()->_profile->_gemLabel->text, std::to_string(gems));
    }
}

TEST_F(ArenaRun, TheChestTutorialStartsWhereThePlayerLeftIt) {
    struct Case {
        const char* name;
        std::vector<std::string> done;
        // Covers the dialogue and the hand together, which are expected both present or both
        // absent. When false, the dialogue id and hand id of the row are not looked at.
        bool overlays;
        std::string dialogue; // the closing id of the dialogue shown at once
        int handId;
        bool stepSent;
        // Defaults to true, so only the rows for a build without the hangar's tutorial spell it
        // out.
        bool craftTutorial = true;
    } cases[] = {
        {"a new player", {}, true, "tutorial_dialog_craft_open_chest", 0, true},
        {"the chest opened, equipping not done",
         {"TutorialOpenChest", "TutorialCraft"},
         true,
         "tutorial_dialog_craft_draw_result",
         2,
         false},
        {"all three done", {"TutorialOpenChest", "TutorialCraft", "TutorialEquip"}, false, "", 0, false},
        {"a new player, in a build without the hangar's tutorial",
         {},
         true,
         "tutorial_dialog_craft_open_chest",
         0,
         true,
         false},
        {"the chest opened, in a build without the hangar's tutorial",
         {"TutorialOpenChest"},
         false,
         "",
         0,
         false,
         false},
    };
    // Each case gets a game of its own, stopped at the end of the round, because the build flag
    // and the list of finished tutorials must be set before home is built.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        craftTutorial = c.craftTutorial;
        std::vector<std::string> steps;
        auto subscription = EventBroadcaster::Subscribe(
            "game_tutorial_step",
            [&](const std::string&, EventBroadcaster::Parameters*) { steps.push_back("step"); });
        StartHome([&] {
            // Replaces the list that came with the login, so the visit that follows sees the
            // case's progress.
            assets.playerInfo->tutorialsCompleted = c.done;
            Frames(30);
            steps.clear(); // the launch's own first visit counts for nothing here
        });
        auto* home = Home();
        ASSERT_TRUE(home);
        // A dialogue can be waited for, but its absence cannot, so the other cases give it ten
        // frames to appear.
        if (c.overlays)
            ASSERT_TRUE(Pump([&] { return home->dialog() != nullptr; }));
        else
            Frames(10);
        EXPECT_EQ(home->dialog() != nullptr, c.overlays);
        EXPECT_EQ(home->hand() != nullptr, c.overlays);
        EXPECT_EQ(steps.size(), c.stepSent ? 1u : 0u);
        if (c.overlays) {
            ASSERT_TRUE(home->dialog()->messageDescriptor());
            EXPECT_EQ(home->dialog()->messageDescriptor()->descriptors.at(0).id, c.dialogue);
            EXPECT_EQ(home->hand()->currentId(), c.handId);
            EXPECT_FALSE(home->hand()->blockClick()) << "the hand waits for the dialogue";
        }
        StopGame();
    }
}

// Checks the order inside a level-up: the old bar fills, the panel opens and waits, and only the
// OK tap lets the remaining steps and the chain's completion follow.
TEST_F(ArenaRun, ALevelUpWaitsForThePlayersOkBeforeTheChainMovesOn) {
    StartHome(nullptr, WithoutTutorial());
    auto* home = Home();
    ASSERT_TRUE(home && home->_levelsInfo && home->_levelUpView);
    const auto& levels = home->_levelsInfo->levels;
    ASSERT_GE(levels.size(), 3u);
    auto& player = *assets.playerInfo;
    player.SetLevel(2, false);
    // The xp lies 10 past the threshold in levels[1]. If that were 50, the player would have 60,
    // and 60 is what the bar's label must show at the end.
    player.SetXp(levels[1].requiredXp + 10, false);
    player.SetCurrency("GO", player.UiCurrency("GO") + 100, false);
    int completions = 0;
    // The chain has to stay in scope until the last Pump, because a destroyed chain starts no
    // further steps and never completes.
    Nimbrel::Common::ChainedCalls chain([&] { ++completions; });
    Nimbrel::PlayFab::LevelUpRewardResult reward{2, std::nullopt, Nimbrel::PlayFab::VirtualCurrency{"GO", 0},
                                                 100};
    home->AnimateXpAndLevelRewards(chain, reward);
    // The displayed xp and level have caught up as soon as the call returns, before any frame has
    // run; what follows is animation only.
    EXPECT_FALSE(player.NeedUpdateUiXp());
    EXPECT_FALSE(player.NeedUpdateUiLevel());

    auto& panel = home->_levelUpView->gameObject();
    ASSERT_TRUE(Pump([&] { return panel.activeSelf(); })) << "the panel shows once the old bar is full";
    Frames(90);
    EXPECT_EQ(completions, 0) << "the chain waits for the player";
    auto* ok = runtime->Find("OkButton");
    ASSERT_TRUE(ok);
    TapOn(*ok);
    EXPECT_FALSE(panel.activeSelf());
    ASSERT_TRUE(Pump([&] { return completions == 1; })) << "the gold counts, then the bar fills on";
    EXPECT_EQ(home->_levelBar->_xpLabel->text, std::to_string(levels[1].requiredXp + 10));
}

TEST_F(ArenaRun, LeavingHomeStopsOnlyTheTweensItStarted) {
    StartHome(nullptr, WithoutTutorial());
    // A tween of an object that outlives the home screen, started by someone else.
    auto& keeper = *runtime->FindWithTag(RewardsHandler::Tag);
    bool finished = false;
    // The target ties the call to the keeper, which is how IsTweening finds it below. The delay
    // must outlast the trip in GoHome, or the tween would end by itself before it is checked.
    runtime->tweens()
        .DelayedCall(
            3, [&] { finished = true; }, true)
        .SetTarget(&keeper);
    GoHome(WithoutTutorial()); // the old home screen goes
    EXPECT_TRUE(runtime->tweens().IsTweening(&keeper));
    // Being listed is not enough: the callback must also still run.
    EXPECT_TRUE(Pump([&] { return finished; }));
}

TEST_F(ArenaRun, TheChestTutorialsHandLeadsANewPlayerThroughTheChestPopupsIntoCrafting) {
    StartHome();
    auto* home = Home();
    ASSERT_TRUE(home);
    // Kept for the end of the test, when this chest must be missing from both the rack and the
    // server's inventory.
    const std::string chest = FirstChestId();
    ASSERT_FALSE(chest.empty()) << "a new player holds the tutorial's chest";
    ASSERT_TRUE(Pump([&] { return home->dialog() && home->hand(); }));
    auto& input = Engine::EventSystem::Current();
    // The dialogue closes by taps on its area; then the hand points at the chest and blocks the rest.
    ASSERT_TRUE(Pump([&] {
        // One tap may not be enough, so every poll taps the area while it is active, until the
        // hand appears.
        if (auto* area = runtime->Find("ClickArea"); area && area->activeInHierarchy())
            TapOn(*area);
        return home->hand()->gameObject().activeInHierarchy();
    }));
    EXPECT_TRUE(home->hand()->blockClick());

    // Each tap lands where the hand points, through its blocker, onto the real screens' buttons.
    Frames(20);
    EXPECT_TRUE(HandTouchesAt(Nimbrel::Content::kTutorialFirstChest));
    input.Tap(Nimbrel::Content::kTutorialFirstChest);
    // The home screen's hand goes through ids 0, 1 and 2: the chest, the popup's open button and
    // the hangar button.
    ASSERT_TRUE(Pump([&] { return Details() && home->hand()->currentId() == 1; })) << Message();
    Frames(20);
    EXPECT_TRUE(HandTouchesAt(Nimbrel::Content::kTutorialChestOpenButton));
    input.Tap(Nimbrel::Content::kTutorialChestOpenButton);
    ASSERT_TRUE(Pump([&] { return Unlock() && Unlock()->context; })) << Message();
    EXPECT_TRUE(Unlock()->context->isTutorial);
    auto* collect = Unlock()->_buttonCollect;
    // This hand belongs to the unlock popup, not to the home screen, so it is waited for
    // separately.
    ASSERT_TRUE(Pump([&] { return collect->activeInHierarchy() && Unlock()->hand(); }));
    Frames(15);
    EXPECT_TRUE(HandTouchesAt(Engine::RectTransform::Ensure(*collect).screenRect().center()));
    TapOn(*collect);
    ASSERT_TRUE(Pump([&] { return !Unlock() && !Details(); }));

    // Crafting is next; the chest is gone on the server and the opening recorded there.
    ASSERT_TRUE(Pump([&] {
        // The descriptor is checked for null before its first id is read, as the poll can run
        // before the next dialogue is there.
        return home->dialog()->messageDescriptor() &&
               home->dialog()->messageDescriptor()->descriptors.at(0).id ==
                   "tutorial_dialog_craft_draw_result";
    }));
    // Closing it, the hand points at the menu bar's hangar button.
    ASSERT_TRUE(Pump([&] {
        if (auto* area = runtime->Find("ClickArea"); area && area->activeInHierarchy())
            TapOn(*area);
        return home->hand()->gameObject().activeInHierarchy() && home->hand()->currentId() == 2;
    }));
    Frames(20);
    const auto hits = input.RaycastAll(Nimbrel::Content::kTutorialHangarButton);
    EXPECT_TRUE(std::any_of(hits.begin(), hits.end(), [](const auto& hit) {
        // The ray may hit a child of the button, so the walk goes up through the parents until the
        // button's name turns up.
        for (auto* at = hit.gameObject; at; at = at->parent())
            if (at->name() == "HangarButton")
                return true;
        return false;
    }));
    EXPECT_TRUE(HandTouchesAt(Nimbrel::Content::kTutorialHangarButton));
    EXPECT_EQ(Slot(chest), nullptr);
    for (const auto& item : ServerInventory().Inventory)
        EXPECT_NE(item.ItemInstanceId, chest);
    // The list is read after a new launch, so the entry comes from the recorded progress and not
    // from this session's memory.
    RestartGame();
    const auto& done = *assets.playerInfo->tutorialsCompleted;
    EXPECT_NE(std::find(done.begin(), done.end(), "TutorialOpenChest"), done.end());
}
