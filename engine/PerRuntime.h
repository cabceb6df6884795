#pragma once

#include "engine/Runtime.h"

#include <cstdint>
#include <memory>

namespace Engine {

// State that the phone keeps once per process (the screen, the event system), scoped here to
// one engine run so that every test starts from a fresh one.
template <class T> T& PerRuntime() {
    static std::uint64_t runtimeId = 0;
    static std::unique_ptr<T> state;
    auto id = Runtime::Current().id();
    if (!state || runtimeId != id) {
        state = std::make_unique<T>();
        runtimeId = id;
    }
    return *state;
}

} // namespace Engine
