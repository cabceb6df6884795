/*
 * Turns pointer downs, moves and ups into calls on the handlers of UI objects. A ray cast walks
 * the loaded scenes in hierarchy order, numbers the active objects, drops targets that cannot be
 * hit and sorts the rest top first. PointerDown chooses the objects that take the press and the
 * drag, PointerMove decides whether the press has become a drag, and PointerUp delivers the ending
 * events and clears that state. Handlers run in the middle of these methods and may change the
 * screen, so the order of lookups, state changes and calls matters.
 */
#include "engine/EventSystem.h"

#include "engine/Canvas.h"
#include "engine/CanvasGroup.h"
#include "engine/GameObject.h"
#include "engine/Graphic.h"
#include "engine/PerRuntime.h"
#include "engine/RectMask2D.h"
#include "engine/RectTransform.h"
#include "engine/Runtime.h"

#include <algorithm>

namespace Engine {

namespace {

// Inactive or disabled components are left out, so HandlerObject passes over an object whose only
// handler is disabled and goes on to its parent.
template <class H> std::vector<H*> HandlersOn(GameObject& object) {
    std::vector<H*> out;
    for (auto& c : object.components())
        if (auto* h = dynamic_cast<H*>(c.get()); h && c->isActiveAndEnabled())
            out.push_back(h);
    return out;
}

// The first object from this one up whose components handle H.
template <class H> GameObject* HandlerObject(GameObject* from) {
    for (GameObject* o = from; o; o = o->parent())
        if (!HandlersOn<H>(*o).empty())
            return o;
    return nullptr;
}

// Null, destroyed and inactive targets are skipped, so callers can pass a lookup result unchecked.
// The handlers are gathered before the first call; one added during the event does not receive it.
template <class H, class F> bool Execute(GameObject* target, F call) {
    if (!target || target->destroyed() || !target->activeInHierarchy())
        return false;
    auto handlers = HandlersOn<H>(*target);
    for (auto* h : handlers)
        call(*h);
    return !handlers.empty();
}

// Needs at least one canvas on the object or above it, and every canvas on that path enabled. One
// disabled canvas far up blocks the whole branch.
bool CanvasesEnabled(const GameObject& object) {
    bool any = false;
    for (const GameObject* o = &object; o; o = o->parent())
        for (auto* c : o->GetComponents<Canvas>()) {
            if (!c->enabled())
                return false;
            any = true;
        }
    return any;
}

// Masks nest: the point must lie in every enabled mask from the object itself up to its root.
bool InsideMasks(const GameObject& object, Vector2 point) {
    for (const GameObject* o = &object; o; o = o->parent())
        for (auto* m : o->GetComponents<RectMask2D>())
            if (m->enabled() && !RectTransform::FrameOf(*o).ScreenRect().Contains(point))
                return false;
    return true;
}

// Walks the graphics that take ray casts wherever the point may be, in draw order: visit gets each
// with its sorting order and depth; where the point falls is for the caller to test.
template <class Visit> void RaycastTargets(GameObject& object, int& depth, Visit& visit) {
    // An inactive branch is left before it takes a depth number, and its children are not visited.
    if (!object.activeInHierarchy() || object.destroyed())
        return;
    // The parent takes its number before its children, and earlier siblings before later ones, so
    // a higher depth is drawn later. Graphics on one object share a number.
    int mine = depth++;
    for (auto* g : object.GetComponents<Graphic>()) {
        if (!g->enabled() || !g->raycastTarget)
            continue;
        Canvas* sorting = Canvas::SortingCanvasOf(object);
        if (!sorting || !CanvasesEnabled(object) || !CanvasGroup::GroupsBlockRaycasts(object))
            continue;
        visit(RaycastResult{&object, g, sorting->effectiveSortingOrder(), mine});
    }
    // Children are visited even when this object's own graphic was passed over, since a disabled
    // graphic does not hide them.
    for (auto* child : object.children())
        RaycastTargets(*child, depth, visit);
}

template <class Visit> void ForEachRaycastTarget(Visit visit) {
    // One counter runs through all scenes, so objects of a later scene in the list rank above
    // those of an earlier one at equal sorting order.
    int depth = 0;
    for (auto* scene : Runtime::Current().loadedScenes())
        for (auto* root : scene->rootObjects())
            RaycastTargets(*root, depth, visit);
}

void SortTopFirst(std::vector<RaycastResult>& hits) {
    // Sorting order outweighs depth: order 5 at depth 2 comes before order 0 at depth 9. The
    // stable sort keeps component order for graphics of the same object.
    std::stable_sort(hits.begin(), hits.end(), [](const RaycastResult& a, const RaycastResult& b) {
        if (a.sortingOrder != b.sortingOrder)
            return a.sortingOrder > b.sortingOrder;
        return a.depth > b.depth;
    });
}

} // namespace

EventSystem& EventSystem::Current() {
    return PerRuntime<EventSystem>();
}

std::vector<RaycastResult> EventSystem::RaycastAll(Vector2 screenPoint) const {
    std::vector<RaycastResult> out;
    ForEachRaycastTarget([&](const RaycastResult& target) {
        if (RectTransform::FrameOf(*target.gameObject).ScreenRect().Contains(screenPoint) &&
            InsideMasks(*target.gameObject, screenPoint))
            out.push_back(target);
    });
    SortTopFirst(out);
    return out;
}

// Does the same walk as RaycastAll but stores rectangles instead of testing a point. Each target's
// masks fill a half-open range of _masks: if the first target has two masks and the second none,
// the ranges are [0, 2) and [2, 2). Masks shared by several targets are stored once for each of
// them.
RaycastSnapshot EventSystem::Snapshot() const {
    RaycastSnapshot snapshot;
    ForEachRaycastTarget([&](const RaycastResult& target) {
        RaycastSnapshot::Target entry{target, RectTransform::FrameOf(*target.gameObject).ScreenRect(),
                                      snapshot._masks.size(), 0};
        for (const GameObject* o = target.gameObject; o; o = o->parent())
            for (auto* m : o->GetComponents<RectMask2D>())
                if (m->enabled())
                    snapshot._masks.push_back(RectTransform::FrameOf(*o).ScreenRect());
        entry.masksEnd = snapshot._masks.size();
        snapshot._targets.push_back(entry);
    });
    return snapshot;
}

std::vector<RaycastResult> RaycastSnapshot::RaycastAll(Vector2 screenPoint) const {
    std::vector<RaycastResult> out;
    for (const Target& target : _targets) {
        if (!target.rect.Contains(screenPoint))
            continue;
        // An empty mask range leaves this true, so an unmasked target needs only its own rectangle
        // to contain the point.
        bool inside = true;
        for (std::size_t i = target.masksBegin; inside && i < target.masksEnd; ++i)
            inside = _masks[i].Contains(screenPoint);
        if (inside)
            out.push_back(target.hit);
    }
    SortTopFirst(out);
    return out;
}

GameObject* EventSystem::RaycastTop(Vector2 screenPoint) const {
    auto hits = RaycastAll(screenPoint);
    return hits.empty() ? nullptr : hits.front().gameObject;
}

PointerEventData EventSystem::MakeEventData() const {
    // Handlers receive this copy of the state; what they write into it does not flow back into the
    // event system.
    PointerEventData e;
    e.position = _position;
    e.pressPosition = _pressPosition;
    e.delta = _delta;
    e.pointerPress = _pointerPress.get();
    e.rawPointerPress = _rawPointerPress.get();
    e.pointerDrag = _pointerDrag.get();
    e.pointerCurrentRaycast = _current.get();
    e.dragging = _dragging;
    e.eligibleForClick = _eligibleForClick;
    return e;
}

void EventSystem::SetSelectedGameObject(GameObject* object) {
    GameObject* previous = _selected.get();
    if (previous == object)
        return;
    // Stored before the callbacks, so a handler that reads the selection sees the new object, and
    // one that selects the same object again returns at once.
    _selected = object;
    Execute<IDeselectHandler>(previous, [](IDeselectHandler& h) { h.OnDeselect(); });
    Execute<ISelectHandler>(object, [](ISelectHandler& h) { h.OnSelect(); });
}

void EventSystem::PointerDown(Vector2 screenPoint) {
    // A second down without an up first ends the old press at its last position, so its handlers
    // still get their up event.
    if (_pressed)
        PointerUp(_position);
    _pressed = true;
    _position = _pressPosition = screenPoint;
    _delta = {};
    _dragging = false;
    _eligibleForClick = true;
    GameObject* hit = RaycastTop(screenPoint);
    _current = hit;
    _rawPointerPress = hit;

    // Both lookups come before any handler runs, so a selection or down handler that changes the
    // hierarchy cannot alter them.
    GameObject* press = HandlerObject<IPointerDownHandler>(hit);
    GameObject* clickHandler = HandlerObject<IPointerClickHandler>(hit);
    // A press on something that is not selectable clears the selection, as a tap on empty screen does.
    SetSelectedGameObject(HandlerObject<ISelectHandler>(hit));
    auto e = MakeEventData();
    if (press) {
        e.pointerPress = press;
        Execute<IPointerDownHandler>(press, [&](IPointerDownHandler& h) { h.OnPointerDown(e); });
    } else {
        // With no down handler in the chain, the click handler takes the press, so an object that
        // handles only clicks can still be clicked.
        press = clickHandler;
    }
    _pointerPress = press;
    // Looked up after OnPointerDown has run, so it sees changes made there. Only an IDragHandler
    // qualifies; an object with just a begin or end handler is not chosen.
    _pointerDrag = HandlerObject<IDragHandler>(hit);
    if (GameObject* drag = _pointerDrag.get()) {
        auto de = MakeEventData();
        Execute<IInitializePotentialDragHandler>(
            drag, [&](IInitializePotentialDragHandler& h) { h.OnInitializePotentialDrag(de); });
    }
}

void EventSystem::PointerMove(Vector2 screenPoint) {
    // Without a press, a move only records the position; no ray cast is made and no handler is
    // called.
    if (!_pressed) {
        _position = screenPoint;
        return;
    }
    // Must be computed before _position is overwritten.
    _delta = screenPoint - _position;
    _position = screenPoint;
    _current = RaycastTop(screenPoint);
    // Measured straight from the press point and reached at equality: with a threshold of 10, a
    // move from (0, 0) to (6, 8) counts. The lost click is not restored if the pointer comes back,
    // and it is lost even when nothing takes the drag.
    bool beyond = (_position - _pressPosition).Length() >= dragThreshold;
    if (beyond)
        _eligibleForClick = false;
    GameObject* drag = _pointerDrag.get();
    if (!drag)
        return;
    // OnBeginDrag is sent once per drag, and the same move goes on to send the first OnDrag.
    if (!_dragging && beyond) {
        _dragging = true;
        auto e = MakeEventData();
        Execute<IBeginDragHandler>(drag, [&](IBeginDragHandler& h) { h.OnBeginDrag(e); });
    }
    if (!_dragging)
        return;
    if (GameObject* press = _pointerPress.get(); press && press != drag) {
        // The press became a drag of something else: the pressed widget lets go without a click.
        auto e = MakeEventData();
        Execute<IPointerUpHandler>(press, [&](IPointerUpHandler& h) { h.OnPointerUp(e); });
        // Forgetting the press here keeps PointerUp from sending a second up event or a click.
        // When the pressed object is also the dragged one, it keeps the press until the real
        // release.
        _pointerPress.reset();
        _rawPointerPress.reset();
    }
    auto e = MakeEventData();
    Execute<IDragHandler>(drag, [&](IDragHandler& h) { h.OnDrag(e); });
}

void EventSystem::PointerUp(Vector2 screenPoint) {
    if (!_pressed)
        return;
    // The last stretch counts as a move first, so a release far from the press passes the
    // threshold test and does not click.
    if (screenPoint != _position)
        PointerMove(screenPoint);
    // Cleared before the handlers run, so a handler that calls PointerUp again returns at once.
    _pressed = false;
    _current = RaycastTop(screenPoint);
    GameObject* press = _pointerPress.get();
    auto e = MakeEventData();
    Execute<IPointerUpHandler>(press, [&](IPointerUpHandler& h) { h.OnPointerUp(e); });
    GameObject* clickHandler = HandlerObject<IPointerClickHandler>(_current.get());
    // The click handler found under the release must be the object that took the press, so sliding
    // off onto another button clicks neither. The order is up, click, end of drag.
    if (press && press == clickHandler && _eligibleForClick)
        Execute<IPointerClickHandler>(press, [&](IPointerClickHandler& h) { h.OnPointerClick(e); });
    if (GameObject* drag = _pointerDrag.get(); drag && _dragging)
        Execute<IEndDragHandler>(drag, [&](IEndDragHandler& h) { h.OnEndDrag(e); });
    _pointerPress.reset();
    _rawPointerPress.reset();
    _pointerDrag.reset();
    _dragging = false;
    _eligibleForClick = false;
}

GameObject* EventSystem::Tap(Vector2 screenPoint) {
    // Found before the press, because the handlers may remove or cover the object.
    GameObject* hit = RaycastTop(screenPoint);
    Ref<GameObject> kept = hit;
    PointerDown(screenPoint);
    PointerUp(screenPoint);
    return kept.getEvenIfDestroying();
}

void EventSystem::Drag(Vector2 from, Vector2 to, int steps) {
    PointerDown(from);
    steps = std::max(steps, 1);
    // Starts at 1 because the down already covers the start point. Four steps from x = 0 to 100
    // move to 25, 50, 75 and 100.
    for (int i = 1; i <= steps; ++i)
        PointerMove(Lerp(from, to, static_cast<float>(i) / static_cast<float>(steps)));
    PointerUp(to);
}

} // namespace Engine
