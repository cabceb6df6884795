#pragma once

namespace Engine {
class GameObject;
class Runtime;
} // namespace Engine

namespace Nimbrel::Content {

// The developer's panel that a screen's template may carry: it waits one width right of its parent,
// with its open tab showing, and holds the frame-rate switch and counter, the time-scale slider, the
// rate-box button and the close button.
Engine::GameObject& BuildDebugPanel(Engine::Runtime& runtime, Engine::GameObject* parent);

} // namespace Nimbrel::Content
