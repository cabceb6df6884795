/*
 * Collects the children to place, turns sizes and alignment into positions, and decides when to
 * lay out again. Rebuild finishes the horizontal axis before the vertical one, then stores a
 * signature of what was read. LateUpdate compares a fresh signature with the stored one, so a
 * changed padding or child size is noticed without a call to SetDirty. Derived classes supply the
 * two placement steps and share the cached child list and the totals per axis.
 */
#include "engine/LayoutGroup.h"

#include "engine/GameObject.h"
#include "engine/LayoutUtility.h"
#include "engine/RectTransform.h"

namespace Engine {

void LayoutGroup::Awake() {
    RectTransform::Ensure(gameObject());
}

RectTransform& LayoutGroup::rectTransform() const {
    return RectTransform::Ensure(gameObject());
}

std::vector<RectTransform*> LayoutGroup::rectChildren() const {
    std::vector<RectTransform*> out;
    for (auto* child : gameObject().children()) {
        if (!child->activeInHierarchy() || child->destroyed())
            continue;
        auto* r = RectTransform::Of(*child);
        if (r && !LayoutUtility::IgnoresLayout(*r))
            out.push_back(r);
    }
    return out;
}

// Refreshes the child list for the later steps; an override that does not call this leaves
// _rectChildren as it was.
void LayoutGroup::CalculateLayoutInputHorizontal() {
    _rectChildren = rectChildren();
}

void LayoutGroup::CalculateLayoutInputVertical() {}

void LayoutGroup::SetLayoutInputForAxis(float totalMin, float totalPreferred, float totalFlexible, int axis) {
    _totalMin[axis] = totalMin;
    _totalPreferred[axis] = totalPreferred;
    _totalFlexible[axis] = totalFlexible;
}

float LayoutGroup::GetAlignmentOnAxis(int axis) const {
    return axis == 0 ? HorizontalFraction(childAlignment) : VerticalFractionFromTop(childAlignment);
}

float LayoutGroup::GetStartOffset(int axis, float requiredSpaceWithoutPadding) const {
    float required = requiredSpaceWithoutPadding + (axis == 0 ? padding.horizontal() : padding.vertical());
    Vector2 size = rectTransform().size();
    float available = axis == 0 ? size.x : size.y;
    float surplus = available - required;
    // With width 100, left and right padding of 10 and content of 40, the surplus is 40, so an
    // alignment fraction of 0.5 starts the content at 30. Content that is too large gives a
    // negative surplus, and any fraction above 0 then moves the start back past the padding.
    return (axis == 0 ? padding.left : padding.top) + surplus * GetAlignmentOnAxis(axis);
}

void LayoutGroup::SetChildAlongAxis(RectTransform& child, int axis, float pos, float size) {
    child.SetInsetAndSizeFromParentEdge(axis == 0 ? RectTransform::Edge::Left : RectTransform::Edge::Top, pos,
                                        size);
}

void LayoutGroup::SetChildAlongAxis(RectTransform& child, int axis, float pos) {
    Vector2 d = child.sizeDelta();
    SetChildAlongAxis(child, axis, pos, axis == 0 ? d.x : d.y);
}

void LayoutGroup::AppendSignature(std::vector<float>& out) const {
    out.insert(out.end(), {padding.left, padding.right, padding.top, padding.bottom,
                           static_cast<float>(childAlignment)});
}

LayoutGroup::InputSignature LayoutGroup::Signature() const {
    InputSignature sig;
    auto& out = sig.values;
    Vector2 size = rectTransform().size();
    out.insert(out.end(), {size.x, size.y});
    AppendSignature(out);
    // Reads the children afresh instead of using _rectChildren, so one that was added, removed or
    // deactivated shows up. Their pointers are compared in order, so swapping two equal siblings
    // counts as a change too.
    for (auto* child : rectChildren()) {
        sig.children.push_back(child);
        Vector2 d = child->sizeDelta(), p = child->pivot();
        Vector3 s = child->localScale();
        out.insert(out.end(), {d.x, d.y, p.x, p.y, s.x, s.y});
        for (int axis = 0; axis < 2; ++axis)
            out.insert(out.end(), {LayoutUtility::GetMinSize(*child, axis),
                                   LayoutUtility::GetPreferredSize(*child, axis),
                                   LayoutUtility::GetFlexibleSize(*child, axis)});
    }
    return sig;
}

void LayoutGroup::Rebuild() {
    CalculateLayoutInputHorizontal();
    SetLayoutHorizontal();
    CalculateLayoutInputVertical();
    SetLayoutVertical();
    _dirty = false;
    // Taken after placement, since placing children can change the sizes the signature holds; an
    // earlier one would differ in the next LateUpdate and cause another rebuild.
    _lastSignature = Signature();
}

void LayoutGroup::LateUpdate() {
    if (_dirty || Signature() != _lastSignature)
        Rebuild();
}

} // namespace Engine
