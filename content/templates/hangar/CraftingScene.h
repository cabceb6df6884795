#pragma once

namespace Engine {
class Scene;
}

namespace Nimbrel::Content {

// The workshop's CRAFTING popup: three tabs over a scrolled list of item groups, the part popups
// over a dimmer, and the close button; a success opens the shared craft-result popup.
void BuildCraftingScene(Engine::Scene& scene);

} // namespace Nimbrel::Content
