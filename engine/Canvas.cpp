/*
 * Finds the canvas that governs an object by climbing from canvas to canvas. Nothing is cached, so
 * each call sees the current hierarchy and overrideSorting flags.
 */
#include "engine/Canvas.h"

#include "engine/GameObject.h"
#include "engine/RectTransform.h"

namespace Engine {

namespace {
Canvas* CanvasAbove(const GameObject& object) {
    // Starts at the parent so that a canvas on the object itself doesn't count as its own
    // ancestor.
    return object.parent() ? object.parent()->GetComponentInParent<Canvas>(true) : nullptr;
}
} // namespace

void Canvas::Awake() {
    RectTransform::Ensure(gameObject());
}

bool Canvas::isRootCanvas() const {
    return CanvasAbove(gameObject()) == nullptr;
}

Canvas* Canvas::rootCanvas() const {
    Canvas* root = const_cast<Canvas*>(this);
    while (Canvas* above = CanvasAbove(root->gameObject()))
        root = above;
    return root;
}

int Canvas::effectiveSortingOrder() const {
    const Canvas* c = this;
    while (!c->overrideSorting) {
        Canvas* above = CanvasAbove(c->gameObject());
        if (!above)
            break;
        // Without an override, a nested canvas of order 5 under a root of order 1 ends up with 1.
        c = above;
    }
    return c->sortingOrder;
}

Canvas* Canvas::SortingCanvasOf(const GameObject& object) {
    Canvas* c = object.GetComponentInParent<Canvas>(true);
    while (c && !c->overrideSorting) {
        Canvas* above = CanvasAbove(c->gameObject());
        if (!above)
            break;
        c = above;
    }
    return c;
}

} // namespace Engine
