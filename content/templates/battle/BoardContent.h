#pragma once

namespace Engine {
class Runtime;
}

namespace Nimbrel::Content {

// Resource paths of the board templates.
inline constexpr const char* kBoardTemplate = "Battle/Board";
// The same board with its effect container, for the battle; it needs the effect repository.
inline constexpr const char* kBattleBoardTemplate = "Battle/BattleBoard";
inline constexpr const char* kNimbTemplate = "Nimbrels/Nimb";
inline constexpr const char* kShapeDescriptorsAsset = "Descriptors/Shapes";
inline constexpr const char* kBalloonDescriptorsAsset = "Descriptors/Balloons";

// The hull and balloon state machines, under animators/, and their clip lengths in seconds.
inline constexpr const char* kBoardAnimators = "board.json";
float HitClipLength();
float DeathClipLength();

// Registers the board view, the nimbrel view, the hull and balloon templates with their state
// machines, the tile assets of the board layers and the nimbrel sounds.
void RegisterBoardContent(Engine::Runtime& runtime);

} // namespace Nimbrel::Content
