/*
 * Measures and places children in equal cells. The calculate passes turn the child count and the
 * constraint into the size to ask for, and the set passes size the children and then place them.
 * Width must be settled before height is calculated, because without a constraint the rectangle's
 * current width decides how many rows are needed.
 */
#include "engine/GridLayoutGroup.h"

#include "engine/RectTransform.h"

#include <algorithm>
#include <climits>
#include <cmath>

namespace Engine {

namespace {
// 7 children in 3 columns give (7 + 3 - 1) / 3 = 3 rows; a divisor of zero or less gives 0 instead
// of dividing.
int CeilDiv(int a, int b) {
    return b <= 0 ? 0 : (a + b - 1) / b;
}
} // namespace

void GridLayoutGroup::AppendSignature(std::vector<float>& out) const {
    LayoutGroup::AppendSignature(out);
    out.insert(out.end(), {cellSize.x, cellSize.y, spacing.x, spacing.y, static_cast<float>(constraint),
                           static_cast<float>(constraintCount)});
}

void GridLayoutGroup::CalculateLayoutInputHorizontal() {
    LayoutGroup::CalculateLayoutInputHorizontal();
    int count = static_cast<int>(_rectChildren.size());
    int minColumns = 1, preferredColumns = 1;
    if (constraint == Constraint::FixedColumnCount) {
        minColumns = preferredColumns = constraintCount;
    } else if (constraint == Constraint::FixedRowCount) {
        minColumns = preferredColumns = CeilDiv(count, constraintCount);
    } else {
        // Prefers a roughly square grid: 10 children give ceil(3.16) = 4 columns, while the
        // minimum stays at 1.
        preferredColumns = static_cast<int>(std::ceil(std::sqrt(static_cast<float>(count))));
    }
    // Each column brings a spacing and one is taken off again: 3 columns of 100 with spacing 10
    // need 330 - 10 = 320, plus padding.
    SetLayoutInputForAxis(padding.horizontal() + (cellSize.x + spacing.x) * minColumns - spacing.x,
                          padding.horizontal() + (cellSize.x + spacing.x) * preferredColumns - spacing.x, -1,
                          0);
}

void GridLayoutGroup::CalculateLayoutInputVertical() {
    int count = static_cast<int>(_rectChildren.size());
    int rows;
    if (constraint == Constraint::FixedColumnCount) {
        rows = CeilDiv(count, constraintCount);
    } else if (constraint == Constraint::FixedRowCount) {
        rows = constraintCount;
    } else {
        float width = rectTransform().size().x;
        // The 0.001 keeps rounding from losing a column that just fits: width 320 without padding,
        // cells of 100 and spacing 10 give 330.001 / 110, so 3.
        int columns =
            std::max(1, static_cast<int>(std::floor((width - padding.horizontal() + spacing.x + 0.001f) /
                                                    (cellSize.x + spacing.x))));
        rows = CeilDiv(count, columns);
    }
    float need = padding.vertical() + (cellSize.y + spacing.y) * rows - spacing.y;
    SetLayoutInputForAxis(need, need, -1, 1);
}

void GridLayoutGroup::CellCounts(int& columns, int& rows) const {
    int count = static_cast<int>(_rectChildren.size());
    Vector2 size = rectTransform().size();
    if (constraint == Constraint::FixedColumnCount) {
        columns = constraintCount;
        rows = count > 0 ? CeilDiv(count, columns) : 1;
    } else if (constraint == Constraint::FixedRowCount) {
        rows = constraintCount;
        columns = count > 0 ? CeilDiv(count, rows) : 1;
    } else {
        // A step of zero or less cannot be divided by to any use, so the count is left unbounded
        // and columnCount cuts it to the number of children.
        columns =
            cellSize.x + spacing.x <= 0
                ? INT_MAX
                : std::max(1,
                           static_cast<int>(std::floor((size.x - padding.horizontal() + spacing.x + 0.001f) /
                                                       (cellSize.x + spacing.x))));
        rows =
            cellSize.y + spacing.y <= 0
                ? INT_MAX
                : std::max(1, static_cast<int>(std::floor((size.y - padding.vertical() + spacing.y + 0.001f) /
                                                          (cellSize.y + spacing.y))));
    }
    columns = std::max(columns, 1);
    rows = std::max(rows, 1);
}

int GridLayoutGroup::columnCount() const {
    int columns, rows;
    CellCounts(columns, rows);
    int count = static_cast<int>(_rectChildren.size());
    return std::clamp(columns, 1, std::max(count, 1));
}

// Works from the columns, not from the rows of CellCounts, so the rows hold all children: 5
// children under a fixed 4 rows make 2 columns and so 3 rows.
int GridLayoutGroup::rowCount() const {
    int count = static_cast<int>(_rectChildren.size());
    return std::max(1, CeilDiv(count, columnCount()));
}

void GridLayoutGroup::SetLayoutHorizontal() {
    for (auto* child : _rectChildren) {
        Vector2 d = child->sizeDelta();
        // Both anchors sit at the upper left corner, so the size delta is the child's own size.
        child->SetAnchors({0, 1}, {0, 1});
        child->SetSizeDelta({cellSize.x, d.y});
    }
}

void GridLayoutGroup::SetLayoutVertical() {
    int count = static_cast<int>(_rectChildren.size());
    if (count == 0)
        return;
    int columns = columnCount();
    int rows = rowCount();
    Vector2 required{columns * cellSize.x + (columns - 1) * spacing.x,
                     rows * cellSize.y + (rows - 1) * spacing.y};
    Vector2 start{GetStartOffset(0, required.x), GetStartOffset(1, required.y)};
    for (int i = 0; i < count; ++i) {
        // Child 7 in 3 columns lands in column 1 of row 2, both counted from 0.
        int x = i % columns, y = i / columns;
        SetChildAlongAxis(*_rectChildren[i], 0, start.x + (cellSize.x + spacing.x) * static_cast<float>(x),
                          cellSize.x);
        SetChildAlongAxis(*_rectChildren[i], 1, start.y + (cellSize.y + spacing.y) * static_cast<float>(y),
                          cellSize.y);
    }
}

} // namespace Engine
