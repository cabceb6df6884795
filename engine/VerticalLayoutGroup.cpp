/*
 * Forwards each layout pass to the shared base code, with axis 0 for horizontal and 1 for
 * vertical.
 */
#include "engine/VerticalLayoutGroup.h"

namespace Engine {

void VerticalLayoutGroup::CalculateLayoutInputHorizontal() {
    // The LayoutGroup step runs first, and only in this pass.
    LayoutGroup::CalculateLayoutInputHorizontal();
    CalcAlongAxis(0);
}
void VerticalLayoutGroup::CalculateLayoutInputVertical() {
    CalcAlongAxis(1);
}
void VerticalLayoutGroup::SetLayoutHorizontal() {
    SetChildrenAlongAxis(0);
}
void VerticalLayoutGroup::SetLayoutVertical() {
    SetChildrenAlongAxis(1);
}

} // namespace Engine
