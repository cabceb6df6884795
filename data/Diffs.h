#pragma once

#include "data/CommandDataTypes.h"

#include <map>

namespace Nimbrel::Crafting {

// Each field is the value after an upgrade minus the value before.

struct HullDiff {
    int weight = 0; // of maxWeight
    int speed = 0;
    int tiles = 0;
    int slots = 0;
    bool operator==(const HullDiff&) const = default;
};

struct SkillDiff {
    int weight = 0;
    std::map<NimbrelServer::CommandData::ModuleType, int> modules;
    bool operator==(const SkillDiff&) const = default;
};

struct ModDiff {
    int weight = 0;
    int effect = 0;
    bool operator==(const ModDiff&) const = default;
};

} // namespace Nimbrel::Crafting
