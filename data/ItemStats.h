#pragma once

#include "data/Hex.h"

#include <string>
#include <vector>

namespace Nimbrel::DataModels {

// Per-level statistics as the title-data tables give them.
struct MetaShapeInfo {
    int hp = 0; // carried; nothing computes with it
    int maxWeight = 0;
    int slots = 0;
    std::string formation;
    int speed = 0;
    int tiles = 0;
    bool operator==(const MetaShapeInfo&) const = default;
};

struct MetaBalloonInfo {
    std::string skinId;
    int weight = 0;
    bool operator==(const MetaBalloonInfo&) const = default;
};

struct MetaModInfo {
    std::string skinId;
    int weight = 0;
    int effect = 0; // added, or for "mod-energy" subtracted
    bool operator==(const MetaModInfo&) const = default;
};

struct GameShapeInfo {
    std::string skin;
    std::vector<std::vector<Hexagon::Hex>> directions; // per direction index, the offsets covered
    bool operator==(const GameShapeInfo&) const = default;
};

struct ResourceInfo {
    std::string itemId;
    int amount = 0;
    bool operator==(const ResourceInfo&) const = default;
};

struct CraftInfo {
    int gold = 0;
    std::string itemClass;
    std::vector<ResourceInfo> resources; // the first is the item's parts
    bool operator==(const CraftInfo&) const = default;
};

} // namespace Nimbrel::DataModels
