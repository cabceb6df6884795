#include "tests/home/ChestRun.h"

#include "app/ChestStrategy.h"
#include "app/MessageBoxStrategy.h"
#include "app/MissionStrategy.h"
#include "app/PlayDriver.h"
#include "app/ScreenReader.h"
#include "app/SessionPlan.h"
#include "backend/PlayFabChest.h"
#include "content/root/RootScene.h"
#include "content/templates/home/ArenaScene.h"
#include "engine/Button.h"
#include "engine/Scene.h"
#include "home/arena/Arena.h"
#include "home/chests/ChestContainer.h"
#include "peers/backend/Service.h"
#include "shell/common/FullscreenVFXType.h"
#include "shell/scenes/ArenaContext.h"
#include "shell/scenes/SceneControl.h"
#include "shell/services/RaveloEvents.h"

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

using namespace std::chrono_literals;
using Nimbrel::App::Errand;
using Nimbrel::Content::BuildIndexOf;
using Nimbrel::SceneManagement::SceneName;
using Talvex::RewardedVideo::RaveloEvents;
using Talvex::SceneManagement::SceneControl;

namespace {

constexpr const char* kTrigger = "cut_keytimer_rewarded_video";

// The driver's chest errand on the shipped home screen (the slot build's, whose tutorial ends at the
// chest) against the real backend, its session plan at the errand.
class ChestDriver : public ChestRun {
protected:
    // tutorial: the home screen's chest tutorial on, in the home screen of the fixture's hangar build
    // (the workshop's goes on to crafting once the chest is collected).
    // beforeHome: runs once the game is up, before the home screen loads.
    void Launch(bool tutorial = false, const std::function<void()>& beforeHome = nullptr) {
        const bool craftTutorial = hangar == Nimbrel::Content::HangarChoice::Workshop;
        StartGame([&] {
            runtime->RegisterScene(
                {BuildIndexOf(SceneName::ARENA), "ARENA", [craftTutorial](Engine::Scene& scene) {
                     Nimbrel::Content::BuildArenaSceneForHangar(scene, craftTutorial);
                 }});
        });
        if (beforeHome)
            beforeHome();
        // As the game comes home, through the transitions that end in the reveal; the tutorial, which
        // opens the first chest by its own hand, is the missions' driver's.
        auto context = std::make_shared<Nimbrel::Scene::ArenaContext>();
        context->enableTutorial = tutorial;
        ASSERT_TRUE(SceneControl::Instance()->LoadMainScene(
            SceneName::ARENA, context, FullscreenVFXType::CLOUD_IN, FullscreenVFXType::CLOUD_OUT, true));
        ASSERT_TRUE(Pump([&] {
            auto* home = runtime->FindFirstObjectOfType<Nimbrel::Scene::Arena>();
            return home && home->isShown();
        }));
        plan.ArrivedHome(true);
        plan.Done(Errand::Equip);
        ASSERT_EQ(plan.Current(), Errand::OpenChest);
        // In the game's order: the tutorial hand of a first opening is the mission strategy's to tap.
        driver.AddStrategy(std::make_unique<Nimbrel::App::MessageBoxStrategy>());
        driver.AddStrategy(std::make_unique<Nimbrel::App::MissionStrategy>(nullptr));
        driver.AddStrategy(std::make_unique<Nimbrel::App::ChestStrategy>(plan));
    }
    // A launch of its own opens the first chest, by the tutorial's form or with a key.
    void OpenTheFirstChestBeforehand(bool tutorial) {
        StartService();
        StartGame();
        bool opened = false;
        runtime->FindWithTag("PlayFab")
            ->GetComponent<Nimbrel::PlayFab::PlayFabChest>()
            ->UnlockChestUsingMultiplier(
                FirstChestId(), [&](const auto&) { opened = true; },
                [&](Nimbrel::PlayFab::NimbrelPlayFabErrorCode) { ADD_FAILURE(); },
                [&](const std::string& m) { ADD_FAILURE() << m; }, tutorial);
        ASSERT_TRUE(Pump([&] { return opened; }));
        StopGame();
    }
    // Frames with the driver playing, until done or the limit.
    bool Drive(const std::function<bool()>& done, std::chrono::milliseconds limit = 30s) {
        return Pump(
            [&] {
                driver.Frame(runtime->time().unscaledTime);
                return done();
            },
            limit);
    }
    bool Tapped(const std::string& what) const {
        return std::any_of(inputs.begin(), inputs.end(),
                           [&](const std::string& i) { return i.starts_with("tap " + what); });
    }
    bool Held(const std::string& instanceId) {
        const auto inventory = ServerInventory().Inventory;
        return std::any_of(inventory.begin(), inventory.end(),
                           [&](const auto& item) { return item.ItemInstanceId == instanceId; });
    }
    void Post(const char* type, const std::string& attributes) {
        library->PostAdEvent(type, attributes);
        ASSERT_TRUE(library->WaitUntilIdle());
    }

    std::vector<std::string> inputs;
    std::vector<std::string> milestones;
    Nimbrel::App::SessionPlan plan{0, [this](const std::string& name) { milestones.push_back(name); }};
    Nimbrel::App::PlayDriver driver{[this](const std::string& what) { inputs.push_back(what); }};
};

} // namespace

TEST_F(ChestDriver, OpensAChestOfTheRackCollectsItAndEndsTheErrandBackHome) {
    StartService();
    Launch();
    const std::string chest = FirstChestId();
    ASSERT_FALSE(chest.empty()) << "a new player holds the tutorial's chest";
    ASSERT_TRUE(Drive([&] { return plan.ended(); })) << testing::PrintToString(inputs);
    EXPECT_TRUE(Tapped("rack \"chest\""));
    EXPECT_TRUE(Tapped("chest details \"open\""));
    EXPECT_TRUE(Tapped("mission hand")) << "a first opening is collected where the tutorial's hand points";
    EXPECT_EQ(milestones.back(), "session_end");
    EXPECT_NE(std::find(milestones.begin(), milestones.end(), "chest_opened"), milestones.end());
    EXPECT_FALSE(Held(chest)) << "opened on the server";
    EXPECT_EQ(Details(), nullptr);
    EXPECT_EQ(Unlock(), nullptr);
}

// A new player's first chest, opened and collected where the home screen's tutorial hand points, in
// both builds (the workshop's registers its hangar's tutorial canvases too).
class ChestTutorialDriver : public ChestDriver,
                            public testing::WithParamInterface<Nimbrel::Content::HangarChoice> {};

TEST_P(ChestTutorialDriver, TheTutorialsHandOpensAndCollectsTheFirstChest) {
    hangar = GetParam();
    StartService();
    Launch(true);
    const std::string chest = FirstChestId();
    ASSERT_FALSE(chest.empty());
    // Play stays shut while the tutorial leads: the driver, or a player, tapping it between the
    // tutorial's steps would leave the chest behind half opened.
    auto* home = runtime->FindFirstObjectOfType<Nimbrel::Scene::Arena>();
    ASSERT_NE(home, nullptr);
    EXPECT_FALSE(home->_battleButton->interactable);
    bool opened = false;
    // Until the opening shows, a tap on play would leave the tutorial half done.
    bool playShown = false;
    auto playIsShown = [] {
        const auto buttons = Nimbrel::App::ScreenReader::Buttons();
        return std::any_of(buttons.begin(), buttons.end(), [](const auto& button) {
            return button.object && button.object->name() == "PlayButton";
        });
    };
    ASSERT_TRUE(Drive([&] {
        opened = opened || Unlock() != nullptr;
        playShown = playShown || (!opened && playIsShown());
        return opened && Unlock() == nullptr;
    })) << testing::PrintToString(inputs);
    EXPECT_FALSE(playShown) << "play was open to a tap before the tutorial's chest opened";
    EXPECT_TRUE(home->_battleButton->interactable) << "play opens again once the chest is collected";
    EXPECT_FALSE(Held(chest));
    // Every tap the hand's: the chest, its open button, the collect.
    EXPECT_TRUE(Tapped("mission hand"));
    EXPECT_FALSE(Tapped("rack \"chest\""));
    EXPECT_FALSE(Tapped("chest details \"open\""));
    EXPECT_FALSE(Tapped("chest \"collect\""));
}

// On a slow network the rack's first key answer comes after the tutorial's dialogue: the rack takes
// no tap before it, so the hand waits for it instead of leading to a tap that opens nothing.
TEST_F(ChestDriver, TheTutorialsHandWaitsForTheRacksFirstKeyAnswer) {
    StartService();
    Launch(true, [&] {
        service->SetFault("ExecuteCloudScript", {NimbrelBackend::FaultKind::Delay, 2500ms, 1});
    });
    auto* home = runtime->FindFirstObjectOfType<Nimbrel::Scene::Arena>();
    ASSERT_NE(home, nullptr);
    ASSERT_FALSE(home->_chestContainer->hasKeyInformation()) << "the key answer is still on its way";
    const std::string chest = FirstChestId();
    bool tappedEarly = false;
    ASSERT_TRUE(Drive([&] {
        tappedEarly = tappedEarly || (!home->_chestContainer->hasKeyInformation() && Tapped("mission hand"));
        return Unlock() != nullptr;
    })) << testing::PrintToString(inputs);
    EXPECT_FALSE(tappedEarly) << "the hand pointed at a rack that takes no tap";
    ASSERT_TRUE(Drive([&] { return Unlock() == nullptr; })) << testing::PrintToString(inputs);
    EXPECT_FALSE(Held(chest));
}

// A player whose chests were all opened before the tutorial came has none for it to open: the step
// ends and play opens, instead of a tutorial that waits for ever.
TEST_F(ChestDriver, WithNoChestOnTheRackTheChestTutorialStepEndsAndPlayOpens) {
    // Opened with a key, as the rack opens it: the tutorial is not done.
    OpenTheFirstChestBeforehand(false);
    Launch(true);
    ASSERT_TRUE(FirstChestId().empty());
    auto* home = runtime->FindFirstObjectOfType<Nimbrel::Scene::Arena>();
    ASSERT_NE(home, nullptr);
    EXPECT_TRUE(Drive([&] { return home->_battleButton->interactable; })) << testing::PrintToString(inputs);
    EXPECT_FALSE(Tapped("mission hand"));
}

INSTANTIATE_TEST_SUITE_P(BothBuilds, ChestTutorialDriver,
                         testing::Values(Nimbrel::Content::HangarChoice::Slot,
                                         Nimbrel::Content::HangarChoice::Workshop));

TEST_F(ChestDriver, WithoutAKeyItWatchesTheKeyTimersVideoThenOpensTheChest) {
    StartService();
    StartGame();
    RunScript("TutorialCompleteStage", R"(["TutorialOpenChest"])");
    // Half an hour from the next key: one video's hour brings it.
    RunScript("TestSetKeys", R"({"keys":0,"agoMs":9000000})");
    StopGame();
    Launch();
    const std::string chest = FirstChestId();
    Post(RaveloEvents::ON_CHECK_REWARDED_VIDEO_AVAILABILITY, "{\"isAdReady\":true}");
    ASSERT_TRUE(Drive([&] { return Tapped("key timer offer \"watch\""); })) << testing::PrintToString(inputs);
    EXPECT_FALSE(Tapped("chest details \"open\"")) << "no key to open with";
    // The library shows the video to its end.
    Post(RaveloEvents::WILL_PRESENT_AD,
         std::string("{\"adFormat\":\"rewarded\",\"triggerName\":\"") + kTrigger + "\",\"isAdReady\":true}");
    Post(RaveloEvents::ON_AD_PRESENTATION_FINISHED,
         std::string("{\"adFormat\":\"rewarded\",\"triggerName\":\"") + kTrigger +
             "\",\"adPlacement\":\"arena\",\"presentationSuccess\":true,\"shouldReward\":true}");
    ASSERT_TRUE(Drive([&] { return plan.ended(); })) << testing::PrintToString(inputs);
    EXPECT_TRUE(Tapped("chest \"collect\""));
    EXPECT_FALSE(Held(chest));
}

TEST_F(ChestDriver, WithNoChestOnTheRackItPlaysAMatchToWinOne) {
    // The tutorial's chest opened already, as the home screen's tutorial does.
    OpenTheFirstChestBeforehand(true);
    Launch();
    ASSERT_TRUE(FirstChestId().empty());
    ASSERT_TRUE(Drive([&] { return Tapped("arena \"play\" for a chest"); }))
        << testing::PrintToString(inputs);
    EXPECT_TRUE(Drive([&] {
        auto& info = SceneControl::Instance()->currentMainInfo();
        return info && info->name == SceneName::FLEET;
    }));
    EXPECT_EQ(plan.Current(), Errand::OpenChest) << "the errand waits for a chest";
}
