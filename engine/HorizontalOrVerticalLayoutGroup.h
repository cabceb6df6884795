#pragma once

#include "engine/LayoutGroup.h"

namespace Engine {

// Children in a row or a column, spacing between them. With childControl a child's size on that
// axis comes from its min, preferred and flexible sizes; otherwise it keeps its own size.
// childForceExpand makes every child flexible, sharing out the spare room.
class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
public:
    float spacing = 0;
    bool childControlWidth = false;
    bool childControlHeight = false;
    bool childForceExpandWidth = false;
    bool childForceExpandHeight = false;

protected:
    explicit HorizontalOrVerticalLayoutGroup(bool isVertical) : _isVertical(isVertical) {}
    void CalcAlongAxis(int axis);
    void SetChildrenAlongAxis(int axis);
    void AppendSignature(std::vector<float>& out) const override;

private:
    void GetChildSizes(const RectTransform& child, int axis, float& min, float& preferred,
                       float& flexible) const;

    bool _isVertical;
};

} // namespace Engine
