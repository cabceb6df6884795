#pragma once

#include "engine/Component.h"
#include "engine/EventInterfaces.h"
#include "engine/Object.h"
#include "engine/UIEvent.h"

namespace Engine {

class RectTransform;

// A scroll view: dragging moves its content within the viewport, kept so that the content always
// covers the viewport on each axis it overflows. A drag along an axis this view does not scroll goes
// whole (begin, moves, end) to the nearest scroll view above it, so a horizontal row inside a
// vertical list still scrolls the list. Normalized positions run 0 to 1 (vertical 1 = top).
class ScrollRect : public Component,
                   public IInitializePotentialDragHandler,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler {
public:
    bool horizontal = true;
    bool vertical = true;
    UIEvent<Vector2> onValueChanged; // the normalized position after it changed

    RectTransform* content() const { return _content.get(); }
    void SetContent(RectTransform* content) { _content = content; }
    // The viewport set, or the scroll view's own rectangle.
    RectTransform* viewport() const;
    void SetViewport(RectTransform* viewport) { _viewport = viewport; }

    Vector2 normalizedPosition() const;
    void SetNormalizedPosition(Vector2 position);
    float horizontalNormalizedPosition() const;
    void SetHorizontalNormalizedPosition(float value);
    float verticalNormalizedPosition() const;
    void SetVerticalNormalizedPosition(float value);
    bool isDragging() const { return _dragging; }

    void OnInitializePotentialDrag(PointerEventData& eventData) override;
    void OnBeginDrag(PointerEventData& eventData) override;
    void OnDrag(PointerEventData& eventData) override;
    void OnEndDrag(PointerEventData& eventData) override;

protected:
    void Awake() override;
    // The nearest scroll view above this one, if any.
    ScrollRect* FindParentScrollRect() const;
    // True when the drag moves mostly along an axis this view does not scroll.
    virtual bool ShouldRouteToParent(const PointerEventData& eventData) const;

private:
    float NormalizedOnAxis(int axis) const;
    void SetNormalizedOnAxis(int axis, float value);
    // Moves the content by a screen offset on the scrolled, overflowing axes, kept in bounds.
    void MoveContentTo(Vector2 anchoredPosition);

    Ref<RectTransform> _content;
    Ref<RectTransform> _viewport;
    Ref<ScrollRect> _routedTo;
    Vector2 _pointerStart;
    Vector2 _contentStart;
    bool _dragging = false;
};

} // namespace Engine
