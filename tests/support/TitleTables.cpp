/*
 * Parses the title data JSON and fills one TitleTables from it. Five tables have a top-level key
 * per level and go through Numbered, which walks the levels and leaves each entry's conversion to
 * the lambda passed in. The hull shapes have a single key without levels and are read by a loop of
 * their own.
 */
#include "tests/support/TitleTables.h"

#include "data/ModuleConverter.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>
#include <string>

using Json = nlohmann::ordered_json;
using namespace Nimbrel;
using namespace Nimbrel::DataModels;

namespace {
// Reads prefix1, prefix2 and so on until a number is missing, so levels must start at 1 without
// gaps: with "meta-craft-1", "meta-craft-2" and "meta-craft-4" the table gets two rows and the
// last key is ignored. Level 1 lands in the first row, and each row maps an entry's id to what
// read returns.
template <class T, class Read>
void Numbered(const Json& data, const std::string& prefix, LevelTable<T>& table, Read read) {
    for (int level = 1; data.contains(prefix + std::to_string(level)); ++level) {
        table.map.emplace_back();
        for (const auto& [id, value] : data[prefix + std::to_string(level)].items())
            table.map.back()[id] = read(value);
    }
}
} // namespace

TitleTables TitleTables::Load(const std::filesystem::path& titleDataFile) {
    std::ifstream in(titleDataFile);
    // A file that cannot be opened reads as empty input, which makes parse throw.
    Json data = Json::parse(in);
    TitleTables t;
    Numbered(data, "meta-craft-", t.craft, [](const Json& v) {
        // The entry is const, so operator[] cannot add a missing key; the fields named here must
        // be present in the data.
        CraftInfo cost{v["gold"].get<int>(), v["itemClass"].get<std::string>(), {}};
        for (const auto& r : v["resources"])
            cost.resources.push_back({r["itemId"].get<std::string>(), r["amount"].get<int>()});
        return cost;
    });
    Numbered(data, "meta-hull-", t.metaShapes, [](const Json& v) {
        return MetaShapeInfo{v["hp"].get<int>(),    v["maxWeight"].get<int>(),
                             v["slots"].get<int>(), v["formation"].get<std::string>(),
                             v["speed"].get<int>(), v["tiles"].get<int>()};
    });
    Numbered(data, "meta-skill-", t.metaBalloons, [](const Json& v) {
        return MetaBalloonInfo{v["skinId"].get<std::string>(), v["weight"].get<int>()};
    });
    Numbered(data, "meta-mod-", t.metaMods, [](const Json& v) {
        return MetaModInfo{v["skinId"].get<std::string>(), v["weight"].get<int>(), v["effect"].get<int>()};
    });
    Numbered(data, "game-skill-", t.gameBalloons, [](const Json& v) {
        using NimbrelServer::CommandData::SkillType;
        // Any type other than the two named below becomes SkillType::none rather than an error.
        const std::string type = v["type"].get<std::string>();
        NimbrelServer::CommandData::Incoming::SkillInfo skill(v["id"].get<std::string>(),
                                                              type == "offensive"     ? SkillType::offensive
                                                              : type == "exploratory" ? SkillType::exploratory
                                                                                      : SkillType::none,
                                                              v["name"].get<std::string>());
        for (const auto& m : v["modules"]) {
            // The title data nests selectArea offsets one level deeper than the module reader
            // takes; those modules are left out here (the crafting checks do not read them).
            auto module = NimbrelServer::CommandData::Incoming::ModuleConverter::ReadJson(m);
            if (module)
                skill.modules.push_back(*module);
        }
        return skill;
    });
    for (const auto& [id, v] : data["game-hull"].items()) {
        GameShapeInfo shape;
        shape.skin = v["skin"].get<std::string>();
        for (const auto& direction : v["directions"]) {
            // One inner list per direction, in file order, so a direction's index in the data is
            // also its index in the shape.
            shape.directions.emplace_back();
            for (const auto& hex : direction)
                shape.directions.back().push_back(Hexagon::Hex(hex["q"].get<int>(), hex["r"].get<int>()));
        }
        t.gameShapes.map[id] = shape;
    }
    return t;
}
