/*
 * Measures children and places them, one axis at a time, axis 0 being x and axis 1 being y.
 * CalcAlongAxis combines the child sizes into the group's totals, and SetChildrenAlongAxis reads
 * those totals to share out the real size, so for each axis it must run second. Both take child
 * sizes from GetChildSizes, which keeps measuring and placing in agreement.
 */
#include "engine/HorizontalOrVerticalLayoutGroup.h"

#include "engine/LayoutUtility.h"
#include "engine/RectTransform.h"

#include <algorithm>

namespace Engine {

void HorizontalOrVerticalLayoutGroup::AppendSignature(std::vector<float>& out) const {
    LayoutGroup::AppendSignature(out);
    out.insert(out.end(),
               {spacing, static_cast<float>(childControlWidth), static_cast<float>(childControlHeight),
                static_cast<float>(childForceExpandWidth), static_cast<float>(childForceExpandHeight)});
}

void HorizontalOrVerticalLayoutGroup::GetChildSizes(const RectTransform& child, int axis, float& min,
                                                    float& preferred, float& flexible) const {
    bool control = axis == 0 ? childControlWidth : childControlHeight;
    bool expand = axis == 0 ? childForceExpandWidth : childForceExpandHeight;
    // A child that is not controlled reports its current size as both min and preferred, so its
    // slot is not shrunk below that.
    if (!control) {
        Vector2 d = child.sizeDelta();
        min = axis == 0 ? d.x : d.y;
        preferred = min;
        flexible = 0;
    } else {
        min = LayoutUtility::GetMinSize(child, axis);
        preferred = LayoutUtility::GetPreferredSize(child, axis);
        flexible = LayoutUtility::GetFlexibleSize(child, axis);
    }
    // This applies to uncontrolled children too: their slot grows while they keep their size.
    if (expand)
        flexible = std::max(flexible, 1.0f);
}

void HorizontalOrVerticalLayoutGroup::CalcAlongAxis(int axis) {
    float combinedPadding = axis == 0 ? padding.horizontal() : padding.vertical();
    float totalMin = combinedPadding, totalPreferred = combinedPadding, totalFlexible = 0;
    // True when the axis crosses the direction of the layout: a row on axis 1 gives false != true,
    // a column on axis 1 gives true != true, so false.
    bool alongOtherAxis = _isVertical != (axis == 1);
    for (auto* child : _rectChildren) {
        float min, preferred, flexible;
        GetChildSizes(*child, axis, min, preferred, flexible);
        if (alongOtherAxis) {
            totalMin = std::max(min + combinedPadding, totalMin);
            totalPreferred = std::max(preferred + combinedPadding, totalPreferred);
            totalFlexible = std::max(flexible, totalFlexible);
        } else {
            totalMin += min + spacing;
            totalPreferred += preferred + spacing;
            totalFlexible += flexible;
        }
    }
    // Each child added a spacing after itself, so one is surplus: three children of 50 with
    // spacing 10 sum to 180 and need 170. An empty group added none.
    if (!alongOtherAxis && !_rectChildren.empty()) {
        totalMin -= spacing;
        totalPreferred -= spacing;
    }
    SetLayoutInputForAxis(totalMin, std::max(totalMin, totalPreferred), totalFlexible, axis);
}

void HorizontalOrVerticalLayoutGroup::SetChildrenAlongAxis(int axis) {
    Vector2 rectSize = rectTransform().size();
    float size = axis == 0 ? rectSize.x : rectSize.y;
    bool control = axis == 0 ? childControlWidth : childControlHeight;
    bool alongOtherAxis = _isVertical != (axis == 1);
    float alignment = GetAlignmentOnAxis(axis);
    if (alongOtherAxis) {
        float inner = size - (axis == 0 ? padding.horizontal() : padding.vertical());
        for (auto* child : _rectChildren) {
            float min, preferred, flexible;
            GetChildSizes(*child, axis, min, preferred, flexible);
            // With 180 inside the padding, a child of min 50 and preferred 100 gets 100, or the
            // full 180 if it is flexible. Its min holds even when the room is smaller.
            float required = std::clamp(inner, min, flexible > 0 ? std::max(min, size) : preferred);
            float start = GetStartOffset(axis, required);
            if (control) {
                SetChildAlongAxis(*child, axis, start, required);
            } else {
                Vector2 d = child->sizeDelta();
                // The child keeps its size and is aligned within its slot: a child of 100 in a
                // slot of 180 at alignment 0.5 moves by 40.
                float offsetInCell = (required - (axis == 0 ? d.x : d.y)) * alignment;
                SetChildAlongAxis(*child, axis, start + offsetInCell);
            }
        }
        return;
    }

    float pos = axis == 0 ? padding.left : padding.top;
    float flexibleMultiplier = 0;
    float surplus = size - totalPreferredSize(axis);
    // Spare room goes to flexible children by share: 60 left over for flexible sizes 1 and 2 adds
    // 20 and 40. If none is flexible, the start of the whole run moves instead.
    if (surplus > 0) {
        if (totalFlexibleSize(axis) == 0)
            pos = GetStartOffset(axis, totalPreferredSize(axis) -
                                           (axis == 0 ? padding.horizontal() : padding.vertical()));
        else
            flexibleMultiplier = surplus / totalFlexibleSize(axis);
    }
    // Between the two totals, children grow together from min to preferred: totals of 100 and 200
    // in a size of 150 give 0.5. Equal totals are skipped, as they would divide by zero.
    float minMaxLerp = 0;
    if (totalMinSize(axis) != totalPreferredSize(axis))
        minMaxLerp = std::clamp((size - totalMinSize(axis)) / (totalPreferredSize(axis) - totalMinSize(axis)),
                                0.0f, 1.0f);
    for (auto* child : _rectChildren) {
        float min, preferred, flexible;
        GetChildSizes(*child, axis, min, preferred, flexible);
        float childSize = Lerp(min, preferred, minMaxLerp) + flexible * flexibleMultiplier;
        if (control) {
            SetChildAlongAxis(*child, axis, pos, childSize);
        } else {
            Vector2 d = child->sizeDelta();
            float offsetInCell = (childSize - (axis == 0 ? d.x : d.y)) * alignment;
            SetChildAlongAxis(*child, axis, pos + offsetInCell);
        }
        Vector3 s = child->localScale();
        // The step follows the scaled size: a slot of 100 at scale 0.5 moves the next child on by
        // 50 plus spacing.
        pos += childSize * (axis == 0 ? s.x : s.y) + spacing;
    }
}

} // namespace Engine
