#pragma once

#include "engine/Component.h"
#include "engine/Math.h"

namespace Engine {

// A touch shape of a world object, in the object's own space (it moves, turns and scales with
// the object). World ray casts test these.
class Collider2D : public Component {
public:
    Vector2 offset;

    // Whether the world point lies inside the shape (its z is not considered).
    bool OverlapPoint(Vector2 worldPoint) const;

protected:
    // The test in the object's own space, offset already taken off.
    virtual bool ContainsLocal(Vector2 localPoint) const = 0;
};

} // namespace Engine
