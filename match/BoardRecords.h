#pragma once

#include "data/Hex.h"
#include "data/SkillInfo.h"
#include "match/MatchEnums.h"
#include "match/NimbrelInstanceInfo.h"
#include "platform/JsonFields.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace NimbrelServer::CommandData::Incoming {

// One board tile.
struct HexInfo {
    Hexagon::Hex hex;
    HexState state = HexState::Closed;

    bool operator==(const HexInfo&) const = default;
    NIMBREL_JSON_FIELDS(HexInfo, hex, state)
};

// What an area skill struck and the tiles that resulted.
struct HexTileInfo {
    std::vector<Hexagon::Hex> hexes;
    std::vector<HexInfo> tiles;

    bool operator==(const HexTileInfo&) const = default;
    NIMBREL_JSON_FIELDS(HexTileInfo, hexes, tiles)
};

// A skill instance module's value: a number for "energy" and "activations", the struck area for
// "nHitsInArea" and "chainLightning", and nothing (monostate) for any other module name.
using InstanceModuleValue = std::variant<std::monostate, int, HexTileInfo>;
// Module name to value, in the order the modules came; a repeated name replaced the earlier value.
using InstanceModules = std::vector<std::pair<std::string, InstanceModuleValue>>;

// The module's value, or null when the modules lack that name.
const InstanceModuleValue* FindModule(const InstanceModules& modules, std::string_view name);

struct SkillInstanceInfo {
    std::string id;        // the skill instance id
    std::string balloonId; // sent as "skillId"
    std::string nimbId;    // the owning nimbrel's uid
    bool active = false;
    InstanceModules modules;

    bool operator==(const SkillInstanceInfo&) const = default;
};

// The local player's own fleet.
struct Nimbs {
    int playerId = 0;
    std::vector<HexInfo> board;
    std::vector<NimbrelInstanceInfo> nimbs;
    std::vector<SkillInstanceInfo> skills;

    bool operator==(const Nimbs&) const = default;
};

struct Formation {
    std::string nimbId; // sent as "uid"
    std::string type;
    int hexes = 0; // how many hexes it covers

    bool operator==(const Formation&) const = default;
};

struct FormationSkillInstanceInfo {
    std::string id;
    std::string balloonId; // sent as "skillId"
    std::string nimbId;

    bool operator==(const FormationSkillInstanceInfo&) const = default;
};

// The rival's board and a summary of its fleet.
struct NimbFormations {
    int playerId = 0;
    std::vector<HexInfo> board;
    std::vector<Formation> formations;
    std::vector<FormationSkillInstanceInfo> skills;

    bool operator==(const NimbFormations&) const = default;
};

// A hull as the match describes it.
struct NimbrelInfo {
    int size = 0;
    std::string formation;
    std::vector<std::vector<Hexagon::Hex>> directions; // shape offsets, one list per direction index
    std::vector<std::string> skills;                   // never filled by the parser

    bool operator==(const NimbrelInfo&) const = default;
    NIMBREL_JSON_FIELDS(NimbrelInfo, size, formation, directions, skills)
};

struct GameData {
    // Both keep the ids in the order the server gave them.
    std::vector<std::pair<std::string, NimbrelInfo>> nimbrels; // hull id to hull
    std::vector<std::pair<std::string, SkillInfo>> skills;     // skill id to skill

    // Null when the id is not there.
    const NimbrelInfo* FindNimbrel(std::string_view hullId) const;
    const SkillInfo* FindSkill(std::string_view skillId) const;
    bool operator==(const GameData&) const = default;
};

// Declared for the store and the chest grant; nothing reads them yet.
struct GrantedChestInfo {
    std::vector<std::pair<std::string, std::string>> CustomData;
    std::string ItemId;

    bool operator==(const GrantedChestInfo&) const = default;
    NIMBREL_JSON_FIELDS(GrantedChestInfo, CustomData, ItemId)
};

struct NimbrelStoreInfo {
    std::string id;
    NimbrelInfo info;
    std::uint32_t price = 0;
    std::string currency;
    bool unlocked = false;

    bool operator==(const NimbrelStoreInfo&) const = default;
    NIMBREL_JSON_FIELDS(NimbrelStoreInfo, id, info, price, currency, unlocked)
};

} // namespace NimbrelServer::CommandData::Incoming
