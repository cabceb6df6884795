#pragma once

#include "engine/Math.h"

namespace Engine {

// The screen that root canvases fill, in pixels with the origin at the lower left. Set by the app
// from the device (1080 x 1920 until then) and by tests.
class Screen {
public:
    static float width();
    static float height();
    static Vector2 size() { return {width(), height()}; }
    static void SetSize(float width, float height);
};

} // namespace Engine
