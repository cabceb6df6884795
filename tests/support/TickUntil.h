#pragma once

#include "engine/Runtime.h"

#include <chrono>
#include <functional>
#include <thread>

// Frames the runtime on the wall clock until done, for answers that come from other threads
// (HTTP, sockets, child processes). False when the limit passed first.
inline bool TickUntil(Engine::Runtime& runtime, const std::function<bool()>& done,
                      std::chrono::milliseconds limit) {
    const auto end = std::chrono::steady_clock::now() + limit;
    while (!done()) {
        if (std::chrono::steady_clock::now() > end)
            return false;
        runtime.Tick();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}
