#pragma once

namespace Engine {
class Scene;
}

namespace Nimbrel::Content {

// The MENU_BAR scene: a bar canvas with one button for each scene that the bar is handed
// (ARENA, HANGAR, MISSIONS, RANKING, STORE_PLAYFAB), in that order.
void BuildMenuBarScene(Engine::Scene& scene);

} // namespace Nimbrel::Content
