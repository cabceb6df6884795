#pragma once

namespace Engine {
class Scene;
}

namespace Nimbrel::Content {

// Where the must-update message sends the player.
inline constexpr const char* StorePageUrl = "https://www.nimbrel.example/download";

// The INTRO scene: splash, loading bar with its shine, tip line, music and the maintenance popup,
// over the registered player data and first-time mission table.
void BuildIntroScene(Engine::Scene& scene);

} // namespace Nimbrel::Content
