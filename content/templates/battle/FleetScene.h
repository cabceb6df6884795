#pragma once

#include "content/templates/backend/PlayFabTemplate.h"
#include "shell/scenes/SceneName.h"

namespace Engine {
class Runtime;
class Scene;
} // namespace Engine

namespace Nimbrel::Content {

// FLEET sits after the root scene at its name's value plus one.
inline constexpr int kFleetSceneBuildIndex = SceneManagement::ToInt(SceneManagement::SceneName::FLEET) + 1;

// The FLEET scene: the screen root with its placement board (the board template) and the matchmaking
// analytics, the canvas with the ready, randomize and back buttons bound to the screen, and the data
// assets it references (the player data assets and the mission list's missions).
void BuildFleetScene(Engine::Scene& scene);

// Registers the FLEET scene's builder at that build index.
void RegisterFleetScene(Engine::Runtime& runtime, int buildIndex = kFleetSceneBuildIndex);

} // namespace Nimbrel::Content
