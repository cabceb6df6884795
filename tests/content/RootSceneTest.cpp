/*
 * Starts the game on a manual clock, then checks what the root scene brings up and which scenes
 * open from it. The fixture's constructor opens the root without advancing frames itself, so a
 * test can look at the state right after opening and must run the runtime to see anything later.
 * Tests of single screens first run until the stub intro is current and then ask the SceneControl
 * for a popup or another main scene. The scene table's own tests need no root scene and build
 * their runtimes or tables directly, while a derived fixture repeats the start with the other
 * hangar.
 */
#include "content/root/RootScene.h"
#include "backend/StatsItem.h"
#include "battle/effects/Shake.h"
#include "battle/effects/ShakeManager.h"
#include "battle/fleet/FleetContext.h"
#include "content/core/ContentFolder.h"
#include "content/templates/backend/PlayFabTemplate.h"
#include "content/templates/backend/StatsItemTemplate.h"
#include "engine/AudioMixer.h"
#include "engine/AudioSource.h"
#include "engine/Button.h"
#include "engine/Camera.h"
#include "engine/EventSystem.h"
#include "engine/LocalizedText.h"
#include "engine/Log.h"
#include "engine/RectTransform.h"
#include "engine/Runtime.h"
#include "hangar/slot/Hangar.h"
#include "hangar/slot/HangarDetails.h"
#include "hangar/workshop/Crafting.h"
#include "hangar/workshop/HangarDeckBuilding.h"
#include "hangar/workshop/HangarHome.h"
#include "home/chests/ChestDetails.h"
#include "home/ratebox/RateBox.h"
#include "platform/PushService.h"
#include "platform/SocialSdk.h"
#include "platform/VelmoraLibrary.h"
#include "platform/backend/BackendSettings.h"
#include "shell/analytics/AnalyticsHub.h"
#include "shell/analytics/DispatchQueueExecutor.h"
#include "shell/analytics/PluginInitializer.h"
#include "shell/analytics/Triggers.h"
#include "shell/analytics/VelmoraInternalEvent.h"
#include "shell/audio/AudioMixerInitializer.h"
#include "shell/common/CameraState.h"
#include "shell/common/VFXFullscreenController.h"
#include "shell/scenes/ArenaContext.h"
#include "shell/scenes/NimbrelBootstrap.h"
#include "shell/scenes/SceneBase.h"
#include "shell/scenes/SceneControl.h"
#include "shell/services/AdAudioGuard.h"
#include "shell/services/PushServiceInitializer.h"
#include "shell/tutorial/Dialog.h"
#include "shell/ui/FeedbackView.h"
#include "shell/ui/LoadingViewHandler.h"
#include "shell/ui/MenuBar.h"
#include "shell/ui/Settings.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace {

using Nimbrel::Content::BuildIndexOf;
using Nimbrel::SceneManagement::SceneName;
using Talvex::SceneManagement::SceneContext;
using Talvex::SceneManagement::SceneControl;
using Talvex::SceneManagement::SceneType;

// What the intro stand-in saw.
struct IntroTrace {
    // Whether an object tagged Feedback was there when the intro woke, which shows that the root's
    // services come before the first screen.
    bool messageBoxAtWake = false;
    std::shared_ptr<SceneContext> context;
    // Kept apart from the pointer, since a delivered null context would otherwise look like none
    // at all.
    bool contextDelivered = false;
    bool loaded = false;
    bool transitionFinished = false;
};

class StubIntro : public Talvex::SceneManagement::SceneBase<SceneContext> {
public:
    // Assigned by the scene builder after AddComponent returns. Every override writes through it
    // unchecked, so it has to be set before the object wakes.
    IntroTrace* trace = nullptr;

protected:
    void Awake() override { trace->messageBoxAtWake = Engine::Runtime::Current().FindWithTag("Feedback"); }

public:
    void OnSceneContext(std::shared_ptr<SceneContext> given) override {
        trace->context = std::move(given);
        trace->contextDelivered = true;
    }
    void OnSceneLoaded() override { trace->loaded = true; }
    void OnSceneTransitionOutFinish() override { trace->transitionFinished = true; }
};

// The game as the app starts it: stand-ins for the phone's services, the shell's terms, the game's scenes
// with a stub intro, and the root scene opened.
class RootSceneTest : public ::testing::Test {
protected:
    // The hangar choice is a constructor argument because scene registration and the opening of
    // the root both happen in this body, before a derived fixture's own constructor body could
    // run.
    explicit RootSceneTest(Nimbrel::Content::HangarChoice hangar = Nimbrel::Content::HangarChoice::Slot) {
        Platform::VelmoraLibrary::Install(library);
        Platform::SocialSdk::Install(social);
        Platform::PushService::Install(push);
        Talvex::Analytics::AnalyticsHub::useSocialSDK = false;
        runtime = std::make_unique<Engine::Runtime>(std::make_unique<Engine::ManualClock>(1.0 / 30));
        EXPECT_TRUE(Nimbrel::Content::LoadLocalizationTables(*runtime).ok());
        Nimbrel::Content::RegisterPlayerDataAssets(*runtime, Nimbrel::Content::MakePlayerDataAssets(), {});
        Nimbrel::Content::RegisterGameScenes(
            *runtime,
            {[this](Engine::Scene& scene) {
                 scene.CreateObject("Intro").AddComponent<StubIntro>().trace = &intro;
             },
             introContext},
            hangar);
        runtime->OpenRootScene(Nimbrel::Content::kRootSceneBuildIndex);
    }
    // Clears the static localization pointer while the runtime still exists, as the members are
    // destroyed after this body.
    ~RootSceneTest() override { Engine::LocalizedText::SetLocalization(nullptr); }

    Engine::Runtime& rt() { return *runtime; }
    SceneControl& control() {
        auto* c = SceneControl::Instance();
        EXPECT_NE(c, nullptr);
        return *c;
    }
    // Null means either that no object has the tag or that the tagged object lacks a T, so callers
    // test one pointer for both.
    template <class T> T* OnTag(const char* tag) {
        auto* object = rt().FindWithTag(tag);
        return object ? object->GetComponent<T>() : nullptr;
    }
    // Frames until the intro is the current main scene, watching that no transition ever shows.
    bool RunUntilIntroShown(int& effectsSeen) {
        auto* layer = OnTag<VFXFullscreenController>(VFXFullscreenController::Tag);
        return rt().RunUntil(
            [&] {
                // Adds up the children at each poll, so one effect visible for three polls counts
                // 3. Just zero or non-zero carries meaning, and the caller has to start the count
                // at 0.
                effectsSeen += static_cast<int>(layer->_VFXContainer->children().size());
                auto& current = control().currentMainInfo();
                return current && current->name == SceneName::INTRO;
            },
            60);
    }

    Engine::CapturedLog log;
    std::shared_ptr<Platform::VelmoraLibrary> library = std::make_shared<Platform::VelmoraLibrary>();
    std::shared_ptr<Platform::SocialSdk> social = std::make_shared<Platform::SocialSdk>();
    std::shared_ptr<Platform::PushService> push = std::make_shared<Platform::PushService>();
    std::shared_ptr<SceneContext> introContext = std::make_shared<SceneContext>();
    IntroTrace intro;
    // Last member, first destroyed: the intro stub points at `intro` above, which has to outlive
    // it.
    std::unique_ptr<Engine::Runtime> runtime;
};

// Everything up to the RunFrames call is read right after the root opens, so the services are
// found as the scene places them.
TEST_F(RootSceneTest, EveryServiceIsFoundByItsTagOrTypeOnceTheRootOpens) {
    EXPECT_NE(OnTag<Nimbrel::Feedback::FeedbackView>("Feedback"), nullptr);
    EXPECT_NE(OnTag<Nimbrel::Common::LoadingViewHandler>("Loading"), nullptr);
    auto* music = OnTag<Engine::AudioSource>("BGM");
    ASSERT_NE(music, nullptr);
    EXPECT_FALSE(music->isPlaying()) << "each screen brings its own music";
    ASSERT_NE(music->outputAudioMixerGroup, nullptr);
    EXPECT_EQ(music->outputAudioMixerGroup->name(), "BGM");
    ASSERT_NE(Engine::Camera::main(), nullptr);
    EXPECT_EQ(Engine::Camera::main(), OnTag<Engine::Camera>("MainCamera"));
    EXPECT_NE(OnTag<CameraState>("MainCamera"), nullptr);
    auto* layer = OnTag<VFXFullscreenController>(VFXFullscreenController::Tag);
    ASSERT_NE(layer, nullptr);
    // The scene control must hold this very layer, since RunUntilIntroShown counts effects in the
    // one it finds by tag.
    EXPECT_EQ(control()._transitionControl, layer);

    EXPECT_NE(rt().FindFirstObjectOfType<Nimbrel::NimbrelBootstrap>(), nullptr);
    EXPECT_NE(rt().FindFirstObjectOfType<Nimbrel::Velmora::Triggers>(), nullptr);
    EXPECT_NE(rt().FindFirstObjectOfType<PluginInitializer>(), nullptr);
    auto* pushStart = rt().FindFirstObjectOfType<PushServiceInitializer>();
    ASSERT_NE(pushStart, nullptr);
    EXPECT_EQ(pushStart->appId, Nimbrel::Content::kPushAppId);
    EXPECT_NE(rt().FindFirstObjectOfType<AudioMixerInitializer>(), nullptr);
    EXPECT_NE(rt().FindFirstObjectOfType<Talvex::RewardedVideo::AdAudioGuard>(), nullptr);

    // What the bootstrap and the initializers did on the first frame.
    rt().RunFrames(2);
    EXPECT_EQ(rt().time().targetFrameRate, 30);
    // The fallback of -1 differs from the expected 1, so a setting that was not written fails. The
    // same holds for 0 against 1 in the line below.
    EXPECT_EQ(rt().settings().GetInt("allow_arena_notifications", -1), 1);
    EXPECT_EQ(rt().settings().GetInt("player_return_count", 0), 1);
    EXPECT_TRUE(social->IsInitialized());
    EXPECT_TRUE(push->started());
}

TEST_F(RootSceneTest, TheMainCameraShakesThroughTheShakeManager) {
    rt().RunFrames(1); // the camera's shake registers when it starts
    auto* shake = OnTag<Nimbrel::Shake>("MainCamera");
    ASSERT_NE(shake, nullptr);
    auto* manager = Nimbrel::ShakeManager::Instance();
    ASSERT_NE(manager, nullptr);
    EXPECT_EQ(shake->shakeManager(), manager);

    Engine::GameObject& camera = shake->gameObject();
    // Copied by value, as the camera's position changes while it shakes.
    const Engine::Vector3 rest = camera.position();
    manager->DeathCameraShake();
    rt().RunFrames(2);
    EXPECT_FALSE(camera.position() == rest);
    // Depth must stay put: the shake is expected in x and y alone.
    EXPECT_EQ(camera.position().z, rest.z);
    // The end of the shake is awaited because the position must then equal the start exactly; a
    // shake that left a remainder would fail.
    ASSERT_TRUE(rt().RunUntil([&] { return !manager->shaking(); }, 60));
    EXPECT_EQ(camera.position(), rest);
}

TEST_F(RootSceneTest, TheFirstAnalyticsEventStartsTheBridgeWhoseHelperRunsTheQueue) {
    // The test has run no frame yet, so the first trigger is sent while the root opens.
    auto triggers = library->triggers();
    ASSERT_FALSE(triggers.empty());
    EXPECT_EQ(triggers[0].Name, "app_initialize");
    ASSERT_TRUE(triggers[0].Data.has_value());
    EXPECT_EQ(triggers[0].Data->at(0).first, "analyticsbroker");
    // Index 5 fixes the sixth entry of the event's data, so a field added ahead of it changes this
    // check.
    EXPECT_EQ(triggers[0].Data->at(0).second.at(5),
              (std::pair<std::string, std::string>{"type", "velmora_start"}));

    // Two executors are in play: one placed in the root, and the one on the bridge's helper, which
    // must already be the instance here. The Tick below lets the removal of the placed one take
    // effect.
    auto* executor = Talvex::Velmora::Internal::DispatchQueueExecutor::Instance();
    ASSERT_NE(executor, nullptr);
    EXPECT_EQ(executor->gameObject().name(), "Velmora Helper");
    rt().Tick();
    EXPECT_EQ(rt().Find("DispatchQueueExecutor"), nullptr) << "the placed executor gave way to the bridge's";

    // At 1/30 a step, 0.2 is about six frames for the queue to be worked through.
    rt().RunFor(0.2);
    auto posted = library->postedEvents();
    EXPECT_TRUE(std::any_of(posted.begin(), posted.end(), [](const auto& e) {
        return e.Type == Talvex::Velmora::VelmoraInternalEvent::HostAppReady;
    }));
}

TEST_F(RootSceneTest, TheIntroIsTheInitialMainSceneWithoutTransitions) {
    std::vector<std::string> transitions;
    // Connected before the test runs a frame, so that a transition during the initial load would
    // be recorded too.
    auto outStarted = control().onTransitionOutStarted.Connect([&] { transitions.push_back("covering"); });
    auto inStarted = control().onTransitionInStarted.Connect([&] { transitions.push_back("revealing"); });
    int effectsSeen = 0;
    ASSERT_TRUE(RunUntilIntroShown(effectsSeen));

    EXPECT_TRUE(intro.messageBoxAtWake);
    EXPECT_TRUE(intro.contextDelivered);
    // Compares pointers: the intro must get the very object given to RegisterGameScenes, not an
    // equal copy.
    EXPECT_EQ(intro.context, introContext) << "the table's default context";
    EXPECT_TRUE(intro.loaded);
    EXPECT_TRUE(control().IsRegistered(SceneName::INTRO));
    auto* scene = rt().GetSceneByBuildIndex(BuildIndexOf(SceneName::INTRO));
    ASSERT_NE(scene, nullptr);
    EXPECT_EQ(scene->name(), "INTRO");

    // A late transition could start after INTRO is already current, so a few more frames pass
    // before the signals are judged.
    rt().RunFrames(5);
    EXPECT_TRUE(transitions.empty());
    EXPECT_EQ(effectsSeen, 0);
    EXPECT_FALSE(intro.transitionFinished) << "a change without a revealing transition does not report one";
}

TEST_F(RootSceneTest, ScreensThatExistOpenAtTheirBuildIndex) {
    int effectsSeen = 0;
    ASSERT_TRUE(RunUntilIntroShown(effectsSeen));
    struct Popup {
        SceneName name;
        bool (*holdsItsScreen)(Engine::GameObject&);
    };
    const Popup popups[] = {
        {SceneName::SETTINGS,
         [](Engine::GameObject& o) { return o.GetComponent<Nimbrel::Scene::Settings>() != nullptr; }},
        {SceneName::RATE_BOX,
         [](Engine::GameObject& o) { return o.GetComponent<Nimbrel::Scene::RateBox>() != nullptr; }},
        {SceneName::CHEST_DETAILS,
         [](Engine::GameObject& o) { return o.GetComponent<Nimbrel::Scene::ChestDetails>() != nullptr; }},
    };
    for (const Popup& popup : popups) {
        SCOPED_TRACE(Nimbrel::SceneManagement::SceneNameText(popup.name));
        bool opened = false;
        control().LoadPopupScene(popup.name, nullptr, [&] { opened = true; });
        // Waits for the completion callback before reading the scene, since a popup need not be
        // loaded when the request returns.
        ASSERT_TRUE(rt().RunUntil([&] { return opened; }, 10));
        auto* scene = rt().GetSceneByBuildIndex(BuildIndexOf(popup.name));
        ASSERT_NE(scene, nullptr);
        // Looks at the first root object alone, so a popup's template must keep its screen
        // component there.
        EXPECT_TRUE(popup.holdsItsScreen(*scene->rootObjects().front()));
        control().UnloadPopupScene(popup.name);
        rt().RunFrames(5);
    }
    EXPECT_FALSE(log.Contains("required reference")) << "every popup's template binds its references";
    // The rewarded-video popup opens and closes itself.
    bool offered = false;
    control().LoadPopupScene(SceneName::REWARDED_VIDEO, nullptr, [&] { offered = true; });
    ASSERT_TRUE(rt().RunUntil([&] { return offered; }, 10));
    ASSERT_TRUE(rt().RunUntil(
        [&] {
            auto* scene = rt().GetSceneByBuildIndex(BuildIndexOf(SceneName::REWARDED_VIDEO));
            // Accepts both outcomes of the close: the scene is no longer listed, or it is listed
            // but not loaded.
            return !scene || !scene->isLoaded();
        },
        10));
    // The root, the intro, the menu bar, settings, the push-permission prompt, the match screens
    // (the fleet lobby, the battle, the versus intro and the mission screen), the chest opening
    // popup, the home screen, the change-name popup, the rate box, the results, the slot hangar's
    // overview and editor, the workshop's crafting popup, the craft-result popup, the drop-table
    // popup, the store and its purchase confirmation, the ranking, the news, the mission list, the
    // chest details popup and the rewarded-video popup.
    EXPECT_EQ(rt().sceneCountInBuildSettings(), 26);
}

// Sends taps to screen positions instead of clicking the button object, so a widget lying over the
// close button would be hit in its place and the popup would stay.
TEST_F(RootSceneTest, APlayersTapReachesThePopupsOverTheHomeScreen) {
    int effectsSeen = 0;
    ASSERT_TRUE(RunUntilIntroShown(effectsSeen));
    struct Case {
        SceneName popup;
        const char* button; // closes the popup when a tap reaches it
    };
    const Case cases[] = {{SceneName::CHANGE_NAME, "CloseButton"}, {SceneName::SETTINGS, "CloseButton"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(Nimbrel::SceneManagement::SceneNameText(c.popup));
        bool opened = false;
        control().LoadPopupScene(c.popup, nullptr, [&] { opened = true; });
        ASSERT_TRUE(rt().RunUntil([&] { return opened; }, 10));
        rt().RunFor(1); // a panel that slides in is in place
        auto* scene = rt().GetSceneByBuildIndex(BuildIndexOf(c.popup));
        ASSERT_NE(scene, nullptr);
        Engine::GameObject* button = nullptr;
        for (auto* root : scene->rootObjects())
            for (auto* b : root->GetComponentsInChildren<Engine::Button>())
                if (b->gameObject().name() == c.button)
                    button = &b->gameObject();
        ASSERT_NE(button, nullptr);
        auto* hit =
            Engine::EventSystem::Current().Tap(Engine::RectTransform::Of(*button)->screenRect().center());
        ASSERT_NE(hit, nullptr) << "the tap reached no widget";
        // A non-null hit shows that something took the tap, not that it was the button; the
        // disappearance of the scene settles that.
        ASSERT_TRUE(rt().RunUntil([&] { return !rt().GetSceneByBuildIndex(BuildIndexOf(c.popup)); }, 10))
            << "the tap closed the popup";
    }
}

TEST_F(RootSceneTest, ThePartPopupsFindTheirStatisticsRow) {
    auto* row = rt().Instantiate(Nimbrel::Content::StatsItemTemplate);
    ASSERT_NE(row, nullptr);
    auto* item = row->GetComponent<Nimbrel::Crafting::StatsItem>();
    ASSERT_NE(item, nullptr);
    // One frame gives the row's components their start, so that a missing reference would be in
    // the log before it is read.
    rt().RunFrames(1);
    EXPECT_FALSE(log.Contains("required reference")) << "every widget of the row is bound";
}

// Runs the builder check twice for each hangar choice, once on a complete table and once with a
// gap. No root is opened, so an intro builder that does nothing and a null context are enough for
// the complete case.
TEST(GameScenesTable, EverySceneOfTheShippedTablesHasItsBuilderAndAMissingOneIsNamed) {
    for (auto hangar : {Nimbrel::Content::HangarChoice::Slot, Nimbrel::Content::HangarChoice::Workshop}) {
        SCOPED_TRACE(hangar == Nimbrel::Content::HangarChoice::Slot ? "slot hangar" : "workshop hangar");
        Engine::Runtime runtime(std::make_unique<Engine::ManualClock>(1.0 / 30));
        Nimbrel::Content::RegisterPlayerDataAssets(runtime, Nimbrel::Content::MakePlayerDataAssets(), {});
        Nimbrel::Content::RegisterGameScenes(runtime, {[](Engine::Scene&) {}, nullptr}, hangar);
        auto complete = Nimbrel::Content::CheckSceneBuilders(runtime);
        // GoogleTest evaluates the streamed text just on failure, so error() is not called on a
        // good result.
        EXPECT_TRUE(complete.ok()) << complete.error().Message;

        // The same table, with the intro's builder left out.
        Engine::Runtime missing(std::make_unique<Engine::ManualClock>(1.0 / 30));
        Nimbrel::Content::RegisterPlayerDataAssets(missing, Nimbrel::Content::MakePlayerDataAssets(), {});
        // The empty braces leave the intro without a builder, and that is the one gap the message
        // may name.
        Nimbrel::Content::RegisterGameScenes(missing, {}, hangar);
        auto failed = Nimbrel::Content::CheckSceneBuilders(missing);
        ASSERT_FALSE(failed.ok());
        EXPECT_EQ(failed.error().Message,
                  "the scene table names scenes without a builder: INTRO (build index 1)");
    }
}

TEST(GameScenesTable, DescribesEveryScene) {
    const SceneName all[] = {
        SceneName::INTRO,
        SceneName::ARENA,
        SceneName::MISSIONS,
        SceneName::MENU_BAR,
        SceneName::RANKING,
        SceneName::SETTINGS,
        SceneName::NEWS,
        SceneName::CHANGE_NAME,
        SceneName::MISSION,
        SceneName::FLEET,
        SceneName::BATTLE,
        SceneName::NOTIFICATION_PERMISSION,
        SceneName::RATE_BOX,
        SceneName::RESULTS,
        SceneName::VERSUS,
        SceneName::HANGAR,
        SceneName::HANGAR_DETAILS,
        SceneName::CHEST_UNLOCK,
        SceneName::CHEST_DETAILS,
        SceneName::DROP_TABLE_WEIGHTS,
        SceneName::CRAFTING,
        SceneName::CRAFT_ANIMATION,
        SceneName::PURCHASE_CONFIRMATION,
        SceneName::STORE_PLAYFAB,
        SceneName::REWARDED_VIDEO,
    };
    // The slot hangar's editor is a main scene of its own.
    const std::set<SceneName> mains = {SceneName::INTRO,        SceneName::ARENA,   SceneName::MISSIONS,
                                       SceneName::RANKING,      SceneName::MISSION, SceneName::FLEET,
                                       SceneName::BATTLE,       SceneName::HANGAR,  SceneName::HANGAR_DETAILS,
                                       SceneName::STORE_PLAYFAB};
    // The store keeps the menu bar: it has no way back of its own.
    const std::set<SceneName> withMenuBar = {SceneName::ARENA, SceneName::MISSIONS, SceneName::RANKING,
                                             SceneName::HANGAR, SceneName::STORE_PLAYFAB};
    auto intro = std::make_shared<SceneContext>();
    // No hangar choice is passed, and HANGAR_DETAILS is expected as a main scene here; the
    // workshop test unloads the same name as a popup.
    auto table = Nimbrel::Content::MakeScenesConfiguration(intro);
    EXPECT_EQ(table->intInitialScene, SceneName::INTRO);
    // Equal size plus a hit for each of the distinct names means that the table holds no scene
    // beyond these.
    ASSERT_EQ(table->scenesConfig.size(), std::size(all));

    // Starts with the root's index, so a scene that claims it fails the uniqueness check just as
    // two scenes sharing an index would.
    std::set<int> buildIndices = {Nimbrel::Content::kRootSceneBuildIndex};
    for (SceneName name : all) {
        SCOPED_TRACE(Nimbrel::SceneManagement::SceneNameText(name));
        ASSERT_TRUE(table->scenesConfig.contains(name));
        const auto& entry = table->scenesConfig.at(name);
        EXPECT_EQ(entry.buildIndex, BuildIndexOf(name));
        EXPECT_TRUE(buildIndices.insert(entry.buildIndex).second) << "one scene per build index";
        // Popup is the fallback: MENU_BAR is the addon, ARENA is found in `mains`, and NEWS, in
        // neither, is expected as a popup. A new main scene therefore has to be added to `mains`.
        SceneType type = name == SceneName::MENU_BAR ? SceneType::ADDON
                         : mains.contains(name)      ? SceneType::MAIN
                                                     : SceneType::POPUP;
        EXPECT_EQ(entry.type, type);
        EXPECT_EQ(entry.addons, withMenuBar.contains(name) ? std::vector<SceneName>{SceneName::MENU_BAR}
                                                           : std::vector<SceneName>{});
    }
    const auto& configs = table->scenesConfig;
    EXPECT_EQ(configs.at(SceneName::INTRO).context, intro);
    // The cast gives null for a missing context and for one of another type, so one check covers
    // both.
    EXPECT_NE(std::dynamic_pointer_cast<Nimbrel::Scene::ArenaContext>(configs.at(SceneName::ARENA).context),
              nullptr);
    auto fleet =
        std::dynamic_pointer_cast<Nimbrel::Scene::FleetContext>(configs.at(SceneName::FLEET).context);
    ASSERT_NE(fleet, nullptr);
    EXPECT_TRUE(fleet->missionId.empty()) << "an online match";
    EXPECT_EQ(configs.at(SceneName::MISSION).context, nullptr) << "a mission always brings its own";
}

} // namespace

TEST_F(RootSceneTest, TheShippedSlotHangarOpensWithTheMenuBarAndItsEditorOnASlot) {
    int effectsSeen = 0;
    ASSERT_TRUE(RunUntilIntroShown(effectsSeen));
    // The returned flag is checked first: if a refused request left isChangingMainScene false, the
    // wait below would end at once.
    ASSERT_TRUE(control().LoadMainScene(SceneName::HANGAR, nullptr, std::nullopt, std::nullopt, false));
    ASSERT_TRUE(rt().RunUntil([&] { return !control().isChangingMainScene(); }, 30));
    auto* hangar = control().GetScene<Nimbrel::Hangar::Hangar>();
    ASSERT_NE(hangar, nullptr);
    EXPECT_EQ(hangar->_slots.size(), 5U);
    EXPECT_NE(control().GetScene<Nimbrel::Common::MenuBar::MenuBar>(), nullptr);

    hangar->OnSlotSelected(0);
    ASSERT_TRUE(rt().RunUntil(
        [&] {
            // The current name could switch while the change is still going on, so the wait also
            // asks that it has finished before the editor is read.
            const auto& current = control().currentMainInfo();
            return current && current->name == SceneName::HANGAR_DETAILS && !control().isChangingMainScene();
        },
        60));
    EXPECT_EQ(control().currentMainInfo()->name, SceneName::HANGAR_DETAILS);
    EXPECT_EQ(control().GetScene<Nimbrel::Hangar::HangarDetails>()->currentSlotIndex(), 0);
    EXPECT_FALSE(log.Contains("required reference")) << "the shipped hangar binds every widget";
}

namespace {

// The game as the workshop build starts it.
class WorkshopRootSceneTest : public RootSceneTest {
protected:
    WorkshopRootSceneTest() : RootSceneTest(Nimbrel::Content::HangarChoice::Workshop) {}
};

TEST_F(WorkshopRootSceneTest, TheShippedWorkshopOpensItsHomeTutorialAndBothPopups) {
    int effectsSeen = 0;
    ASSERT_TRUE(RunUntilIntroShown(effectsSeen));
    // The backend's components, as the intro leaves them (here without a sign-in).
    Nimbrel::Content::RegisterPlayFabTemplate(rt());
    // Placed before the hangar opens, so that the components are there when its screens load.
    ASSERT_NE(rt().Instantiate("PlayFab"), nullptr);
    ASSERT_TRUE(control().LoadMainScene(SceneName::HANGAR, nullptr, std::nullopt, std::nullopt, false));
    ASSERT_TRUE(rt().RunUntil([&] { return !control().isChangingMainScene(); }, 30));
    auto* home = control().GetScene<Nimbrel::Workshop::HangarHome>();
    ASSERT_NE(home, nullptr);
    EXPECT_NE(control().GetScene<Nimbrel::Common::MenuBar::MenuBar>(), nullptr);
    // A player without the hangar's tutorials meets its first dialogue entry.
    ASSERT_TRUE(rt().RunUntil([&] { return home->dialog() != nullptr; }, 30));
    // Exact counts: adding or removing an authored hand or dialogue entry means changing the
    // numbers here.
    EXPECT_EQ(home->_tutorHandDescriptors.size(), 14U);
    EXPECT_EQ(home->_tutorDialogDescriptors.size(), 6U);
    EXPECT_TRUE(home->dialog()->gameObject().activeInHierarchy());

    // Pairs a button with a test for the screen it should open, found by type wherever it is
    // loaded.
    struct Popup {
        Engine::Button* button;
        bool (*open)(Engine::Runtime&);
    };
    const Popup popups[] = {
        {home->_buttonDeckBuilding,
         [](Engine::Runtime& r) {
             return r.FindFirstObjectOfType<Nimbrel::Workshop::HangarDeckBuilding>() != nullptr;
         }},
        {home->_buttonCrafting,
         [](Engine::Runtime& r) {
             return r.FindFirstObjectOfType<Nimbrel::Workshop::Crafting>() != nullptr;
         }},
    };
    for (const Popup& popup : popups) {
        popup.button->Click();
        ASSERT_TRUE(rt().RunUntil([&] { return popup.open(rt()); }, 60));
        rt().RunFrames(5);
        EXPECT_FALSE(home->_containerButtons->activeInHierarchy()) << "the home's buttons give way";
        // The popups are unloaded from here and not by their own close buttons, so the test brings
        // the home's buttons back itself before the next click.
        home->ShowButtonsAndMenu();
        // Both names are unloaded in each round, so the loop needs no link from a button to its
        // scene.
        for (SceneName name : {SceneName::HANGAR_DETAILS, SceneName::CRAFTING})
            control().UnloadPopupScene(name);
        // The popup may take some frames to go, and the first has to be gone before the second
        // button is clicked.
        ASSERT_TRUE(rt().RunUntil([&] { return !popup.open(rt()); }, 30));
    }
    EXPECT_FALSE(log.Contains("required reference"))
        << "the shipped workshop binds every widget: " << ::testing::PrintToString(log.texts());
}

} // namespace
