// The shipped mission list inside the game's scenes: its entries, the replay it starts, and the
// onboarding badges of the list and of the menu bar's training button.
#include "content/core/ContentFolder.h"
#include "content/root/RootScene.h"
#include "content/templates/backend/PlayFabTemplate.h"
#include "content/templates/missions/MissionAssets.h"
#include "engine/Button.h"
#if NIMBREL_DEBUG_TOOLS
#include "backend/debug/DebugModeTutorialHandler.h"
#endif
#include "engine/Image.h"
#include "engine/LocalizedText.h"
#include "engine/Log.h"
#include "engine/Runtime.h"
#include "engine/Text.h"
#include "onboarding/IconMissionDescriptors.h"
#include "onboarding/MissionItemView.h"
#include "onboarding/Missions.h"
#include "platform/PushService.h"
#include "platform/SocialSdk.h"
#include "platform/VelmoraLibrary.h"
#include "platform/backend/BackendSettings.h"
#include "shell/analytics/AnalyticsHub.h"
#include "shell/analytics/EventBroadcaster.h"
#include "shell/common/SettingsStoreUtil.h"
#include "shell/scenes/SceneBase.h"
#include "shell/scenes/SceneControl.h"
#include "shell/tutorial/MissionContext.h"
#include "shell/tutorial/MissionDescriptors.h"
#include "shell/ui/TrainingAlertEventHandler.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using Nimbrel::MissionDescriptors;
using Nimbrel::Content::BuildIndexOf;
using Nimbrel::Scene::MissionContext;
using Nimbrel::Scene::MissionItemView;
using Nimbrel::SceneManagement::SceneName;
using Talvex::SceneManagement::SceneControl;

// Stands at MISSION's place and keeps the context it was opened with.
class StubMission : public Talvex::SceneManagement::SceneBase<MissionContext> {
public:
    // Address of the fixture's `opened` member, set by the scene builder below. OnSceneContext
    // writes through it unchecked, so it must be set before the context arrives.
    std::shared_ptr<MissionContext>* opened = nullptr;
    void OnSceneContext(std::shared_ptr<MissionContext> given) override { *opened = std::move(given); }
};

class StubIntro : public Talvex::SceneManagement::SceneBase<Talvex::SceneManagement::SceneContext> {};

// Brings the game up to the point where INTRO is current, so each test starts from a settled scene
// and opens the list itself.
class MissionsSceneTest : public ::testing::Test {
protected:
    MissionsSceneTest() {
        Platform::VelmoraLibrary::Install(library);
        Platform::SocialSdk::Install(social);
        Platform::PushService::Install(push);
        Talvex::Analytics::AnalyticsHub::useSocialSDK = false;
        runtime = std::make_unique<Engine::Runtime>(std::make_unique<Engine::ManualClock>(1.0 / 30));
        EXPECT_TRUE(Nimbrel::Content::LoadLocalizationTables(*runtime).ok());
        Nimbrel::Content::RegisterPlayerDataAssets(*runtime, Nimbrel::Content::MakePlayerDataAssets(), {});
        Nimbrel::Content::RegisterGameScenes(
            *runtime, {[](Engine::Scene& scene) { scene.CreateObject("Intro").AddComponent<StubIntro>(); },
                       std::make_shared<Talvex::SceneManagement::SceneContext>()});
        // Uses the build index that RegisterGameScenes has already given to MISSION, so this
        // registration has to come after it for the stub to be the scene that opens.
        runtime->RegisterScene({BuildIndexOf(SceneName::MISSION), "MISSION", [this](Engine::Scene& scene) {
                                    scene.CreateObject("Mission").AddComponent<StubMission>().opened =
                                        &opened;
                                }});
        runtime->OpenRootScene(Nimbrel::Content::kRootSceneBuildIndex);
        EXPECT_TRUE(runtime->RunUntil([] { return Current() == SceneName::INTRO; }, 60));
        list = runtime->LoadAssetShared<MissionDescriptors>(Nimbrel::Content::kMissionBattlesPath);
    }
    // The localization pointer is static and would outlive the fixture, so it is cleared here. A
    // destructor's body runs before the members are destroyed, hence while the runtime still
    // exists.
    ~MissionsSceneTest() override { Engine::LocalizedText::SetLocalization(nullptr); }

    // Gives nullopt both before the scene control exists and while it has no main scene, so waits
    // can poll it from the first frame: nullopt compares unequal to every SceneName.
    static std::optional<SceneName> Current() {
        auto* control = SceneControl::Instance();
        if (!control || !control->currentMainInfo())
            return std::nullopt;
        return control->currentMainInfo()->name;
    }
    // Opens the list as the menu bar does and waits until it is built.
    Nimbrel::Scene::Missions& OpenList() {
        SceneControl::Instance()->LoadMainScene(SceneName::MISSIONS, nullptr, std::nullopt, std::nullopt,
                                                true);
        // Being current is not enough: the badge test also reads the menu bar's objects, so the
        // wait includes its button.
        EXPECT_TRUE(runtime->RunUntil(
            [&] { return Current() == SceneName::MISSIONS && runtime->Find("MissionsButton"); }, 120));
        auto* screen = runtime->FindFirstObjectOfType<Nimbrel::Scene::Missions>();
        EXPECT_NE(screen, nullptr);
        return *screen;
    }
    // Keeps one slot per child, in container order. A child without the view yields a null slot,
    // so the size still equals the number of children and the list test checks each slot for null.
    std::vector<MissionItemView*> Entries(Nimbrel::Scene::Missions& screen) {
        std::vector<MissionItemView*> entries;
        for (auto* child : screen._missionsContainer->children())
            entries.push_back(child->GetComponent<MissionItemView>());
        return entries;
    }
    // False covers two cases, no object of that name and an inactive one, so a false result alone
    // does not prove that the name is right.
    bool Shown(const char* name) {
        auto* object = runtime->Find(name);
        return object && object->activeInHierarchy();
    }

    // Declared first, so it exists before the constructor body runs and is destroyed after the
    // runtime; messages from the setup count in the log checks as well.
    Engine::CapturedLog log;
    std::shared_ptr<Platform::VelmoraLibrary> library = std::make_shared<Platform::VelmoraLibrary>();
    std::shared_ptr<Platform::SocialSdk> social = std::make_shared<Platform::SocialSdk>();
    std::shared_ptr<Platform::PushService> push = std::make_shared<Platform::PushService>();
    std::shared_ptr<MissionContext> opened;
    std::shared_ptr<MissionDescriptors> list;
    // Declared last and so destroyed first, while the services and `opened`, which the mission
    // stub points at, still exist.
    std::unique_ptr<Engine::Runtime> runtime;
};

TEST_F(MissionsSceneTest, ListsEveryMissionInOrderAndReplaysTheTappedOneAsAListMission) {
    ASSERT_TRUE(list && list->map.size() >= 2);
    auto& screen = OpenList();
    auto entries = Entries(screen);
    ASSERT_EQ(entries.size(), list->map.size());
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const auto& name = list->map[i].first;
        SCOPED_TRACE(name);
        ASSERT_NE(entries[i], nullptr);
        auto term =
            Engine::LocalizedText::localization()->TryGetTranslation(MissionItemView::LabelTerm(name));
        ASSERT_TRUE(term) << "the list's terms are in the shipped tables";
        EXPECT_EQ(entries[i]->_label->text, *term);
        EXPECT_EQ(entries[i]->_image->sprite, entries[i]->_iconDescriptor->map.at(name));
        // Two empty sprites would satisfy the comparison above, so emptiness is checked
        // separately.
        EXPECT_FALSE(entries[i]->_image->sprite->empty());
    }
    EXPECT_FALSE(log.Contains("required reference"));

    const auto& [second, config] = list->map[1];
    // Without this precondition the later check that ftue is false would prove nothing about the
    // replay changing it.
    ASSERT_TRUE(config->contextOnInit->ftue) << "the shipped list missions are also first-time battles";
    entries[1]->_missionButton->Click();
    ASSERT_TRUE(runtime->RunUntil([&] { return opened != nullptr; }, 120));
    EXPECT_EQ(opened->missionName, second);
    EXPECT_FALSE(opened->ftue) << "runs as a list mission";
    EXPECT_NE(opened, config->contextOnInit) << "a copy of the start context";
    EXPECT_TRUE(config->contextOnInit->ftue) << "the shared first-time context is left as authored";
    EXPECT_EQ(opened->helpersOnInit, config->contextOnInit->helpersOnInit);
}

TEST_F(MissionsSceneTest, BadgesFollowTheirSettingsAndTheTrainingButtonClearsWhenNoneIsLeft) {
    int clears = 0;
    EventBroadcaster::Subscribe("onboard_training_clear", {this, "clear"},
                                [&](const std::string&, EventBroadcaster::Parameters*) { ++clears; });
    // Looks the button up at each call, as the list is opened twice and a pointer from the first
    // visit may no longer be valid.
    auto tapTraining = [&] {
        auto* handler = runtime->Find("MissionsButton")->GetComponent<Nimbrel::TrainingAlertEventHandler>();
        ASSERT_NE(handler, nullptr);
        runtime->Find("MissionsButton")->GetComponent<Engine::Button>()->onClick.Invoke();
    };

    // A new player: no onboarding finished, the training badge up.
    auto& fresh = OpenList();
    // A misspelt name would pass here too; the same name is expected to show after the second
    // visit, which rules that out.
    EXPECT_FALSE(Shown("BaseComplete"));
    EXPECT_TRUE(Shown("TrainingAlert"));
    tapTraining();
    EXPECT_EQ(clears, 0);

    // A mission's skip writes both keys; the next visit shows them.
    Entries(fresh).front()->_missionButton->Click();
    // The list must be left before it is reopened: the wait in OpenList would hold at once while
    // MISSIONS is still current.
    ASSERT_TRUE(runtime->RunUntil([&] { return opened != nullptr; }, 120));
    // StubMission writes no settings, so the test writes them in its place. The keys have opposite
    // senses: true shows BaseComplete, false hides TrainingAlert.
    SettingsStoreUtil::SetBool("onboarding_base_complete", true);
    SettingsStoreUtil::SetBool("alert_basic_shot_onboarding_button", false);
    OpenList();
    EXPECT_TRUE(Shown("BaseComplete"));
    EXPECT_FALSE(Shown("TrainingAlert"));
    tapTraining();
    EXPECT_EQ(clears, 1);
    EventBroadcaster::Unsubscribe("onboard_training_clear", {this, "clear"});
}

#if NIMBREL_DEBUG_TOOLS
TEST_F(MissionsSceneTest, TheDebugPanelsSkipRestartsTheGameAtTheIntro) {
    OpenList();
    auto* handler = runtime->FindFirstObjectOfType<DebugModeTutorialHandler>();
    ASSERT_NE(handler, nullptr) << "debug builds carry the skip on the list's debug panel";
    EXPECT_FALSE(log.Contains("required reference"));
    ASSERT_TRUE(handler->_button->interactable) << "a new player has not done the skill tutorial";
    handler->_button->Click();
    // Checked with no frame in between, so the click itself has to hide the panel.
    EXPECT_FALSE(handler->_debugCanvas->activeSelf());
    // OpenList left MISSIONS current, so seeing INTRO here means that it was opened again.
    EXPECT_TRUE(runtime->RunUntil([] { return Current() == SceneName::INTRO; }, 120));
}
#endif

} // namespace
