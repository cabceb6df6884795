#pragma once

#include "engine/EventInterfaces.h"
#include "engine/Math.h"
#include "engine/Object.h"

#include <cstddef>
#include <vector>

namespace Engine {

class GameObject;
class Graphic;

// One UI hit, as RaycastAll lists them.
struct RaycastResult {
    GameObject* gameObject = nullptr;
    Graphic* graphic = nullptr;
    int sortingOrder = 0; // of the canvas it draws with
    int depth = 0;        // draw order across the loaded scenes; higher is on top

    bool operator==(const RaycastResult&) const = default;
};

// The ray cast targets of the screen as they stood when it was taken, for many ray casts in one
// frame: RaycastAll gives what EventSystem::RaycastAll gives at that point then, without walking the
// objects again. Hold it only while nothing on the screen changes (within one frame's reading).
class RaycastSnapshot {
public:
    std::vector<RaycastResult> RaycastAll(Vector2 screenPoint) const;

private:
    friend class EventSystem;
    struct Target {
        RaycastResult hit;
        Rect rect;
        std::size_t masksBegin = 0, masksEnd = 0; // the masks that clip it, in _masks
    };
    std::vector<Target> _targets; // in hierarchy order, as the walk found them
    std::vector<Rect> _masks;
};

// The pointer input of one run. Tests and the play driver inject pointer downs, moves and ups at
// screen points; the system ray casts the UI and sends the events to the handlers, one pointer at
// a time.
class EventSystem {
public:
    static EventSystem& Current();

    // Every raycast-target graphic under the point, top first: canvases by sorting order (higher
    // first), then later in the hierarchy first. Inactive objects, disabled graphics, branches under
    // a canvas group that does not block ray casts, and points clipped by a RectMask2D are skipped.
    std::vector<RaycastResult> RaycastAll(Vector2 screenPoint) const;
    GameObject* RaycastTop(Vector2 screenPoint) const;
    // The targets of every ray cast as they stand now, for many ray casts over an unchanged screen.
    RaycastSnapshot Snapshot() const;

    void PointerDown(Vector2 screenPoint);
    void PointerMove(Vector2 screenPoint);
    void PointerUp(Vector2 screenPoint);
    // Down and up at one point; returns the topmost object hit (null over no UI).
    GameObject* Tap(Vector2 screenPoint);
    // Down at from, steps moves along the line, up at to.
    void Drag(Vector2 from, Vector2 to, int steps = 10);

    bool pointerPressed() const { return _pressed; }
    Vector2 pointerPosition() const { return _position; }
    // Movement beyond this many pixels makes a press a drag, which never clicks.
    float dragThreshold = 10;

    GameObject* selectedGameObject() const { return _selected.get(); }
    // Deselects the previous object first (an input field ends its edit).
    void SetSelectedGameObject(GameObject* object);

private:
    PointerEventData MakeEventData() const;

    bool _pressed = false;
    Vector2 _position;
    Vector2 _pressPosition;
    Ref<GameObject> _pointerPress;
    Ref<GameObject> _rawPointerPress;
    Ref<GameObject> _pointerDrag;
    Ref<GameObject> _current;
    Ref<GameObject> _selected;
    bool _dragging = false;
    bool _eligibleForClick = false;
    Vector2 _delta;
};

} // namespace Engine
