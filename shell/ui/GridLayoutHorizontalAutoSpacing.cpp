#include "shell/ui/GridLayoutHorizontalAutoSpacing.h"

#include "engine/RectTransform.h"

#include <cmath>

namespace Talvex::CustomUI {

void GridLayoutHorizontalAutoSpacing::CalculateLayoutInputHorizontal() {
    float width = rectTransform().rect().width - padding.horizontal();
    float cell = cellSize.x;
    float m = _minSpacingX;
    float spacingX = m;
    if (cell + m > 0) {
        float n = std::floor((width + m) / (cell + m));
        // With one cell or none in a row there is no gap to spread the room over.
        if (n >= 2)
            spacingX = m + ((width + m) - (cell + m) * n) / (n - 1);
    }
    spacing = {spacingX, spacing.y};
    GridLayoutGroup::CalculateLayoutInputHorizontal();
}

} // namespace Talvex::CustomUI
