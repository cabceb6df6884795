#pragma once

#include <string>

namespace Nimbrel::Board {

// How a board tile looks. The first four match the match protocol's hex states.
enum class TileState {
    Closed = 0,
    Open = 1,
    Revealed = 2,
    Hit = 3,
    ClosedNimb = 4,
    Destroyed = 5,
    NimbOverlap = 6,
    Enabled = 7,
    Disabled = 8,
    Default = 9,
    Highlighted = 10,
    Wired = 11,
};

// The state's name in lower case ("closed", "closednimb", ...), which picks its tile; an
// unnamed value gives the empty name.
std::string TileStateName(TileState state);

} // namespace Nimbrel::Board
