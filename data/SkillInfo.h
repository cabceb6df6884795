#pragma once

#include "data/CommandDataTypes.h"
#include "data/Hex.h"

#include <string>
#include <variant>
#include <vector>

namespace NimbrelServer::CommandData::Incoming {

// Value shapes of a skill module; which one a module holds follows its ModuleType.
struct NumericInfo {
    int number = 0;
    bool operator==(const NumericInfo&) const = default;
};

struct SelectAreaInfo {
    // One set of hex offsets per rotation of the target area; index = rotation index.
    std::vector<std::vector<Hexagon::Hex>> offsets;
    bool operator==(const SelectAreaInfo&) const = default;
};

struct NHitsInAreaInfo {
    int number = 0;
    HitType type = HitType::none;
    bool missEndsTurn = false;
    bool operator==(const NHitsInAreaInfo&) const = default;
};

struct FilterInfo {
    bool hiddenNimb = false;
    bool target = false;
    bool emptyCloud = false;
    bool operator==(const FilterInfo&) const = default;
};

// monostate: the module has no value.
using ModuleValue = std::variant<std::monostate, NumericInfo, SelectAreaInfo, NHitsInAreaInfo, FilterInfo>;

struct ModuleInfo {
    ModuleType module = ModuleType::activations;
    std::string name;
    bool area = false;
    bool confirmation = false;
    ModuleValue value;
    bool operator==(const ModuleInfo&) const = default;
};

struct SkillInfo {
    std::string id;
    SkillType type = SkillType::none;
    std::string name;
    std::vector<ModuleInfo> modules;

    SkillInfo() = default;
    SkillInfo(std::string id_, SkillType type_, std::string name_)
        : id(std::move(id_)), type(type_), name(std::move(name_)) {}
    bool operator==(const SkillInfo&) const = default;
};

} // namespace NimbrelServer::CommandData::Incoming
