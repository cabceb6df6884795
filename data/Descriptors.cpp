/*
 * Looks up pictures by item id, with a default sprite for an id that the map lacks. Where pictures
 * differ by level, AtLevel turns the level, counted from 1, into a list index.
 */
#include "data/Descriptors.h"

#include <algorithm>

namespace Nimbrel {

namespace {
// A level beyond the authored pictures shows the last one rather than reading past the list.
Sprite AtLevel(const std::vector<Sprite>& perLevel, int level) {
    if (perLevel.empty())
        return {};
    // With 5 pictures, level 7 clamps to index 4 and level 0 to index 0. The empty list has to be
    // handled first, as its upper bound would be -1.
    auto index = static_cast<std::size_t>(std::clamp(level - 1, 0, static_cast<int>(perLevel.size()) - 1));
    return perLevel[index];
}
} // namespace

Sprite ShapeDescriptors::ShapeImage(const std::string& hullId, int level) const {
    auto it = map.find(hullId);
    return it == map.end() ? hullDefaultSprite : AtLevel(it->second.shapeImage, level);
}

Sprite BalloonDescriptors::BalloonImage(const std::string& balloonId, int level) const {
    if (balloonId.empty()) {
        auto def = map.find(balloonDefault);
        return def == map.end() ? balloonDefaultSprite : AtLevel(def->second.balloonImage, 1);
    }
    auto it = map.find(balloonId);
    return it == map.end() ? balloonDefaultSprite : AtLevel(it->second.balloonImage, level);
}

Sprite ModDescriptors::ModImage(const std::string& modId) const {
    auto it = map.find(modId);
    return it == map.end() ? modDefaultSprite : it->second.modImage;
}

std::vector<std::vector<Hexagon::Hex>> NimbrelDescriptor::GetHexes() const {
    std::vector<std::vector<Hexagon::Hex>> hexes;
    hexes.reserve(directions.size());
    // Copies the offsets in direction order, so the result stays valid after the descriptor is
    // gone.
    for (const auto& d : directions)
        hexes.push_back(d.offsets);
    return hexes;
}

} // namespace Nimbrel
