/*
 * A rectangular touch shape, its full size in the object's own units.
 */
#pragma once

#include "engine/Collider2D.h"

namespace Engine {

class BoxCollider2D final : public Collider2D {
public:
    Vector2 size = Vector2::One();

protected:
    bool ContainsLocal(Vector2 localPoint) const override;
};

} // namespace Engine
