#pragma once

#include "engine/Collider2D.h"

#include <vector>

namespace Engine {

// A closed polygon through the points in order (either winding).
class PolygonCollider2D final : public Collider2D {
public:
    std::vector<Vector2> points;

protected:
    bool ContainsLocal(Vector2 localPoint) const override;
};

} // namespace Engine
