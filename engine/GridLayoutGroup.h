#pragma once

#include "engine/LayoutGroup.h"
#include "engine/Math.h"

namespace Engine {

// Children in cells of one size, filled row by row from the upper left. Without a constraint the
// columns are as many as fit the width; a fixed column or row count can be set instead.
class GridLayoutGroup : public LayoutGroup {
public:
    enum class Constraint { Flexible, FixedColumnCount, FixedRowCount };

    Vector2 cellSize{100, 100};
    Vector2 spacing;
    Constraint constraint = Constraint::Flexible;
    int constraintCount = 2;

    // The columns and rows that the current children fill.
    int columnCount() const;
    int rowCount() const;

    void CalculateLayoutInputHorizontal() override;
    void CalculateLayoutInputVertical() override;
    void SetLayoutHorizontal() override;
    void SetLayoutVertical() override;

protected:
    void AppendSignature(std::vector<float>& out) const override;

private:
    void CellCounts(int& columns, int& rows) const;
};

} // namespace Engine
