#pragma once

#include <cstddef>
#include <vector>

namespace Engine {

// Records kept for tests and the trace (sounds played, analytics sent) must not grow with the
// length of a session: once a record holds twice the limit, the oldest go and the newest limit stay.
template <class T> void KeepRecent(std::vector<T>& records, std::size_t limit) {
    if (records.size() > 2 * limit)
        records.erase(records.begin(), records.end() - static_cast<std::ptrdiff_t>(limit));
}

} // namespace Engine
