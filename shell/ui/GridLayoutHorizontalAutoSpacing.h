#pragma once

#include "engine/GridLayoutGroup.h"

namespace Talvex::CustomUI {

// A grid whose horizontal spacing is recomputed so that the cells of a row spread over the whole width,
// never closer than _minSpacingX.
class GridLayoutHorizontalAutoSpacing : public Engine::GridLayoutGroup {
public:
    float _minSpacingX = 0;

    void CalculateLayoutInputHorizontal() override;
};

} // namespace Talvex::CustomUI
