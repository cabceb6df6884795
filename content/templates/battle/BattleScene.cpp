/*
 * Assembles the battle scene from the board, HUD and effect content. RegisterBattleSceneContent
 * has to run first, since building instantiates templates and loads assets by path. BattleScene
 * then wraps the work in a scene builder, which creates one root object and passes it to
 * BuildBattle. All the battle's components go on that root and find their parts through pointers
 * set here.
 */
#include "content/templates/battle/BattleScene.h"

#include "battle/hud/BattleHUDScreenViewHandler.h"
#include "battle/scene/Battle.h"
#include "battle/scene/BattleEvents.h"
#include "battle/scene/BattleScreenViewHandler.h"
#include "battle/scene/BattleStatistics.h"
#include "content/templates/battle/BattleHudTemplates.h"
#include "content/templates/battle/BoardContent.h"
#include "content/templates/battle/SkillEffectTemplates.h"
#include "data/Descriptors.h"
#include "engine/AudioClip.h"
#include "engine/Button.h"
#include "engine/GameObject.h"
#include "engine/Runtime.h"
#include "engine/Scene.h"
#include "shell/scenes/SceneName.h"

#include <cassert>
#include <memory>

namespace Nimbrel::Content {

using Engine::GameObject;

void RegisterBattleSceneContent(Engine::Runtime& runtime) {
    RegisterBoardContent(runtime);
    RegisterBattleHudTemplates(runtime);
    RegisterSkillEffectTemplates(runtime);
}

Scene::BattleEvents& BuildBattleObjects(GameObject& root, const BattleSceneReferences& references,
                                        bool matchAnalytics) {
    auto& rt = Engine::Runtime::Current();
    // The boards' effects come from here; the boards are made when their commands arrive.
    rt.Instantiate(VFXRepositoryTemplate, &root);

    BuildBattleScreenView(root);
    // Overrides the board templates that BuildBattleScreenView has just set, so it must come after
    // that call.
    if (auto* view = root.GetComponent<Scene::BattleScreenViewHandler>()) {
        view->playerBoardTemplate = kBattleBoardTemplate;
        view->rivalBoardTemplate = kBattleBoardTemplate;
    }
    BuildBattleHUD(root);
    if (matchAnalytics)
        root.AddComponent<Scene::BattleStatistics>();

    auto& events = root.AddComponent<Scene::BattleEvents>();
    // Both lookups go by name among the root's children and need the two builders above to have
    // run. The objects found are still inactive.
    events._battleHUDContainer = root.FindChild(BattleHUDContainerName);
    events._backgroundContainer = root.FindChild(BattleBackgroundName);
    events._balloonDescriptors = rt.LoadAssetShared<BalloonDescriptors>(kBalloonDescriptorsAsset);
    events._playerInfo = references.playerInfo;
    events._cachedParts = references.cachedParts;
    events._bgm = std::make_shared<Engine::AudioClip>(BattleMusicClip, BattleMusicSeconds);
    return events;
}

void BuildBattle(GameObject& root, const BattleSceneReferences& references) {
    auto& events = BuildBattleObjects(root, references, true);
    auto& screen = root.AddComponent<Scene::Battle>();
    screen._battleEvents = &events;
    // Found because BuildBattleObjects was called with matchAnalytics true; with false it adds no
    // statistics component.
    screen._battleStatistics = root.GetComponent<Scene::BattleStatistics>();
}

Engine::SceneBuilder BattleScene(int buildIndex, BattleSceneReferences references) {
    // Checked when the scene is described, before anything is built. With NDEBUG defined the check
    // disappears.
    assert(references.playerInfo && "the battle applies the rewards to the player");
    using SceneManagement::SceneName;
    // The references are captured by value because the lambda can run after this function has
    // returned and its parameter is gone.
    return {buildIndex, SceneManagement::SceneNameText(SceneName::BATTLE),
            [references](Engine::Scene& scene) { BuildBattle(scene.CreateObject("Battle"), references); }};
}

} // namespace Nimbrel::Content
