#pragma once

#include "data/Hex.h"
#include "data/MetaInstances.h"

#include <string>
#include <vector>

namespace Nimbrel::DataModels {

enum class NimbrelStatType { SPEED = 0, TILES = 1, ENERGY = 2, AMMO = 3, HITS = 4, REVEALS = 5 };

// One assembled nimbrel of the deck; without a hull it counts as no nimbrel.
struct MetaNimbrelInstance {
    Hexagon::Hex Hex;
    int Direction = 0;
    std::vector<MetaModInstance> Modifiers;
    MetaHullInstance HullInstance;
    MetaSkillInstance SkillInstance;

    bool IsNull() const { return HullInstance.IsNull(); }
    // Any of its parts upgradable by parts alone.
    bool CanUpgrade() const;
    // A load equal to the capacity still flies.
    bool IsOverweight() const;
    int GetNimbModStats(const std::string& modItemId) const;
    int GetNimbTotalStats(NimbrelStatType type) const;
    bool operator==(const MetaNimbrelInstance&) const = default;
};

} // namespace Nimbrel::DataModels
