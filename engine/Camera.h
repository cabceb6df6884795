#pragma once

#include "engine/Component.h"
#include "engine/IScreenToWorld.h"
#include "engine/Math.h"

#include <vector>

namespace Engine {

enum class CameraClearFlags { Skybox = 1, SolidColor = 2, DepthOnly = 3, Nothing = 4 };

// A view of the world through its object's position and z rotation, filling the Screen. It looks
// along +z. Only orthographic projection is supported.
class Camera : public Component, public IScreenToWorld {
public:
    bool orthographic = true;
    float orthographicSize = 5; // half the view's height in world units
    float depth = 0;            // cameras draw in rising depth
    CameraClearFlags clearFlags = CameraClearFlags::Skybox;
    Color backgroundColor = Color::Black();

    int pixelWidth() const;
    int pixelHeight() const;
    float aspect() const;

    // Screen pixels (origin lower left) to world; z is the distance ahead of the camera.
    Vector3 ScreenToWorldPoint(Vector3 screenPoint) const;
    // On the camera's own plane.
    Vector3 ScreenToWorldPoint(Vector2 screenPoint) const override;
    // World to screen pixels; z is the distance ahead of the camera.
    Vector3 WorldToScreenPoint(Vector3 worldPoint) const;

    // The first enabled camera tagged "MainCamera", or null.
    static Camera* main();
    // Every enabled camera, by rising depth.
    static std::vector<Camera*> allCameras();

private:
    float UnitsPerPixel() const;
};

} // namespace Engine
