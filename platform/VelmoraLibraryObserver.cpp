#include "platform/VelmoraLibraryObserver.h"

#include <functional>

namespace Platform {

std::size_t VelmoraLibraryObserver::HashCode() const {
    return std::hash<const void*>{}(this);
}

} // namespace Platform
