/*
 * A round touch shape, its radius in the object's own units.
 */
#pragma once

#include "engine/Collider2D.h"

namespace Engine {

class CircleCollider2D final : public Collider2D {
public:
    float radius = 0.5f;

protected:
    bool ContainsLocal(Vector2 localPoint) const override;
};

} // namespace Engine
