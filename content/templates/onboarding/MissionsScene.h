#pragma once

#include "engine/SceneManager.h"

namespace Engine {
class Runtime;
}

namespace Nimbrel::Content {

// One entry of the mission list: a button with the mission's icon and name.
inline constexpr const char* MissionItemTemplate = "UI/MissionItem";
// Mission name to its icon sprite, under the content folder.
inline constexpr const char* kMissionIconsFile = "missions/icons.json";

// The entry template with the icon table; the table must name every mission of the list.
void RegisterMissionItemTemplate(Engine::Runtime& runtime);
// The scene MISSIONS at its place in the build's scene table: the list of the registered mission
// list's missions and the marker of a finished first-time onboarding.
Engine::SceneBuilder MissionsScene(int buildIndex);

} // namespace Nimbrel::Content
