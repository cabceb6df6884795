#include "content/root/RootScene.h"

#include "battle/effects/Shake.h"
#include "battle/fleet/FleetContext.h"
#include "content/templates/backend/ChangeNameTemplate.h"
#include "content/templates/backend/PlayFabTemplate.h"
#include "content/templates/backend/StatsItemTemplate.h"
#include "content/templates/battle/BattleScene.h"
#include "content/templates/battle/FleetScene.h"
#include "content/templates/battle/SkillEffectTemplates.h"
#include "content/templates/battle/VersusTemplate.h"
#include "content/templates/hangar/CraftAnimationTemplate.h"
#include "content/templates/hangar/CraftingScene.h"
#include "content/templates/hangar/SlotHangarTemplates.h"
#include "content/templates/hangar/WorkshopTemplates.h"
#include "content/templates/home/ArenaScene.h"
#include "content/templates/home/ChestDetailsTemplate.h"
#include "content/templates/home/ChestRackTemplate.h"
#include "content/templates/home/ChestUnlockTemplate.h"
#include "content/templates/home/DropTableWeightsTemplate.h"
#include "content/templates/home/NewsTemplate.h"
#include "content/templates/home/RankingTemplate.h"
#include "content/templates/home/RateBoxTemplate.h"
#include "content/templates/home/ResultsTemplate.h"
#include "content/templates/home/RewardsHandlerTemplate.h"
#include "content/templates/home/StoreTemplate.h"
#include "content/templates/missions/MissionAssets.h"
#include "content/templates/onboarding/MissionScene.h"
#include "content/templates/onboarding/MissionsScene.h"
#include "content/templates/shell/MenuBarTemplate.h"
#include "content/templates/shell/NotificationPermissionTemplate.h"
#include "content/templates/shell/QuestTemplate.h"
#include "content/templates/shell/RewardedVideoOfferTemplate.h"
#include "content/templates/shell/SettingsTemplate.h"
#include "content/templates/shell/ShellContent.h"
#include "content/templates/shell/TutorialTemplates.h"
#include "data/PlayerInfo.h"
#include "engine/AudioMixer.h"
#include "engine/AudioSource.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Runtime.h"
#include "engine/Scene.h"
#include "shell/analytics/DispatchQueueExecutor.h"
#include "shell/analytics/PluginInitializer.h"
#include "shell/analytics/Triggers.h"
#include "shell/audio/AudioMixerInitializer.h"
#include "shell/common/CachedParts.h"
#include "shell/common/CameraState.h"
#include "shell/common/VFXFullscreenController.h"
#include "shell/scenes/ArenaContext.h"
#include "shell/scenes/NimbrelBootstrap.h"
#include "shell/scenes/SceneControl.h"
#include "shell/services/AdAudioGuard.h"
#include "shell/services/PushServiceInitializer.h"

#include <algorithm>
#include <cassert>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace Nimbrel::Content {

namespace {

using SceneManagement::NimbrelSceneConfig;
using SceneManagement::NimbrelScenesConfiguration;
using SceneManagement::SceneName;
using Talvex::SceneManagement::SceneContextPtr;
using Talvex::SceneManagement::SceneType;

NimbrelSceneConfig Main(SceneName name, std::vector<SceneName> addons = {},
                        SceneContextPtr context = nullptr) {
    return {BuildIndexOf(name), SceneType::MAIN, std::move(addons), std::move(context)};
}

NimbrelSceneConfig Popup(SceneName name) {
    return {BuildIndexOf(name), SceneType::POPUP, {}, nullptr};
}

std::shared_ptr<Engine::AudioMixer> GameMixer() {
    return std::make_shared<Engine::AudioMixer>(
        "Main", std::map<std::string, float>{{"BGMVolume", 0}, {"SFXVolume", 0}},
        std::vector<std::string>{"Master", "BGM", "SFX"});
}

Engine::GameObject& Instantiated(Engine::Runtime& runtime, const char* path) {
    auto* object = runtime.Instantiate(path);
    assert(object && "the shell's templates are registered with the game's scenes");
    return *object;
}

} // namespace

std::shared_ptr<NimbrelScenesConfiguration> MakeScenesConfiguration(SceneContextPtr introContext,
                                                                    HangarChoice hangar) {
    const std::vector<SceneName> menuBar = {SceneName::MENU_BAR};
    auto table = std::make_shared<NimbrelScenesConfiguration>();
    table->initialScene = SceneName::INTRO;
    table->scenes = {
        {SceneName::INTRO, Main(SceneName::INTRO, {}, std::move(introContext))},
        // Opened without a context (after the intro, from the menu bar, by a results popup without its
        // own), the home screen gets this shared one.
        {SceneName::ARENA, Main(SceneName::ARENA, menuBar, std::make_shared<Scene::ArenaContext>())},
        {SceneName::MISSIONS, Main(SceneName::MISSIONS, menuBar)},
        {SceneName::MENU_BAR, {BuildIndexOf(SceneName::MENU_BAR), SceneType::ADDON, {}, nullptr}},
        // A menu-bar tab: the screen hands the bar its context, so its own close button is refused.
        {SceneName::RANKING, Main(SceneName::RANKING, menuBar)},
        {SceneName::SETTINGS, Popup(SceneName::SETTINGS)},
        {SceneName::NEWS, Popup(SceneName::NEWS)},
        {SceneName::CHANGE_NAME, Popup(SceneName::CHANGE_NAME)},
        {SceneName::MISSION, Main(SceneName::MISSION)},
        // An online match when the home screen gives no fleet of its own.
        {SceneName::FLEET, Main(SceneName::FLEET, {}, std::make_shared<Scene::FleetContext>())},
        {SceneName::BATTLE, Main(SceneName::BATTLE)},
        {SceneName::NOTIFICATION_PERMISSION, Popup(SceneName::NOTIFICATION_PERMISSION)},
        {SceneName::RATE_BOX, Popup(SceneName::RATE_BOX)},
        {SceneName::RESULTS, Popup(SceneName::RESULTS)},
        {SceneName::VERSUS, Popup(SceneName::VERSUS)},
        // The slot hangar: the overview carries the menu bar, the editor of one slot is a main scene
        // of its own with a back button.
        {SceneName::HANGAR, Main(SceneName::HANGAR, menuBar)},
        // The workshop hangar's deck building is a popup over its home instead.
        {SceneName::HANGAR_DETAILS, hangar == HangarChoice::Workshop ? Popup(SceneName::HANGAR_DETAILS)
                                                                     : Main(SceneName::HANGAR_DETAILS)},
        {SceneName::CHEST_UNLOCK, Popup(SceneName::CHEST_UNLOCK)},
        {SceneName::CHEST_DETAILS, Popup(SceneName::CHEST_DETAILS)},
        {SceneName::DROP_TABLE_WEIGHTS, Popup(SceneName::DROP_TABLE_WEIGHTS)},
        {SceneName::CRAFTING, Popup(SceneName::CRAFTING)},
        {SceneName::CRAFT_ANIMATION, Popup(SceneName::CRAFT_ANIMATION)},
        {SceneName::PURCHASE_CONFIRMATION, Popup(SceneName::PURCHASE_CONFIRMATION)},
        // The menu bar stays under the store: it is the store's only way back.
        {SceneName::STORE_PLAYFAB, Main(SceneName::STORE_PLAYFAB, menuBar)},
        {SceneName::REWARDED_VIDEO, Popup(SceneName::REWARDED_VIDEO)},
    };
    table->CopyValuesToParent();
    return table;
}

void RegisterGameScenes(Engine::Runtime& runtime, IntroScene intro, HangarChoice hangar) {
    RegisterShellTemplates(runtime);
    RegisterTutorialTemplates(runtime);
    RegisterQuestTemplate(runtime);
    RegisterStatsItemTemplate(runtime);
    RegisterRewardTemplates(runtime);
    if (!runtime.LoadAsset<Engine::AudioMixer>(AudioMixerAsset))
        runtime.RegisterAsset(AudioMixerAsset, GameMixer());
    auto scenesTable = MakeScenesConfiguration(std::move(intro.defaultContext), hangar);
    runtime.RegisterAsset<NimbrelScenesConfiguration>(kScenesConfigurationPath, scenesTable);

    auto add = [&](SceneName name, SceneBuild build) {
        runtime.RegisterScene({BuildIndexOf(name), SceneManagement::SceneNameText(name), std::move(build)});
    };
    runtime.RegisterScene({kRootSceneBuildIndex, "Root", BuildRootScene});
    if (intro.build)
        add(SceneName::INTRO, std::move(intro.build));
    add(SceneName::MENU_BAR, BuildMenuBarScene);
    add(SceneName::SETTINGS, BuildSettingsScene);
    add(SceneName::NOTIFICATION_PERMISSION, BuildNotificationPermissionScene);
    add(SceneName::RATE_BOX, BuildRateBoxScene);
    add(SceneName::RESULTS, BuildResultsScene);

    // The match screens: the fleet lobby reads the player data assets and the missions, the battle
    // the player and the cached parts; both build from the boards' and the battle's content.
    RegisterBattleSceneContent(runtime);
    if (!runtime.LoadAsset<MissionDescriptors>(kMissionBattlesPath))
        RegisterMissionAssets(runtime, BuildMissionAssets());
    // A scene change of a mission's script names the next mission's context by path; MISSION needs a
    // default for the controller to load one, and plays the first first-time battle without one.
    if (auto* ftue = runtime.LoadAsset<MissionDescriptors>(kFTUEBattlesPath); ftue && !ftue->map.empty())
        for (auto& [name, config] : scenesTable->scenes)
            if (name == SceneName::MISSION && !config.context && ftue->map.front().second)
                config.context = ftue->map.front().second->contextOnInit;
    scenesTable->CopyValuesToParent();
    RegisterFleetScene(runtime, BuildIndexOf(SceneName::FLEET));
    auto* player = runtime.LoadAsset<PlayerInfo>(PlayerInfoAsset);
    assert(player && "the player data assets are registered before the game's scenes");
    runtime.RegisterScene(BattleScene(BuildIndexOf(SceneName::BATTLE),
                                      {player, runtime.LoadAsset<CachedParts>(CachedPartsAsset)}));
    runtime.RegisterScene(VersusScene(BuildIndexOf(SceneName::VERSUS)));
    // The chest rack's slot (the home screen builds the rack) and the chest opening popup.
    RegisterChestRackTemplates(runtime);
    RegisterChestUnlockTemplates(runtime);
    add(SceneName::CHEST_UNLOCK, BuildChestUnlockScene);
    // Only the workshop hangar carries the home screen's tutorial on into crafting and equipping.
    add(SceneName::ARENA, [hangar](Engine::Scene& scene) {
        BuildArenaSceneForHangar(scene, hangar == HangarChoice::Workshop);
    });
    // The home screen offers it to a guest, and the top bar's avatar opens it.
    add(SceneName::CHANGE_NAME, BuildChangeNameScene);
    runtime.RegisterScene(
        MissionScene(BuildIndexOf(SceneName::MISSION),
                     {player, runtime.LoadAsset<CachedParts>(CachedPartsAsset), scenesTable}));
    RegisterDropTableWeightsTemplates(runtime);
    add(SceneName::DROP_TABLE_WEIGHTS, BuildDropTableWeightsScene);
    RegisterStoreTemplates(runtime);
    // Lists its contents with the store's quantity rows and shows the chest as the rack does.
    add(SceneName::CHEST_DETAILS, BuildChestDetailsScene);
    add(SceneName::REWARDED_VIDEO, BuildRewardedVideoOfferScene);
    add(SceneName::STORE_PLAYFAB, BuildStoreScene);
    add(SceneName::PURCHASE_CONFIRMATION, BuildPurchaseConfirmationScene);
    RegisterRankingTemplates(runtime);
    add(SceneName::RANKING, BuildRankingScene);
    RegisterNewsTemplates(runtime);
    add(SceneName::NEWS, BuildNewsScene);
    add(SceneName::CRAFT_ANIMATION, BuildCraftAnimationScene);
    if (hangar == HangarChoice::Workshop) {
        RegisterWorkshopScenes(runtime, BuildIndexOf(SceneName::HANGAR),
                               BuildIndexOf(SceneName::HANGAR_DETAILS), BuildIndexOf(SceneName::CRAFTING));
    } else {
        RegisterSlotHangarTemplates(runtime);
        add(SceneName::HANGAR, BuildHangarScene);
        add(SceneName::HANGAR_DETAILS, BuildHangarDetailsScene);
        // The table names the workshop's crafting popup in every build; nothing here opens it, but a
        // name in the table always has its screen.
        RegisterWorkshopTemplates(runtime);
        add(SceneName::CRAFTING, BuildCraftingScene);
    }
    // The mission list replays the missions of its table.
    RegisterMissionItemTemplate(runtime);
    runtime.RegisterScene(MissionsScene(BuildIndexOf(SceneName::MISSIONS)));
}

Engine::Result<void> CheckSceneBuilders(const Engine::Runtime& runtime) {
    auto* table = runtime.LoadAsset<NimbrelScenesConfiguration>(kScenesConfigurationPath);
    if (!table)
        return Engine::Result<void>::Fail("no scene table is registered");
    std::string missing;
    for (const auto& [name, config] : table->scenes) {
        if (runtime.HasSceneInBuild(config.buildIndex))
            continue;
        missing += (missing.empty() ? "" : ", ") + std::string(SceneManagement::SceneNameText(name)) +
                   " (build index " + std::to_string(config.buildIndex) + ")";
    }
    if (!missing.empty())
        return Engine::Result<void>::Fail("the scene table names scenes without a builder: " + missing);
    return {};
}

void BuildRootScene(Engine::Scene& scene) {
    auto& runtime = Engine::Runtime::Current();
    assert(runtime.rootScene() == &scene && "the root scene is the one opened first");
    auto mixer = runtime.LoadAssetShared<Engine::AudioMixer>(AudioMixerAsset);
    auto table = runtime.LoadAssetShared<NimbrelScenesConfiguration>(kScenesConfigurationPath);
    assert(mixer && table && "RegisterGameScenes registers the root scene's assets");

    // Objects wake in this order, each once the whole scene exists.
    scene.CreateObject("Bootstrap").AddComponent<NimbrelBootstrap>();

    auto& camera = scene.CreateObject("Main Camera");
    camera.SetTag(kMainCameraTag);
    camera.SetPosition({0, 0, -10});
    auto& lens = camera.AddComponent<Engine::Camera>();
    lens.orthographicSize = CameraState::NormalOrthographicSize;
    camera.AddComponent<CameraState>();
    // The battle's hits and destroyed nimbrels shake the view through the shake manager below.
    camera.AddComponent<Shake>();

    // The message box and the busy overlay are up before any screen wakes.
    Instantiated(runtime, FeedbackTemplate);
    Instantiated(runtime, LoadingTemplate);

    auto& music = scene.CreateObject("BGM");
    music.SetTag(kMusicTag);
    auto& source = music.AddComponent<Engine::AudioSource>();
    source.playOnAwake = false;
    source.loop = true;
    source.outputAudioMixerGroup = mixer->FindGroup("BGM");

    auto& audio = scene.CreateObject("AudioMixer");
    audio.AddComponent<AudioMixerInitializer>().audioMixer = mixer;
    audio.AddComponent<Talvex::RewardedVideo::AdAudioGuard>()._audioMixer = mixer;

    // Its "app_initialize" is the run's first analytics event and starts the bridge, whose helper object
    // carries the run's queue executor.
    scene.CreateObject("Triggers").AddComponent<Velmora::Triggers>();
    // Stands in only when nothing started the bridge; otherwise it gives way at once.
    scene.CreateObject("DispatchQueueExecutor")
        .AddComponent<Talvex::Velmora::Internal::DispatchQueueExecutor>();
    scene.CreateObject("PluginInitializer").AddComponent<PluginInitializer>();
    scene.CreateObject("PushServiceInitializer").AddComponent<PushServiceInitializer>().appId = kPushAppId;

    // The battle's camera shakes go through the one manager, which outlives the screens.
    Instantiated(runtime, ShakeManagerTemplate);

    // The reward queue carries a match's rewards to the home screen across the scene change.
    BuildRewardsHandler(scene);

    auto& transitions = Instantiated(runtime, FullscreenVFXTemplate);

    auto& control = scene.CreateObject("SceneControl").AddComponent<Talvex::SceneManagement::SceneControl>();
    control._configuration = table;
    control._transitionControl = transitions.GetComponent<VFXFullscreenController>();
}

} // namespace Nimbrel::Content
