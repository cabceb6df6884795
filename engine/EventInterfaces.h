#pragma once

#include "engine/Math.h"

namespace Engine {

class GameObject;

// One pointer's state as the handlers see it. Positions are screen points.
struct PointerEventData {
    int pointerId = 0;
    Vector2 position;                            // where the pointer is now
    Vector2 pressPosition;                       // where it went down
    Vector2 delta;                               // moved since the last event
    GameObject* pointerPress = nullptr;          // the object that took the press (down or click handler)
    GameObject* rawPointerPress = nullptr;       // the topmost object hit by the press
    GameObject* pointerDrag = nullptr;           // the object that takes the drag
    GameObject* pointerCurrentRaycast = nullptr; // the topmost object under the pointer now
    bool dragging = false;
    bool eligibleForClick = false;
};

// Mix-ins for components that take pointer events. The event system looks for the first object
// from the hit one up its parents that has a handler, as the phone's event system does.
class IPointerDownHandler {
public:
    virtual ~IPointerDownHandler() = default;
    virtual void OnPointerDown(PointerEventData& eventData) = 0;
};
class IPointerUpHandler {
public:
    virtual ~IPointerUpHandler() = default;
    virtual void OnPointerUp(PointerEventData& eventData) = 0;
};
class IPointerClickHandler {
public:
    virtual ~IPointerClickHandler() = default;
    virtual void OnPointerClick(PointerEventData& eventData) = 0;
};
// Sent to the drag handler when the pointer goes down, before any drag starts.
class IInitializePotentialDragHandler {
public:
    virtual ~IInitializePotentialDragHandler() = default;
    virtual void OnInitializePotentialDrag(PointerEventData& eventData) = 0;
};
class IBeginDragHandler {
public:
    virtual ~IBeginDragHandler() = default;
    virtual void OnBeginDrag(PointerEventData& eventData) = 0;
};
class IDragHandler {
public:
    virtual ~IDragHandler() = default;
    virtual void OnDrag(PointerEventData& eventData) = 0;
};
class IEndDragHandler {
public:
    virtual ~IEndDragHandler() = default;
    virtual void OnEndDrag(PointerEventData& eventData) = 0;
};
class ISelectHandler {
public:
    virtual ~ISelectHandler() = default;
    virtual void OnSelect() = 0;
};
class IDeselectHandler {
public:
    virtual ~IDeselectHandler() = default;
    virtual void OnDeselect() = 0;
};

} // namespace Engine
