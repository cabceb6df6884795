#pragma once

#include "engine/Component.h"
#include "engine/Math.h"

namespace Engine {

class GameObject;

// Where a rectangle of a screen sits: its pivot's screen position, its cumulative scale, and its
// rectangle in its own space (relative to the pivot, before scaling).
struct UiFrame {
    Vector2 origin;
    Vector2 scale = Vector2::One();
    Rect rect;

    bool operator==(const UiFrame&) const = default;
    Rect ScreenRect() const;
};

// A UI rectangle laid out against its parent's rectangle. Anchors are fractions of the parent
// rectangle; the anchored position places the pivot relative to the anchors' reference point; the
// size delta is what the rectangle adds to the anchors' span. Scale is the object's transform scale,
// and the object's transform follows the pivot, so moving the transform moves the rectangle too.
// Rotation is not applied to UI rectangles.
class RectTransform final : public Component {
public:
    enum class Axis { Horizontal, Vertical };
    enum class Edge { Left, Right, Top, Bottom };

    Vector2 anchorMin() const { return _anchorMin; }
    Vector2 anchorMax() const { return _anchorMax; }
    Vector2 pivot() const { return _pivot; }
    Vector2 anchoredPosition() const;
    Vector2 sizeDelta() const { return _sizeDelta; }
    Vector3 localScale() const;
    void SetAnchorMin(Vector2 value);
    void SetAnchorMax(Vector2 value);
    void SetAnchors(Vector2 min, Vector2 max);
    void SetPivot(Vector2 value);
    void SetAnchoredPosition(Vector2 value);
    void SetSizeDelta(Vector2 value);
    void SetLocalScale(Vector3 value);
    // Sets the size on one axis whatever the anchors span.
    void SetSizeWithCurrentAnchors(Axis axis, float size);
    // Anchors the axis to one parent edge and places the rectangle inset from it.
    void SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size);

    // The rectangle in its own space, relative to its pivot.
    Rect rect() const;
    Vector2 size() const;
    // The rectangle in the parent's space (after this rectangle's scale).
    Rect rectInParent() const;
    Rect screenRect() const;
    bool ContainsScreenPoint(Vector2 screenPoint) const;
    // A screen point in this rectangle's own space (relative to its pivot).
    Vector2 ScreenToLocalPoint(Vector2 screenPoint) const;

    static RectTransform* Of(const GameObject& object);
    // The object's rectangle, added when it has none.
    static RectTransform& Ensure(GameObject& object);
    // The screen placement of any object: a root canvas fills the screen; a plain object is a
    // point at its transform position.
    static UiFrame FrameOf(const GameObject& object);
    // The rectangle an object's children lay out against, in the object's own space.
    static Rect LocalRectOf(const GameObject& object);

private:
    // The pivot's position in the parent's space, given the parent's rectangle; the transform is
    // kept in step with it.
    Vector2 LocalPositionIn(Rect parentRect) const;
    Vector2 SizeIn(Rect parentRect) const;
    void Reconcile() const;
    void WriteTransform() const;

    Vector2 _anchorMin{0.5f, 0.5f};
    Vector2 _anchorMax{0.5f, 0.5f};
    Vector2 _pivot{0.5f, 0.5f};
    Vector2 _sizeDelta{100, 100};
    mutable Vector2 _anchoredPosition;
    mutable Vector2 _writtenLocal;
    mutable bool _written = false;
};

} // namespace Engine
