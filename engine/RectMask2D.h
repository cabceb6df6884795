#pragma once

#include "engine/Component.h"

namespace Engine {

// Clips its descendants to its own rectangle: what lies outside is neither shown nor hit, as the
// rows of a scroll view that have scrolled out of its viewport.
class RectMask2D final : public Component {};

} // namespace Engine
