#pragma once

#include <cstdint>

namespace Engine {

// Counts the changes to anything a reader of the screen sees: objects, their hierarchy, their
// rectangles and the widgets' fields. A reader that saw the same count sees the same screen, so it
// need not walk the widgets again. One count for the process: the game's state lives on the main
// thread, and a reader keeps its last count per run, so a new run reads afresh anyway.
class ChangeCounter {
public:
    static std::uint64_t value() { return _value; }
    static void Bump() { ++_value; }

private:
    static inline std::uint64_t _value = 0;
};

} // namespace Engine
