/*
 * Fills two scene places with a single object whose component, once its scene has loaded, sends
 * the player on to the fleet lobby.
 */
#include "app/LobbyDoor.h"

#include "battle/fleet/FleetContext.h"
#include "content/root/RootScene.h"
#include "engine/Runtime.h"
#include "engine/Scene.h"
#include "shell/scenes/SceneControl.h"
#include "shell/scenes/SceneName.h"

#include <memory>

namespace Nimbrel::App {

void LobbyDoor::OnSceneLoaded() {
    using SceneManagement::SceneName;
    // With no scene control instance nothing is requested and the scene simply stays.
    if (auto* control = Talvex::SceneManagement::SceneControl::Instance())
        control->LoadMainScene(SceneName::FLEET, std::make_shared<Scene::FleetContext>(),
                               FullscreenVFXType::WIPE_IN, FullscreenVFXType::WIPE_OUT, true);
}

void RegisterLobbyDoors(Engine::Runtime& runtime) {
    using SceneManagement::SceneName;
    // Both names share one builder, so either scene holds just a "Home" object carrying the door.
    for (SceneName name : {SceneName::ARENA, SceneName::MISSION})
        runtime.RegisterScene(
            {Content::BuildIndexOf(name), SceneManagement::SceneNameText(name),
             [](Engine::Scene& scene) { scene.CreateObject("Home").AddComponent<LobbyDoor>(); }});
}

} // namespace Nimbrel::App
