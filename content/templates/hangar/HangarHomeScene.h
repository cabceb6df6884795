#pragma once

#include "content/templates/missions/MissionAssets.h"
#include "engine/Result.h"

#include <filesystem>

namespace Engine {
class Runtime;
class Scene;
} // namespace Engine

namespace Nimbrel::Content {

// Which hangar a build of the game shows under the hangar's scene names.
enum class HangarChoice { Slot, Workshop };

// The craft-and-equip tutorial of the workshop's home: its 14 hands and 6 dialogue entries.
inline constexpr const char* kWorkshopTutorialFile = "hangar/tutorial.json";
Engine::Result<ScreenTutorial> LoadWorkshopTutorial(const std::filesystem::path& contentFolder);

// The workshop's HANGAR: its home with the deck-building and crafting buttons over the menu bar.
void BuildWorkshopHomeScene(Engine::Scene& scene);

// Registers the workshop's HANGAR, HANGAR_DETAILS and CRAFTING at their build indices, with the
// widget templates and tutorial canvases they use.
void RegisterWorkshopScenes(Engine::Runtime& runtime, int hangarBuildIndex, int detailsBuildIndex,
                            int craftingBuildIndex);

} // namespace Nimbrel::Content
