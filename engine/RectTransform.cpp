/*
 * Turns anchors, pivot, anchored position and size delta into rectangles, and keeps the object's
 * transform in step with them. Sizes and frames are computed on demand by recursing through the
 * parents, up to a root canvas that takes its size from the screen. The transform can also be
 * moved from outside, so Reconcile must take up such a move before the position is written again;
 * _writtenLocal is what it compares with. Reading a frame also writes the positions along the way.
 */
#include "engine/RectTransform.h"

#include "engine/Canvas.h"
#include "engine/GameObject.h"
#include "engine/Screen.h"

#include <algorithm>

namespace Engine {

namespace {
Vector2 Mul(Vector2 a, Vector2 b) {
    return {a.x * b.x, a.y * b.y};
}
float Comp(Vector2 v, int axis) {
    return axis == 0 ? v.x : v.y;
}
void SetComp(Vector2& v, int axis, float value) {
    (axis == 0 ? v.x : v.y) = value;
}
} // namespace

// The origin is where the pivot lands, and the rectangle is relative to it. A negative scale swaps
// the ends, hence min and abs: origin 100, scale -1 and x from -20 to 40 give 120 and 60, so the
// result starts at 60 with width 60.
Rect UiFrame::ScreenRect() const {
    float x0 = origin.x + scale.x * rect.x, x1 = origin.x + scale.x * rect.xMax();
    float y0 = origin.y + scale.y * rect.y, y1 = origin.y + scale.y * rect.yMax();
    return {std::min(x0, x1), std::min(y0, y1), std::abs(x1 - x0), std::abs(y1 - y0)};
}

// Someone moved the transform directly (a shake, a position tween): the move counts as a change
// of the anchored position.
void RectTransform::Reconcile() const {
    // Until the first write there is no position to compare with, so whatever the transform holds
    // is not taken for a move.
    if (!_written)
        return;
    Vector2 now = gameObject().transform.localPosition->xy();
    if (now != _writtenLocal) {
        _anchoredPosition += now - _writtenLocal;
        // Remembering the new position keeps the same move from being added again on the next
        // call.
        _writtenLocal = now;
    }
}

// Every setter ends here: what it changed moves the rectangle even when the pivot stays put.
void RectTransform::WriteTransform() const {
    ChangeCounter::Bump();
    const GameObject* parent = gameObject().parent();
    Rect parentRect = parent ? LocalRectOf(*parent) : Rect{};
    Vector2 local = LocalPositionIn(parentRect);
    auto& t = gameObject().transform;
    // z is passed through, since the layout only decides x and y.
    t.localPosition = {local.x, local.y, t.localPosition->z};
    _writtenLocal = local;
    _written = true;
}

Vector2 RectTransform::anchoredPosition() const {
    Reconcile();
    return _anchoredPosition;
}

Vector3 RectTransform::localScale() const {
    return gameObject().transform.localScale;
}

void RectTransform::SetAnchorMin(Vector2 value) {
    Reconcile();
    _anchorMin = value;
    WriteTransform();
}
void RectTransform::SetAnchorMax(Vector2 value) {
    Reconcile();
    _anchorMax = value;
    WriteTransform();
}
void RectTransform::SetAnchors(Vector2 min, Vector2 max) {
    Reconcile();
    _anchorMin = min;
    _anchorMax = max;
    WriteTransform();
}
// The anchored position stays, so the rectangle shifts around the pivot: with both anchors at one
// point and a width of 100, going from pivot x 0 to 0.5 moves it 50 to the left.
void RectTransform::SetPivot(Vector2 value) {
    Reconcile();
    _pivot = value;
    WriteTransform();
}
// No Reconcile here: the whole anchored position is replaced, so an outside move would be
// overwritten anyway.
void RectTransform::SetAnchoredPosition(Vector2 value) {
    _anchoredPosition = value;
    WriteTransform();
}
void RectTransform::SetSizeDelta(Vector2 value) {
    Reconcile();
    _sizeDelta = value;
    WriteTransform();
}
void RectTransform::SetLocalScale(Vector3 value) {
    gameObject().transform.localScale = value;
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
    int a = axis == Axis::Horizontal ? 0 : 1;
    const GameObject* parent = gameObject().parent();
    Rect parentRect = parent ? LocalRectOf(*parent) : Rect{};
    Vector2 parentSize{parentRect.width, parentRect.height};
    Vector2 delta = _sizeDelta;
    // Solves SizeIn for the delta. With a parent 400 wide, anchors at 0.25 and 0.75 and a wanted
    // size of 300, the anchors already span 200, so the delta becomes 100.
    SetComp(delta, a, size - Comp(parentSize, a) * (Comp(_anchorMax, a) - Comp(_anchorMin, a)));
    SetSizeDelta(delta);
}

void RectTransform::SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size) {
    // Needed for the other axis, whose anchored position is kept and may still lack an outside
    // move.
    Reconcile();
    int axis = (edge == Edge::Top || edge == Edge::Bottom) ? 1 : 0;
    bool fromEnd = edge == Edge::Top || edge == Edge::Right;
    float anchor = fromEnd ? 1.0f : 0.0f;
    SetComp(_anchorMin, axis, anchor);
    SetComp(_anchorMax, axis, anchor);
    SetComp(_sizeDelta, axis, size);
    float p = Comp(_pivot, axis);
    // Places the pivot so that the near edge sits at the inset. For size 100, pivot 0.5 and inset
    // 10 this is 60 from the left or bottom, and -60 from the right or top.
    SetComp(_anchoredPosition, axis, fromEnd ? -inset - size * (1 - p) : inset + size * p);
    WriteTransform();
}

Vector2 RectTransform::SizeIn(Rect parentRect) const {
    Vector2 parentSize{parentRect.width, parentRect.height};
    // With equal anchors the delta is the size itself. Anchors at 0 and 1 stretch with the parent:
    // 400 wide with a delta of -20 gives 380.
    return Mul(_anchorMax - _anchorMin, parentSize) + _sizeDelta;
}

Vector2 RectTransform::LocalPositionIn(Rect parentRect) const {
    Vector2 parentSize{parentRect.width, parentRect.height};
    // The pivot picks the reference point between the two anchors. For a parent from x -200 to
    // 200, both anchors at 1 and an anchored x of -30 give -200 + 400 - 30 = 170.
    Vector2 anchorRef = _anchorMin + Mul(_anchorMax - _anchorMin, _pivot);
    return Vector2{parentRect.x, parentRect.y} + Mul(anchorRef, parentSize) + _anchoredPosition;
}

Rect RectTransform::rect() const {
    return LocalRectOf(gameObject());
}

Vector2 RectTransform::size() const {
    Rect r = rect();
    return {r.width, r.height};
}

// The result is relative to the parent's pivot and includes this object's own scale, which rect()
// leaves out.
Rect RectTransform::rectInParent() const {
    Reconcile();
    const GameObject* parent = gameObject().parent();
    Rect parentRect = parent ? LocalRectOf(*parent) : Rect{};
    Vector2 local = LocalPositionIn(parentRect);
    Rect r = rect();
    Vector3 s = localScale();
    return UiFrame{local, {s.x, s.y}, r}.ScreenRect();
}

Rect RectTransform::screenRect() const {
    return FrameOf(gameObject()).ScreenRect();
}

bool RectTransform::ContainsScreenPoint(Vector2 screenPoint) const {
    return screenRect().Contains(screenPoint);
}

Vector2 RectTransform::ScreenToLocalPoint(Vector2 screenPoint) const {
    UiFrame f = FrameOf(gameObject());
    // An axis scaled to zero has no inverse, so it answers 0. Otherwise this undoes the frame:
    // origin 420, scale 2 and screen x 430 give 5.
    auto div = [](float a, float b) { return b == 0 ? 0 : a / b; };
    return {div(screenPoint.x - f.origin.x, f.scale.x), div(screenPoint.y - f.origin.y, f.scale.y)};
}

RectTransform* RectTransform::Of(const GameObject& object) {
    return object.GetComponent<RectTransform>();
}

RectTransform& RectTransform::Ensure(GameObject& object) {
    if (auto* r = Of(object))
        return *r;
    return object.AddComponent<RectTransform>();
}

Rect RectTransform::LocalRectOf(const GameObject& object) {
    if (auto* canvas = object.GetComponent<Canvas>(); canvas && canvas->isRootCanvas()) {
        Vector2 s = Screen::size();
        // Centred on the origin: a screen of 800 by 600 spans x from -400 to 400.
        return {-s.x / 2, -s.y / 2, s.x, s.y};
    }
    const RectTransform* self = Of(object);
    if (!self)
        return {};
    const GameObject* parent = object.parent();
    // A parent that has neither a root canvas nor a RectTransform yields an empty rectangle, so
    // anchors add nothing and the size is just the delta.
    Vector2 size = self->SizeIn(parent ? LocalRectOf(*parent) : Rect{});
    return {-self->_pivot.x * size.x, -self->_pivot.y * size.y, size.x, size.y};
}

UiFrame RectTransform::FrameOf(const GameObject& object) {
    if (auto* canvas = object.GetComponent<Canvas>(); canvas && canvas->isRootCanvas()) {
        Vector2 s = Screen::size();
        // A root canvas at the top of the scene sits at the screen's centre, so that world
        // positions under it are screen positions.
        if (!object.parent()) {
            auto& t = canvas->gameObject().transform;
            t.localPosition = {s.x / 2, s.y / 2, t.localPosition->z};
        }
        // A root canvas ignores its own scale and any parent's frame.
        return {s / 2, Vector2::One(), LocalRectOf(object)};
    }
    const GameObject* parent = object.parent();
    UiFrame parentFrame = parent ? FrameOf(*parent) : UiFrame{};
    Vector2 local;
    if (const RectTransform* self = Of(object)) {
        // Must come before the write below, or a move made from outside would be lost.
        self->Reconcile();
        local = self->LocalPositionIn(parentFrame.rect);
        auto& t = self->gameObject().transform;
        t.localPosition = {local.x, local.y, t.localPosition->z};
        // Recorded because a resized parent can change the position computed here; otherwise the
        // next Reconcile would mistake that for an outside move and add it to the anchored
        // position.
        self->_writtenLocal = local;
        self->_written = true;
    } else {
        local = object.transform.localPosition->xy();
    }
    Vector3 s = object.transform.localScale;
    // The offset is scaled by the ancestors only, while the object's own scale applies to its
    // contents: a parent at x 400 with scale 2 puts a child with local x 10 at 420.
    return {parentFrame.origin + Mul(parentFrame.scale, local), Mul(parentFrame.scale, {s.x, s.y}),
            LocalRectOf(object)};
}

} // namespace Engine
