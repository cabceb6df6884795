#pragma once

#include "platform/VelmoraLibraryTypes.h"

#include <cstddef>
#include <string>

namespace Platform {

// The library's observer interface. NotifyEvent is called on the library's own thread.
class VelmoraLibraryObserver {
public:
    virtual ~VelmoraLibraryObserver() = default;

    virtual void NotifyEvent(const VelmoraLibraryEvent& event) = 0;
    // The library keeps observers in sets: identity, a hash, and the hash as text in its logs.
    virtual bool Equals(const VelmoraLibraryObserver& other) const { return this == &other; }
    virtual std::size_t HashCode() const;
    virtual std::string ToString() const { return std::to_string(HashCode()); }
};

} // namespace Platform
