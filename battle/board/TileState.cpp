/*
 * Turns a tile state into the lower-case word that TileStates::GetTileByType compares against, so
 * a changed spelling here must change there too. The switch has no default; a value outside the
 * enumerators drops past it to the empty string.
 */
#include "battle/board/TileState.h"

namespace Nimbrel::Board {

std::string TileStateName(TileState state) {
    switch (state) {
    case TileState::Closed:
        return "closed";
    case TileState::Open:
        return "open";
    case TileState::Revealed:
        return "revealed";
    case TileState::Hit:
        return "hit";
    case TileState::ClosedNimb:
        return "closednimb";
    case TileState::Destroyed:
        return "destroyed";
    case TileState::NimbOverlap:
        return "nimboverlap";
    case TileState::Enabled:
        return "enabled";
    case TileState::Disabled:
        return "disabled";
    case TileState::Default:
        return "default";
    case TileState::Highlighted:
        return "highlighted";
    case TileState::Wired:
        return "wired";
    }
    return "";
}

} // namespace Nimbrel::Board
