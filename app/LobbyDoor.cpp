#include "app/LobbyDoor.h"

#include "content/root/RootScene.h"
#include "engine/Runtime.h"
#include "engine/Scene.h"
#include "shell/scenes/SceneControl.h"
#include "shell/scenes/SceneName.h"

namespace Nimbrel::App {

void ResultsDoor::OnSceneLoaded() {
    using SceneManagement::SceneName;
    if (auto* control = Talvex::SceneManagement::SceneControl::Instance())
        control->LoadMainScene(SceneName::ARENA, nullptr, FullscreenVFXType::WIPE_IN,
                               FullscreenVFXType::WIPE_OUT, true);
}

void RegisterLobbyDoors(Engine::Runtime& runtime) {
    using SceneManagement::SceneName;
    runtime.RegisterScene(
        {Content::BuildIndexOf(SceneName::RESULTS), SceneManagement::SceneNameText(SceneName::RESULTS),
         [](Engine::Scene& scene) { scene.CreateObject("Results").AddComponent<ResultsDoor>(); }});
}

} // namespace Nimbrel::App
