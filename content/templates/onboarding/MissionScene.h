#pragma once

#include "engine/SceneManager.h"

#include <memory>

class CachedParts;
class PlayerInfo;

namespace Engine {
class GameObject;
}

namespace Nimbrel::SceneManagement {
class NimbrelScenesConfiguration;
}

namespace Nimbrel::Content {

// What the mission screen references of the run; the root owns them.
struct MissionSceneReferences {
    PlayerInfo* playerInfo = nullptr;
    CachedParts* cachedParts = nullptr; // may be absent
    std::shared_ptr<SceneManagement::NimbrelScenesConfiguration> scenesConfiguration;
};

// Names of the skip button and its canvas on the screen.
inline constexpr const char* MissionSkipCanvasName = "SkipCanvas";
inline constexpr const char* MissionSkipButtonName = "SkipButton";

// The screen on root: the battle's objects, the mission component with the mission tables and
// dialogues, the confirmation panel's buttons bound to the mission, and the skip button.
void BuildMission(Engine::GameObject& root, const MissionSceneReferences& references);
// The scene MISSION at its place in the build's scene table.
Engine::SceneBuilder MissionScene(int buildIndex, MissionSceneReferences references);

} // namespace Nimbrel::Content
