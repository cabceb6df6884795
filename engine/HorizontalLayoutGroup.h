/*
 * Fixes the shared row-or-column layout to a row by passing false for isVertical, and overrides
 * the four layout passes to use it.
 */
#pragma once

#include "engine/HorizontalOrVerticalLayoutGroup.h"

namespace Engine {

// Children left to right.
class HorizontalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
public:
    HorizontalLayoutGroup() : HorizontalOrVerticalLayoutGroup(false) {}

    void CalculateLayoutInputHorizontal() override;
    void CalculateLayoutInputVertical() override;
    void SetLayoutHorizontal() override;
    void SetLayoutVertical() override;
};

} // namespace Engine
