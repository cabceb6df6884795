/*
 * Tests a local point against the outline: first for lying on an edge, then by the even-odd rule,
 * so winding doesn't matter.
 */
#include "engine/PolygonCollider2D.h"

#include <cmath>

namespace Engine {

namespace {
bool OnSegment(Vector2 p, Vector2 a, Vector2 b) {
    // Zero when the three points are collinear; the bounds check below then limits the line to the
    // segment.
    float cross = (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x);
    if (std::fabs(cross) > 1e-5f)
        return false;
    return p.x >= std::fmin(a.x, b.x) - 1e-5f && p.x <= std::fmax(a.x, b.x) + 1e-5f &&
           p.y >= std::fmin(a.y, b.y) - 1e-5f && p.y <= std::fmax(a.y, b.y) + 1e-5f;
}
} // namespace

bool PolygonCollider2D::ContainsLocal(Vector2 p) const {
    std::size_t n = points.size();
    if (n < 3)
        return false;
    bool inside = false;
    for (std::size_t i = 0, j = n - 1; i < n; j = i++) {
        Vector2 a = points[i], b = points[j];
        if (OnSegment(p, a, b))
            return true; // the edge counts as inside, as for boxes and circles
        // Counting just one end as above makes a shared vertex cross once, and skips horizontal
        // edges, so b.y - a.y is not zero here.
        if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x)
            inside = !inside;
    }
    return inside;
}

} // namespace Engine
