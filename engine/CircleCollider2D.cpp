/*
 * Compares squared distances, avoiding a square root; the rim is inside.
 */
#include "engine/CircleCollider2D.h"

namespace Engine {

bool CircleCollider2D::ContainsLocal(Vector2 p) const {
    return p.x * p.x + p.y * p.y <= radius * radius;
}

} // namespace Engine
