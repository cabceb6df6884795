/*
 * Scrolls a content rectangle inside a viewport, by normalized position or by dragging. Rectangles
 * are compared in screen units, then the correction is divided by the content parent's scale
 * before it goes into the anchored position. A drag is either handled here or handed to an
 * enclosing scroll view at its start, and later drag events follow that choice.
 */
#include "engine/ScrollRect.h"

#include "engine/GameObject.h"
#include "engine/RectTransform.h"

#include <algorithm>
#include <cmath>

namespace Engine {

namespace {
// Sizes and edges closer than this count as equal, so rounding does not create a tiny scroll
// range.
constexpr float kEpsilon = 1e-3f;
float Min(const Rect& r, int axis) {
    return axis == 0 ? r.x : r.y;
}
float Size(const Rect& r, int axis) {
    return axis == 0 ? r.width : r.height;
}
float& Comp(Vector2& v, int axis) {
    return axis == 0 ? v.x : v.y;
}
float Comp(const Vector2& v, int axis) {
    return axis == 0 ? v.x : v.y;
}
} // namespace

void ScrollRect::Awake() {
    RectTransform::Ensure(gameObject());
}

RectTransform* ScrollRect::viewport() const {
    if (auto* v = _viewport.get())
        return v;
    // Without a viewport set, the object's own rectangle serves as one.
    return RectTransform::Of(gameObject());
}

// Gives 0 when the lower edges of content and viewport meet and 1 when the upper edges do. Content
// from -300 with size 1000 in a viewport from 0 with size 400 hides 600, so the result is 300 /
// 600 = 0.5.
float ScrollRect::NormalizedOnAxis(int axis) const {
    RectTransform* c = content();
    RectTransform* v = viewport();
    if (!c || !v)
        return 0;
    Rect cr = c->screenRect(), vr = v->screenRect();
    float hidden = Size(cr, axis) - Size(vr, axis);
    // Content that fits leaves no range to divide by, so the answer is just 1 or 0, by whether it
    // starts below the viewport's lower edge.
    if (hidden <= kEpsilon)
        return Min(vr, axis) > Min(cr, axis) + kEpsilon ? 1.0f : 0.0f;
    return (Min(vr, axis) - Min(cr, axis)) / hidden;
}

// Inverse of NormalizedOnAxis. It ignores the horizontal and vertical flags, so code can scroll an
// axis that dragging cannot.
void ScrollRect::SetNormalizedOnAxis(int axis, float value) {
    RectTransform* c = content();
    RectTransform* v = viewport();
    if (!c || !v)
        return;
    Rect cr = c->screenRect(), vr = v->screenRect();
    float hidden = Size(cr, axis) - Size(vr, axis);
    if (hidden <= kEpsilon)
        return;
    value = std::clamp(value, 0.0f, 1.0f);
    // With a lower edge at 0, 600 hidden and value 0.25, the content must start at -150; from -300
    // that is a move of 150, or 75 local units under a parent scale of 2.
    float wantedMin = Min(vr, axis) - value * hidden;
    float screenDelta = wantedMin - Min(cr, axis);
    const GameObject* parent = c->gameObject().parent();
    float scale = parent ? Comp(RectTransform::FrameOf(*parent).scale, axis) : 1.0f;
    if (scale == 0 || std::fabs(screenDelta) < 1e-6f)
        return;
    Vector2 p = c->anchoredPosition();
    Comp(p, axis) += screenDelta / scale;
    c->SetAnchoredPosition(p);
    onValueChanged.Invoke(normalizedPosition());
}

Vector2 ScrollRect::normalizedPosition() const {
    return {NormalizedOnAxis(0), NormalizedOnAxis(1)};
}
void ScrollRect::SetNormalizedPosition(Vector2 position) {
    // Each axis that moves raises its own event, so listeners may first see the new x with the old
    // y.
    SetNormalizedOnAxis(0, position.x);
    SetNormalizedOnAxis(1, position.y);
}
float ScrollRect::horizontalNormalizedPosition() const {
    return NormalizedOnAxis(0);
}
void ScrollRect::SetHorizontalNormalizedPosition(float value) {
    SetNormalizedOnAxis(0, value);
}
float ScrollRect::verticalNormalizedPosition() const {
    return NormalizedOnAxis(1);
}
void ScrollRect::SetVerticalNormalizedPosition(float value) {
    SetNormalizedOnAxis(1, value);
}

void ScrollRect::MoveContentTo(Vector2 anchoredPosition) {
    RectTransform* c = content();
    RectTransform* v = viewport();
    if (!c || !v)
        return;
    Vector2 before = c->anchoredPosition();
    Vector2 target = before;
    bool enabled[2] = {horizontal, vertical};
    for (int axis = 0; axis < 2; ++axis)
        if (enabled[axis])
            Comp(target, axis) = Comp(anchoredPosition, axis);
    // The wanted position is applied before measuring, so the rectangles below show where the
    // content would land.
    c->SetAnchoredPosition(target);

    // Keep the content covering the viewport; an axis whose content fits does not move.
    Rect cr = c->screenRect(), vr = v->screenRect();
    const GameObject* parent = c->gameObject().parent();
    Vector2 scale = parent ? RectTransform::FrameOf(*parent).scale : Vector2::One();
    Vector2 fixedPos = target;
    for (int axis = 0; axis < 2; ++axis) {
        if (!enabled[axis])
            continue;
        float s = Comp(scale, axis);
        if (Size(cr, axis) <= Size(vr, axis) + kEpsilon || s == 0) {
            Comp(fixedPos, axis) = Comp(before, axis);
            continue;
        }
        float offset = 0;
        float cMin = Min(cr, axis), cMax = cMin + Size(cr, axis);
        float vMin = Min(vr, axis), vMax = vMin + Size(vr, axis);
        // The content is larger than the viewport here, so at most one side can show a gap. A
        // lower edge at 50 against a viewport edge at 0 gives an offset of -50.
        if (cMin > vMin)
            offset = vMin - cMin;
        else if (cMax < vMax)
            offset = vMax - cMax;
        Comp(fixedPos, axis) += offset / s;
    }
    c->SetAnchoredPosition(fixedPos);
    // Comparing with the position before the move keeps a drag held against an edge from raising
    // events.
    if (fixedPos != before)
        onValueChanged.Invoke(normalizedPosition());
}

ScrollRect* ScrollRect::FindParentScrollRect() const {
    const GameObject* parent = gameObject().parent();
    return parent ? parent->GetComponentInParent<ScrollRect>() : nullptr;
}

bool ScrollRect::ShouldRouteToParent(const PointerEventData& eventData) const {
    Vector2 d = eventData.position - eventData.pressPosition;
    // A tie counts as vertical. A move of (30, 10) on a view that scrolls only vertically goes to
    // the parent.
    bool mostlyHorizontal = std::fabs(d.x) > std::fabs(d.y);
    return (mostlyHorizontal && !horizontal) || (!mostlyHorizontal && !vertical);
}

void ScrollRect::OnInitializePotentialDrag(PointerEventData& eventData) {
    // Drops the route of an earlier drag, so this press decides afresh.
    _routedTo.reset();
    // The view above hears of every press too, so it is ready if the drag comes to it.
    if (ScrollRect* parent = FindParentScrollRect())
        parent->OnInitializePotentialDrag(eventData);
}

void ScrollRect::OnBeginDrag(PointerEventData& eventData) {
    if (ShouldRouteToParent(eventData))
        if (ScrollRect* parent = FindParentScrollRect()) {
            _routedTo = parent;
            // The parent applies the same test, so a drag can pass up through several nested
            // views.
            parent->OnBeginDrag(eventData);
            return;
        }
    RectTransform* c = content();
    if (!c)
        return;
    _dragging = true;
    // Both start points stay fixed for the drag. Positions are computed from them rather than
    // summed up, so after overshooting an edge the pointer must come back before the content moves
    // again.
    _pointerStart = eventData.position;
    _contentStart = c->anchoredPosition();
}

void ScrollRect::OnDrag(PointerEventData& eventData) {
    if (ScrollRect* routed = _routedTo.get()) {
        routed->OnDrag(eventData);
        return;
    }
    RectTransform* c = content();
    if (!_dragging || !c)
        return;
    const GameObject* parent = c->gameObject().parent();
    Vector2 scale = parent ? RectTransform::FrameOf(*parent).scale : Vector2::One();
    Vector2 moved = eventData.position - _pointerStart;
    // A zero scale gives no movement on that axis instead of a division by zero.
    Vector2 local{scale.x == 0 ? 0 : moved.x / scale.x, scale.y == 0 ? 0 : moved.y / scale.y};
    MoveContentTo(_contentStart + local);
}

void ScrollRect::OnEndDrag(PointerEventData& eventData) {
    if (ScrollRect* routed = _routedTo.get()) {
        _routedTo.reset();
        routed->OnEndDrag(eventData);
        return;
    }
    _dragging = false;
}

} // namespace Engine
