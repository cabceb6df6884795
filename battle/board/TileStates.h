#pragma once

#include "engine/TileBase.h"

#include <memory>
#include <string>

namespace Engine {
class Tilemap;
}

namespace Nimbrel::Board {

// One tile layer of a board and the tile assets it paints, configured on the board template.
// A null asset clears the cell (a cloud layer shows nothing over open tiles).
struct TileStates {
    Engine::Tilemap* tileMap = nullptr;
    std::shared_ptr<const Engine::TileBase> m_TileHit;
    std::shared_ptr<const Engine::TileBase> m_TileRevealed;
    std::shared_ptr<const Engine::TileBase> m_TileDestroyed;
    std::shared_ptr<const Engine::TileBase> m_TileClosed;
    std::shared_ptr<const Engine::TileBase> m_TileOpen;
    std::shared_ptr<const Engine::TileBase> m_TileNimb;
    std::shared_ptr<const Engine::TileBase> m_TileEnabled;

    // The asset for a lower-case appearance name; any unknown name, the empty one included, is
    // the enabled tile.
    std::shared_ptr<const Engine::TileBase> GetTileByType(const std::string& type) const;
};

} // namespace Nimbrel::Board
