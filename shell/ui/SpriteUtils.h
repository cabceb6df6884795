#pragma once

#include "engine/Component.h"

namespace Engine {
class SpriteRenderer;
}

// Sizes a sprite to cover the main camera's whole view.
class SpriteUtils : public Engine::Component {
public:
    Engine::SpriteRenderer* spriteRenderer = nullptr;
    bool fullScreen = false;

protected:
    void Start() override;
};
