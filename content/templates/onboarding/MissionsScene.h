#pragma once

#include "engine/Result.h"
#include "engine/SceneManager.h"

#include <filesystem>
#include <memory>

namespace Engine {
class Runtime;
}

namespace Nimbrel {
struct IconMissionDescriptors;
}

namespace Nimbrel::Content {

// One entry of the mission list: a button with the mission's icon and name.
inline constexpr const char* MissionItemTemplate = "UI/MissionItem";
// Mission name to its icon sprite, under the content folder.
inline constexpr const char* kMissionIconsFile = "missions/icons.json";

// The icon table; fails naming the file and the first mission of the list it has no icon for.
Engine::Result<std::shared_ptr<IconMissionDescriptors>>
LoadMissionIcons(const std::filesystem::path& contentFolder);
// The entry template with the icon table, once the start-up check has loaded it.
void RegisterMissionItemTemplate(Engine::Runtime& runtime);
// The scene MISSIONS at its place in the build's scene table: the list of the registered mission
// list's missions and the marker of a finished first-time onboarding.
Engine::SceneBuilder MissionsScene(int buildIndex);

} // namespace Nimbrel::Content
