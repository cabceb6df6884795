#pragma once

#include "shell/scenes/SceneBase.h"
#include "shell/scenes/SceneContext.h"

namespace Engine {
class Runtime;
}

namespace Nimbrel::App {

// Stands at the results popup's place while it is not built: goes home at once, as the results popup
// does when it has no results to show (the match's rewards are kept by the backend either way).
class ResultsDoor : public Talvex::SceneManagement::SceneBase<Talvex::SceneManagement::SceneContext> {
public:
    void OnSceneLoaded() override;
};

// Registers the results door at RESULTS' build index.
void RegisterLobbyDoors(Engine::Runtime& runtime);

} // namespace Nimbrel::App
