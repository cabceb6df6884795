/*
 * Holds the screen size per runtime, starting at 1080 by 1920. A size change bumps the change
 * counter, even when the new size equals the old.
 */
#include "engine/Screen.h"

#include "engine/ChangeCounter.h"
#include "engine/PerRuntime.h"

#include <cassert>

namespace Engine {

namespace {
struct ScreenState {
    Vector2 size{1080, 1920};
};
} // namespace

float Screen::width() {
    return PerRuntime<ScreenState>().size.x;
}

float Screen::height() {
    return PerRuntime<ScreenState>().size.y;
}

void Screen::SetSize(float width, float height) {
    assert(width > 0 && height > 0);
    PerRuntime<ScreenState>().size = {width, height};
    ChangeCounter::Bump();
}

} // namespace Engine
