#pragma once

#include "engine/Math.h"

#include <limits>
#include <vector>

namespace Engine {

class Collider2D;
class GameObject;
class IScreenToWorld;

struct Ray {
    Vector3 origin;
    Vector3 direction{0, 0, 1};

    bool operator==(const Ray&) const = default;
};

struct RaycastHit2D {
    Collider2D* collider = nullptr;
    Vector2 point;      // where the ray meets the collider's plane
    float distance = 0; // along the ray from its origin

    bool operator==(const RaycastHit2D&) const = default;
    explicit operator bool() const { return collider != nullptr; }
    GameObject* gameObject() const;
};

// World ray casts against the 2D colliders of the loaded scenes (active and enabled ones only).
class Physics2D {
public:
    static constexpr float kInfinity = std::numeric_limits<float>::infinity();

    // Every collider the ray crosses within the distance, nearest first (equal distances: later in
    // the hierarchy first).
    static std::vector<RaycastHit2D> GetRayIntersectionAll(Ray ray, float distance = kInfinity);
    // The nearest, or an empty hit.
    static RaycastHit2D GetRayIntersection(Ray ray, float distance = kInfinity);
    // The ray from a camera through a screen point.
    static Ray ScreenPointToRay(const IScreenToWorld& camera, Vector2 screenPoint);
    // A tap's world ray cast: what the ray from the camera through the point hits first.
    static RaycastHit2D RaycastFromScreen(const IScreenToWorld& camera, Vector2 screenPoint,
                                          float distance = kInfinity);
    // The topmost collider over a world point, whatever its depth.
    static Collider2D* OverlapPoint(Vector2 worldPoint);
};

} // namespace Engine
