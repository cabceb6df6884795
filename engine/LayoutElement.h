#pragma once

#include "engine/Component.h"

namespace Engine {

// Overrides what a layout group reads of one child. A negative value means "not set".
class LayoutElement final : public Component {
public:
    bool ignoreLayout = false; // the layout group leaves this child where it is
    float minWidth = -1;
    float minHeight = -1;
    float preferredWidth = -1;
    float preferredHeight = -1;
    float flexibleWidth = -1;
    float flexibleHeight = -1;
};

} // namespace Engine
