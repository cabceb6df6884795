/*
 * Tests a point against a centred rectangle, edges included.
 */
#include "engine/BoxCollider2D.h"

#include <cmath>

namespace Engine {

bool BoxCollider2D::ContainsLocal(Vector2 p) const {
    return std::fabs(p.x) <= size.x / 2 && std::fabs(p.y) <= size.y / 2;
}

} // namespace Engine
