#pragma once

#include "engine/Component.h"

// Destroys its own object; templates bind it to an animation's end or a button.
class SelfDestruct : public Engine::Component {
public:
    void DestroySelf();
};
