/*
 * Maps between screen pixels and world units for an orthographic camera, and finds the enabled
 * cameras. The two directions are inverses: screen to world scales, turns by the object's z
 * rotation and adds its position, while world to screen undoes these steps in reverse order.
 * Screen size is read on every call, so nothing here needs refreshing when it changes.
 */
#include "engine/Camera.h"

#include "engine/GameObject.h"
#include "engine/Runtime.h"
#include "engine/Screen.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <numbers>

namespace Engine {

namespace {

// Positive degrees turn counterclockwise: (1, 0) by 90 gives about (0, 1).
Vector2 Rotate(Vector2 v, float degrees) {
    float radians = degrees * std::numbers::pi_v<float> / 180;
    float c = std::cos(radians), s = std::sin(radians);
    return {v.x * c - v.y * s, v.x * s + v.y * c};
}

} // namespace

int Camera::pixelWidth() const {
    return static_cast<int>(Screen::width());
}

int Camera::pixelHeight() const {
    return static_cast<int>(Screen::height());
}

float Camera::aspect() const {
    return Screen::width() / Screen::height();
}

float Camera::UnitsPerPixel() const {
    assert(orthographic && "only orthographic cameras map points");
    // The view is twice orthographicSize high, so size 5 on a screen 1000 pixels high gives 0.01
    // units per pixel. Both axes use this factor, and the visible width follows from the aspect.
    return 2 * orthographicSize / Screen::height();
}

Vector3 Camera::ScreenToWorldPoint(Vector3 screenPoint) const {
    float unit = UnitsPerPixel();
    Vector2 offset{(screenPoint.x - Screen::width() / 2) * unit,
                   (screenPoint.y - Screen::height() / 2) * unit};
    Vector3 eye = gameObject().position();
    Vector2 world = eye.xy() + Rotate(offset, gameObject().rotationZ());
    return {world.x, world.y, eye.z + screenPoint.z};
}

Vector3 Camera::ScreenToWorldPoint(Vector2 screenPoint) const {
    return ScreenToWorldPoint(Vector3{screenPoint.x, screenPoint.y, 0});
}

Vector3 Camera::WorldToScreenPoint(Vector3 worldPoint) const {
    float unit = UnitsPerPixel();
    Vector3 eye = gameObject().position();
    Vector2 offset = Rotate((worldPoint - eye).xy(), -gameObject().rotationZ());
    return {offset.x / unit + Screen::width() / 2, offset.y / unit + Screen::height() / 2,
            worldPoint.z - eye.z};
}

Camera* Camera::main() {
    // Asked every frame by the boards: found in place, without a list of every camera.
    return Runtime::Current().FindFirstObjectOfType<Camera>([](const Camera& camera) {
        return camera.isActiveAndEnabled() && camera.gameObject().tag() == "MainCamera";
    });
}

std::vector<Camera*> Camera::allCameras() {
    std::vector<Camera*> out;
    for (auto* camera : Runtime::Current().FindObjectsOfType<Camera>())
        if (camera->isActiveAndEnabled())
            out.push_back(camera);
    // A stable sort keeps cameras of equal depth in the order they were found.
    std::stable_sort(out.begin(), out.end(), [](Camera* a, Camera* b) { return a->depth < b->depth; });
    return out;
}

} // namespace Engine
