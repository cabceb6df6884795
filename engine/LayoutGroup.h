#pragma once

#include "engine/Component.h"
#include "engine/TextAnchor.h"

#include <vector>

namespace Engine {

class RectTransform;

// Inner margins of a layout, in pixels.
struct RectOffset {
    float left = 0, right = 0, top = 0, bottom = 0;

    bool operator==(const RectOffset&) const = default;
    float horizontal() const { return left + right; }
    float vertical() const { return top + bottom; }
};

// Places the active children of its rectangle. A layout runs in four steps, each overridable:
// horizontal input (the sizes it needs), horizontal placement, vertical input, vertical placement.
// It runs again in the frame's late step when anything it reads has changed (or SetDirty was
// called), and at once on LayoutRebuilder::ForceRebuildLayoutImmediate. A laid-out child is anchored
// to the top-left corner.
class LayoutGroup : public Component {
public:
    RectOffset padding;
    TextAnchor childAlignment = TextAnchor::UpperLeft;

    void SetDirty() { _dirty = true; }
    // Runs the four steps now.
    void Rebuild();
    // The active children with a rectangle that do not ignore layout, in sibling order.
    std::vector<RectTransform*> rectChildren() const;
    RectTransform& rectTransform() const;

    float totalMinSize(int axis) const { return _totalMin[axis]; }
    float totalPreferredSize(int axis) const { return _totalPreferred[axis]; }
    float totalFlexibleSize(int axis) const { return _totalFlexible[axis]; }

    virtual void CalculateLayoutInputHorizontal();
    virtual void CalculateLayoutInputVertical();
    virtual void SetLayoutHorizontal() = 0;
    virtual void SetLayoutVertical() = 0;

protected:
    void Awake() override;
    void OnEnable() override { _dirty = true; }
    void LateUpdate() override;

    // Adds the group's own settings to the change check.
    virtual void AppendSignature(std::vector<float>& out) const;
    void SetLayoutInputForAxis(float totalMin, float totalPreferred, float totalFlexible, int axis);
    // Where content of the given size starts on the axis, after padding and alignment.
    float GetStartOffset(int axis, float requiredSpaceWithoutPadding) const;
    float GetAlignmentOnAxis(int axis) const;
    // Places a child at pos from the left (axis 0) or top (axis 1) edge, with the size or keeping its own.
    static void SetChildAlongAxis(RectTransform& child, int axis, float pos, float size);
    static void SetChildAlongAxis(RectTransform& child, int axis, float pos);

    std::vector<RectTransform*> _rectChildren;

private:
    // What the layout read last time; a change makes it run again.
    struct InputSignature {
        std::vector<float> values;
        std::vector<const RectTransform*> children;
        bool operator==(const InputSignature&) const = default;
    };
    InputSignature Signature() const;

    float _totalMin[2] = {0, 0};
    float _totalPreferred[2] = {0, 0};
    float _totalFlexible[2] = {0, 0};
    bool _dirty = true;
    InputSignature _lastSignature;
};

} // namespace Engine
