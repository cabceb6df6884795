#pragma once

namespace Engine {
class Scene;
}

namespace Nimbrel::Content {

// CRAFT_ANIMATION: the craft-result popup both hangars open.
void BuildCraftAnimationScene(Engine::Scene& scene);

} // namespace Nimbrel::Content
