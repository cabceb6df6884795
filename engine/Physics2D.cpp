/*
 * Answers point and ray queries by testing the current run's active colliders one by one. Each
 * collider is treated as a flat shape on the plane of its object's z, so a ray query becomes a
 * plane intersection followed by a 2D point test. Screen queries first turn the point into a ray
 * and then take the same path.
 */
#include "engine/Physics2D.h"

#include "engine/Collider2D.h"
#include "engine/GameObject.h"
#include "engine/IScreenToWorld.h"
#include "engine/Runtime.h"

#include <algorithm>
#include <cmath>

namespace Engine {

GameObject* RaycastHit2D::gameObject() const {
    return collider ? &collider->gameObject() : nullptr;
}

namespace {
// Active, enabled colliders in hierarchy order.
std::vector<Collider2D*> Colliders() {
    std::vector<Collider2D*> out;
    for (auto* c : Runtime::Current().FindObjectsOfType<Collider2D>())
        if (c->isActiveAndEnabled())
            out.push_back(c);
    return out;
}
} // namespace

std::vector<RaycastHit2D> Physics2D::GetRayIntersectionAll(Ray ray, float distance) {
    struct Hit {
        RaycastHit2D hit;
        std::size_t order;
    };
    std::vector<Hit> hits;
    float length = ray.direction.Length();
    // A ray without a z component runs parallel to the collider planes, and the division below
    // would be by zero.
    if (length == 0 || ray.direction.z == 0)
        return {};
    auto colliders = Colliders();
    for (std::size_t i = 0; i < colliders.size(); ++i) {
        Collider2D* c = colliders[i];
        // t counts direction vectors, not world units, hence the scaling by length. From z -10
        // with direction (0, 0, 2), a collider at z 0 gives t 5 and a distance of 10.
        float t = (c->gameObject().position().z - ray.origin.z) / ray.direction.z;
        float along = t * length;
        // A negative t means the plane lies behind the origin.
        if (t < 0 || along > distance)
            continue;
        Vector3 p = ray.origin + ray.direction * t;
        if (c->OverlapPoint(p.xy()))
            hits.push_back({{c, p.xy(), along}, i});
    }
    // The hierarchy index breaks ties, so the result is fully determined even though std::sort is
    // not stable.
    std::sort(hits.begin(), hits.end(), [](const Hit& a, const Hit& b) {
        if (a.hit.distance != b.hit.distance)
            return a.hit.distance < b.hit.distance;
        return a.order > b.order;
    });
    std::vector<RaycastHit2D> out;
    for (auto& h : hits)
        out.push_back(h.hit);
    return out;
}

RaycastHit2D Physics2D::GetRayIntersection(Ray ray, float distance) {
    auto all = GetRayIntersectionAll(ray, distance);
    return all.empty() ? RaycastHit2D{} : all.front();
}

Ray Physics2D::ScreenPointToRay(const IScreenToWorld& camera, Vector2 screenPoint) {
    // The direction has length 1 along z, so hit distances equal the difference in z.
    return {camera.ScreenToWorldPoint(screenPoint), {0, 0, 1}};
}

RaycastHit2D Physics2D::RaycastFromScreen(const IScreenToWorld& camera, Vector2 screenPoint, float distance) {
    return GetRayIntersection(ScreenPointToRay(camera, screenPoint), distance);
}

Collider2D* Physics2D::OverlapPoint(Vector2 worldPoint) {
    auto colliders = Colliders();
    // Walked backwards because later objects in the hierarchy count as being on top.
    for (auto it = colliders.rbegin(); it != colliders.rend(); ++it)
        if ((*it)->OverlapPoint(worldPoint))
            return *it;
    return nullptr;
}

} // namespace Engine
