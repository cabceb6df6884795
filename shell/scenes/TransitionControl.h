#pragma once

#include "engine/Component.h"
#include "shell/common/FullscreenVFXType.h"

#include <functional>

namespace Talvex::SceneManagement {

// Plays the full-screen transitions around a main-scene change.
class TransitionControl : public Engine::Component {
public:
    // Covers the screen, then calls onComplete.
    virtual void TransitionIn(FullscreenVFXType transition, bool overMenuBar,
                              std::function<void()> onComplete) = 0;
    // Reveals the screen again, then calls onComplete.
    virtual void TransitionOut(FullscreenVFXType transition, bool overMenuBar,
                               std::function<void()> onComplete) = 0;
    virtual void ClearTransitions() = 0;
};

} // namespace Talvex::SceneManagement
