#pragma once

#include "engine/Canvas.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/RectTransform.h"
#include "engine/Runtime.h"

#include <string>

// Builders for small screens: a root canvas filling the 1080 x 1920 screen and widgets placed by
// their lower-left corner in screen pixels.
namespace UiTest {

inline Engine::GameObject& MakeCanvas(Engine::Runtime& rt, const std::string& name, int sortingOrder = 0) {
    auto& o = rt.CreateObject(name);
    o.AddComponent<Engine::Canvas>().sortingOrder = sortingOrder;
    return o;
}

// A child rectangle anchored at its parent's lower-left corner, pivot at its own lower left.
inline Engine::RectTransform& Place(Engine::GameObject& o, Engine::Rect r) {
    auto& rect = Engine::RectTransform::Ensure(o);
    rect.SetAnchors({0, 0}, {0, 0});
    rect.SetPivot({0, 0});
    rect.SetSizeDelta({r.width, r.height});
    rect.SetAnchoredPosition({r.x, r.y});
    return rect;
}

inline Engine::GameObject& MakeImage(Engine::Runtime& rt, const std::string& name, Engine::GameObject& parent,
                                     Engine::Rect r) {
    auto& o = rt.CreateObject(name, &parent);
    Place(o, r);
    o.AddComponent<Engine::Image>();
    return o;
}

} // namespace UiTest
