#pragma once

#include "shell/scenes/SceneBase.h"
#include "shell/scenes/SceneContext.h"

namespace Engine {
class Runtime;
}

namespace Nimbrel::App {

// Stands at the home screen's place while that screen is not built: once
// the intro's choice has loaded (and shows in the trace), it asks for the fleet lobby of an online
// match, as the home screen's play button does.
class LobbyDoor : public Talvex::SceneManagement::SceneBase<Talvex::SceneManagement::SceneContext> {
public:
    void OnSceneLoaded() override;
};

// Stands at the results popup's place while it is not built: goes home at once, as the results popup
// does when it has no results to show (the match's rewards are kept by the backend either way).
class ResultsDoor : public Talvex::SceneManagement::SceneBase<Talvex::SceneManagement::SceneContext> {
public:
    void OnSceneLoaded() override;
};

// Registers the lobby door at ARENA's build index and the results door at RESULTS'.
void RegisterLobbyDoors(Engine::Runtime& runtime);

} // namespace Nimbrel::App
