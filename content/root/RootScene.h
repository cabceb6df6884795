#pragma once

#include "content/templates/hangar/HangarHomeScene.h"
#include "engine/Result.h"
#include "shell/scenes/NimbrelScenesConfiguration.h"
#include "shell/scenes/SceneContext.h"
#include "shell/scenes/SceneName.h"

#include <functional>
#include <memory>
#include <vector>

namespace Engine {
class Runtime;
class Scene;
} // namespace Engine

namespace Nimbrel::Content {

using SceneBuild = std::function<void(Engine::Scene&)>;

// The root scene opens first and stays; every scene of the table sits after it, at its name's value
// plus one.
inline constexpr int kRootSceneBuildIndex = 0;
constexpr int BuildIndexOf(SceneManagement::SceneName name) {
    return SceneManagement::ToInt(name) + 1;
}

// The scene table as an asset, which the mission scene reads too.
inline constexpr const char* kScenesConfigurationPath = "Scenes/NimbrelScenesConfiguration";
inline constexpr const char* kPushAppId = "nimbrel-push";
inline constexpr const char* kMusicTag = "BGM";
inline constexpr const char* kMainCameraTag = "MainCamera";

// The intro as the app plugs it in: the INTRO scene's builder and INTRO's default context.
struct IntroScene {
    SceneBuild build;
    Talvex::SceneManagement::SceneContextPtr defaultContext;
};

// The game's table: every scene with its build index, type, add-ons and default context; INTRO is the
// initial scene and MENU_BAR the only add-on.
std::shared_ptr<SceneManagement::NimbrelScenesConfiguration>
MakeScenesConfiguration(Talvex::SceneManagement::SceneContextPtr introContext,
                        HangarChoice hangar = HangarChoice::Slot);

// Registers what the root scene and the overlays use (shell templates, tutorial and quest canvases, the
// mixer, the scene table), the root scene at build index 0 and, at their own build indices, the scenes
// whose screens exist; INTRO takes the app's builder.
// The hangar's scene names take the chosen hangar's screens.
void RegisterGameScenes(Engine::Runtime& runtime, IntroScene intro, HangarChoice hangar = HangarChoice::Slot);

// Fails, naming every scene that the registered table names without a builder at its build index:
// such a scene's load would never complete and leave the player on a frozen screen.
Engine::Result<void> CheckSceneBuilders(const Engine::Runtime& runtime);

// The root scene: the bootstrap, the main camera, the message box, the busy overlay, the music source,
// the mixer's initializer and ad guard, the analytics triggers (whose first event starts the bridge), the
// dispatch-queue executor, the plugin and push initializers, the transition layer and, last, the scene
// controller, which starts loading INTRO once everything else is awake.
void BuildRootScene(Engine::Scene& scene);

} // namespace Nimbrel::Content
