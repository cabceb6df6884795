#pragma once

namespace Nimbrel {

// Skill ids with their own animations. Only DEFAULT is read by the game: a plain shot plays it.
struct Skills {
    static constexpr const char* DEFAULT = "default";
    static constexpr const char* CATOMIC = "cluster";
    static constexpr const char* CIRCULAR_SAW = "3line";
};

} // namespace Nimbrel
