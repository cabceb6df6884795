#pragma once

namespace Engine {
class GameObject;
}

namespace Nimbrel::Scene {

// Shows a destroyed mark with its pop from three times its size.
void ShowDestroyedMark(Engine::GameObject& icon);

} // namespace Nimbrel::Scene
