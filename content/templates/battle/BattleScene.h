#pragma once

#include "engine/SceneManager.h"

class CachedParts;
class PlayerInfo;

namespace Engine {
class GameObject;
class Runtime;
} // namespace Engine

namespace Nimbrel::Scene {
class BattleEvents;
}

namespace Nimbrel::Content {

// The data assets of the run that the battle screen references; the root owns them.
struct BattleSceneReferences {
    PlayerInfo* playerInfo = nullptr;
    CachedParts* cachedParts = nullptr; // may be absent: the rival's balloons are then not preloaded
};

// The battle music that replaces the menu music when the rival's fleet is known.
inline constexpr const char* BattleMusicClip = "BattleMusic";
inline constexpr float BattleMusicSeconds = 96;
// Names of the confirmation panel's buttons in the HUD.
inline constexpr const char* SkillConfirmationName = "SkillConfirmation";
inline constexpr const char* ConfirmButtonName = "ConfirmButton";
inline constexpr const char* CancelButtonName = "CancelButton";

// Registers what the screen builds from: the boards, the HUD's parts and the board effects.
void RegisterBattleSceneContent(Engine::Runtime& runtime);
// The battle's objects on root, without a screen: the boards' view and cameras, the HUD, the match
// analytics when asked and the battle controller. The battle and the mission screens both stand on them.
Scene::BattleEvents& BuildBattleObjects(Engine::GameObject& root, const BattleSceneReferences& references,
                                        bool matchAnalytics);
// The screen on root: the boards' view and cameras, the HUD, the match analytics, the battle
// controller with the confirmation buttons bound to it, the screen root, and the effect repository.
void BuildBattle(Engine::GameObject& root, const BattleSceneReferences& references);
// The scene BATTLE (10) at its place in the build's scene table.
Engine::SceneBuilder BattleScene(int buildIndex, BattleSceneReferences references);

} // namespace Nimbrel::Content
