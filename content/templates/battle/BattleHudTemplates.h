#pragma once

namespace Engine {
class GameObject;
class Runtime;
} // namespace Engine

namespace Nimbrel::Content {

// Template paths of the battle HUD's parts.
inline constexpr const char* SkillButtonTemplate = "Battle/SkillButton";
inline constexpr const char* AmmoMarkTemplate = "Battle/AmmoMark";
inline constexpr const char* FormationWidgetTemplate = "Battle/FormationWidget";
// The battle screen's world side and HUD on one root, as the battle controller expects them.
inline constexpr const char* BattleScreenTemplate = "Battle/Screen";

// Data assets the HUD reads besides the board content's balloon descriptors.
inline constexpr const char* FormationIconsAsset = "Descriptors/FormationIcons";
inline constexpr const char* TurnRibbonPlayerMaterial = "Materials/RibbonPlayer";
inline constexpr const char* TurnRibbonEnemyMaterial = "Materials/RibbonEnemy";
// The HUD's state machines, under animators/.
inline constexpr const char* kBattleHudAnimators = "battle-hud.json";
// Seconds of the turn ribbon's clips: entry, rest (then it slides to its place), exit.
float TurnRibbonInSeconds();
float TurnRibbonIdleSeconds();
float TurnRibbonOutSeconds();

// Names of the screen's children that the battle controller shows when the battle starts.
inline constexpr const char* BattleHUDContainerName = "HUD";
inline constexpr const char* BattleBackgroundName = "Background";

// Registers the parts above and the descriptor assets they read, unless already registered. The
// boards are the board content's (RegisterBoardContent).
void RegisterBattleHudTemplates(Engine::Runtime& runtime);

// Adds the HUD canvas under root and its handler on root.
void BuildBattleHUD(Engine::GameObject& root);
// Adds the cameras' markers, the background camera and the turn ribbon under root and the battle
// screen view handler on root.
void BuildBattleScreenView(Engine::GameObject& root);

} // namespace Nimbrel::Content
