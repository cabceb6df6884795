#pragma once

#include "shell/scenes/SceneBase.h"
#include "shell/scenes/SceneContext.h"

namespace Engine {
class Runtime;
}

namespace Nimbrel::App {

// Stands at the home screen's and the mission scene's places while those screens are not built: once
// the intro's choice has loaded (and shows in the trace), it asks for the fleet lobby of an online
// match, as the home screen's play button does.
class LobbyDoor : public Talvex::SceneManagement::SceneBase<Talvex::SceneManagement::SceneContext> {
public:
    void OnSceneLoaded() override;
};

// Registers the lobby door at ARENA's and MISSION's build indices.
void RegisterLobbyDoors(Engine::Runtime& runtime);

} // namespace Nimbrel::App
