/*
 * Runs the shared row-or-column code with axis 0 for width and 1 for height; the width calculation
 * first runs the LayoutGroup step.
 */
#include "engine/HorizontalLayoutGroup.h"

namespace Engine {

void HorizontalLayoutGroup::CalculateLayoutInputHorizontal() {
    LayoutGroup::CalculateLayoutInputHorizontal();
    CalcAlongAxis(0);
}
void HorizontalLayoutGroup::CalculateLayoutInputVertical() {
    CalcAlongAxis(1);
}
void HorizontalLayoutGroup::SetLayoutHorizontal() {
    SetChildrenAlongAxis(0);
}
void HorizontalLayoutGroup::SetLayoutVertical() {
    SetChildrenAlongAxis(1);
}

} // namespace Engine
