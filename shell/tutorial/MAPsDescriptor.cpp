/*
 * Turns an alignment into a normalized anchor point with y growing upwards, so TopRight gives (1,
 * 1) and Bottom gives (0.5, 0).
 */
#include "shell/tutorial/MAPsDescriptor.h"

namespace Nimbrel::Scene {

Engine::Vector2 AnchorOf(ALIGNMENT alignment) {
    switch (alignment) {
    case ALIGNMENT::Top:
        return {0.5f, 1};
    case ALIGNMENT::TopLeft:
        return {0, 1};
    case ALIGNMENT::TopRight:
        return {1, 1};
    case ALIGNMENT::Bottom:
        return {0.5f, 0};
    case ALIGNMENT::BottomLeft:
        return {0, 0};
    case ALIGNMENT::BottomRight:
        return {1, 0};
    case ALIGNMENT::Left:
        return {0, 0.5f};
    case ALIGNMENT::Right:
        return {1, 0.5f};
    case ALIGNMENT::Center:
        // Center shares the final return with values outside the enumeration.
        break;
    }
    return {0.5f, 0.5f};
}

} // namespace Nimbrel::Scene
