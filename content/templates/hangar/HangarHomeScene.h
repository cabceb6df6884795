#pragma once

namespace Engine {
class Runtime;
class Scene;
} // namespace Engine

namespace Nimbrel::Content {

// Which hangar a build of the game shows under the hangar's scene names.
enum class HangarChoice { Slot, Workshop };

// The workshop's HANGAR: its home with the deck-building and crafting buttons over the menu bar.
void BuildWorkshopHomeScene(Engine::Scene& scene);

// Registers the workshop's HANGAR, HANGAR_DETAILS and CRAFTING at their build indices, with the
// widget templates and tutorial canvases they use.
void RegisterWorkshopScenes(Engine::Runtime& runtime, int hangarBuildIndex, int detailsBuildIndex,
                            int craftingBuildIndex);

} // namespace Nimbrel::Content
