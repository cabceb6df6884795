/*
 * Fixes the shared horizontal-or-vertical layout to its vertical form through the constructor's
 * flag, while the four overrides choose the axis.
 */
#pragma once

#include "engine/HorizontalOrVerticalLayoutGroup.h"

namespace Engine {

// Children top to bottom.
class VerticalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
public:
    VerticalLayoutGroup() : HorizontalOrVerticalLayoutGroup(true) {}

    void CalculateLayoutInputHorizontal() override;
    void CalculateLayoutInputVertical() override;
    void SetLayoutHorizontal() override;
    void SetLayoutVertical() override;
};

} // namespace Engine
