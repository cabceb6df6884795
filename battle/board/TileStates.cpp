/*
 * Picks a layer's tile asset by exact, case-sensitive name.
 */
#include "battle/board/TileStates.h"

namespace Nimbrel::Board {

std::shared_ptr<const Engine::TileBase> TileStates::GetTileByType(const std::string& type) const {
    if (type == "hit")
        return m_TileHit;
    if (type == "revealed" || type == "highlighted")
        return m_TileRevealed;
    if (type == "destroyed")
        return m_TileDestroyed;
    if (type == "open")
        return m_TileOpen;
    if (type == "closed")
        return m_TileClosed;
    if (type == "closednimb")
        return m_TileNimb;
    // States without an asset of their own end here too, such as "wired", "disabled" and
    // "nimboverlap".
    return m_TileEnabled;
}

} // namespace Nimbrel::Board
