#pragma once

#include "shell/analytics/VelmoraEvent.h"

namespace Talvex::Velmora {

// A game-side observer of the library's events. Always called on the main thread.
class IEventObserver {
public:
    virtual ~IEventObserver() = default;
    virtual void notifyEvent(const VelmoraEvent& event) = 0;
};

} // namespace Talvex::Velmora
