#pragma once

#include "engine/Math.h"

namespace Engine {

// What a camera gives world ray casts: the world point that a screen point shows, on the camera's
// near side. The ray from there runs along +z, into the scene.
class IScreenToWorld {
public:
    virtual ~IScreenToWorld() = default;
    virtual Vector3 ScreenToWorldPoint(Vector2 screenPoint) const = 0;
};

} // namespace Engine
