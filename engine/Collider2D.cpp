/*
 * Brings a world point into the object's space and leaves the shape test to ContainsLocal.
 */
#include "engine/Collider2D.h"

#include "engine/GameObject.h"

namespace Engine {

bool Collider2D::OverlapPoint(Vector2 worldPoint) const {
    const GameObject& o = gameObject();
    Vector3 s = o.lossyScale();
    // A zero scale cannot be inverted, so nothing hits.
    if (s.x == 0 || s.y == 0)
        return false;
    Vector3 local = o.InverseTransformPoint({worldPoint.x, worldPoint.y, o.position().z});
    return ContainsLocal(local.xy() - offset);
}

} // namespace Engine
