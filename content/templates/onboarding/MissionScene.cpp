/*
 * Builds the screen a mission is played on by taking the ordinary battle objects and wiring a
 * mission component into them. The scene builder only stores the references; the objects appear
 * when its callback runs on a scene and passes a new root to the build function. The battle
 * objects go on first, because the mission then looks up the battle's view handlers on the same
 * root. The button listeners go on last, because they call into the finished mission.
 */
#include "content/templates/onboarding/MissionScene.h"

#include "battle/hud/BattleHUDScreenViewHandler.h"
#include "battle/scene/BattleEvents.h"
#include "battle/scene/BattleScreenViewHandler.h"
#include "content/core/UiBuild.h"
#include "content/templates/battle/BattleScene.h"
#include "content/templates/missions/MissionAssets.h"
#include "engine/Button.h"
#include "engine/Canvas.h"
#include "engine/GameObject.h"
#include "engine/LocalizedText.h"
#include "engine/Runtime.h"
#include "engine/Scene.h"
#include "engine/Text.h"
#include "onboarding/Mission.h"
#include "shell/scenes/NimbrelScenesConfiguration.h"
#include "shell/scenes/SceneName.h"
#include "shell/tutorial/BaseMessagesDescriptor.h"
#include "shell/tutorial/MissionDescriptors.h"

#include <cassert>

namespace Nimbrel::Content {

using Engine::GameObject;

namespace {
// Above the battle HUD, below the tutorial overlays that may point at it.
constexpr int kSkipSorting = 7;
} // namespace

void BuildMission(GameObject& root, const MissionSceneReferences& references) {
    auto& rt = Engine::Runtime::Current();
    BattleSceneReferences battle{references.playerInfo, references.cachedParts};
    auto& events = BuildBattleObjects(root, battle, false);
    // The skill steps decide when a skill may be confirmed: the panel's taps go to the mission.
    events._bindSkillConfirmation = false;

    auto& canvas = UiBuild::Child(root, MissionSkipCanvasName);
    canvas.AddComponent<Engine::Canvas>().sortingOrder = kSkipSorting;
    UiBuild::Stretch(canvas);
    auto& skip = UiBuild::Child(canvas, MissionSkipButtonName);
    // Placed relative to the top right corner of the canvas: 130 to the left and 200 down.
    UiBuild::Box(skip, {1, 1}, {-130, -200}, {220, 100});
    UiBuild::Picture(skip, "Sprites/HUD/skip_button", true);
    auto& skipButton = skip.AddComponent<Engine::Button>();
    auto& label = UiBuild::Child(skip, "Label");
    UiBuild::Stretch(label);
    auto& text = label.AddComponent<Engine::Text>();
    // The label covers the whole button, so it is kept out of hit testing and taps land on the
    // button itself.
    text.raycastTarget = false;
    text.fontSize = 36;
    label.AddComponent<Engine::LocalizedText>().SetTerm("tutorial/skip");

    auto& mission = root.AddComponent<Scene::Mission>();
    // Both handlers are looked up on the root, not created here, so this only works after
    // BuildBattleObjects has run.
    mission._battleViewHandler = root.GetComponent<Scene::BattleScreenViewHandler>();
    mission._battleHUDViewHandler = root.GetComponent<Scene::BattleHUDScreenViewHandler>();
    mission._battleEvents = &events;
    mission._basicBattleDialogDescriptors =
        rt.LoadAssetShared<Scene::BaseMessagesDescriptor>(kBasicBattleDialogPath);
    mission._skillBattleDialogDescriptors =
        rt.LoadAssetShared<Scene::BaseMessagesDescriptor>(kSkillBattleDialogPath);
    mission._skipButton = &skip;
    mission._scenesConfiguration = references.scenesConfiguration;
    mission._FTUEBattles = rt.LoadAssetShared<MissionDescriptors>(kFTUEBattlesPath);
    mission._missionBattles = rt.LoadAssetShared<MissionDescriptors>(kMissionBattlesPath);
    mission._playerInfo = references.playerInfo;

    // The listeners copy this pointer and run long after this function has returned, so they are
    // usable only while the mission component lives.
    Scene::Mission* screen = &mission;
    skipButton.onClick.AddListener([screen] { screen->OnSkipButtonClick(); }, &mission);
    // The HUD and each of its two buttons are tested separately: without one of them the screen
    // still builds and the skip button still works.
    auto* hud = mission._battleHUDViewHandler;
    if (hud && hud->_skillConfirmButton)
        hud->_skillConfirmButton->onClick.AddListener([screen] { screen->OnConfirmSkill(); }, &mission);
    if (hud && hud->_skillCancelButton)
        hud->_skillCancelButton->onClick.AddListener([screen] { screen->OnCancelSkill(); }, &mission);
}

// The references are copied into the builder. The scenes configuration therefore lives at least as
// long as the builder, while the two plain pointers must stay valid by other means until the scene
// is built and played.
Engine::SceneBuilder MissionScene(int buildIndex, MissionSceneReferences references) {
    // Checked when the builder is made, so a missing player shows at the call that left it out and
    // not at a later scene load. With NDEBUG defined the assert does nothing.
    assert(references.playerInfo && "the mission hands the player to its tutorial server");
    using SceneManagement::SceneName;
    return {buildIndex, SceneManagement::SceneNameText(SceneName::MISSION),
            [references](Engine::Scene& scene) { BuildMission(scene.CreateObject("Mission"), references); }};
}

} // namespace Nimbrel::Content
