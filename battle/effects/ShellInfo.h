#pragma once

#include "engine/Component.h"

namespace Nimbrel {

// On every hull template: whether the hull is a triangle, which turns in 4 directions, not 6.
class ShellInfo : public Engine::Component {
public:
    bool isTriangule = false;
};

} // namespace Nimbrel
