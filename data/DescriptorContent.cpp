/*
 * Builds the descriptor maps in code by joining folder prefixes, item ids and suffixes into
 * resource paths. The id tables at the top drive Shapes, Balloons and Mods and also Items, so an
 * id added there gains its descriptor and its "part-" icon together. The functions return new
 * values and share only constants, so they can be called in any order. Nothing here checks that a
 * resource exists at a path.
 */
#include "data/DescriptorContent.h"

#include <array>
#include <string_view>

namespace Nimbrel::DescriptorContent {

namespace {
// An id is both the map key and part of the paths, so renaming one changes the resources it points
// to.
constexpr std::array<std::string_view, 3> kHulls{"hull-mini", "hull-line", "hull-tri"};
constexpr std::array<std::string_view, 4> kMods{"mod-speed", "mod-tiles", "mod-energy", "mod-ammo"};

struct BalloonEntry {
    std::string_view id;
    VFXType vfx;
};
// Pairs an id with its effect, which cannot be built from the id as the paths are. The count must
// match the rows: too low fails to compile, too high adds an entry with an empty id.
constexpr std::array<BalloonEntry, 3> kBalloons{{
    {"skill-common", VFXType::SKILL_DEFAULT},
    {"skill-sharksaw", VFXType::SKILL_SHARKSAW},
    {"skill-line-sight", VFXType::SKILL_LINE_OF_SIGHT},
}};

// Counts from 1, so level N lands at index N - 1, where the lookups by level expect it.
// "Sprites/Hulls/hull-mini" gives "Sprites/Hulls/hull-mini-1" up to "Sprites/Hulls/hull-mini-5".
std::vector<Sprite> PerLevel(const std::string& prefix) {
    std::vector<Sprite> sprites;
    for (int level = 1; level <= kAuthoredLevels; ++level)
        sprites.push_back(prefix + "-" + std::to_string(level));
    return sprites;
}
} // namespace

ShapeDescriptors Shapes() {
    ShapeDescriptors d;
    d.hullDefault = "hull-mini";
    d.hullDefaultSprite = "Sprites/Hulls/hull-default";
    for (auto id : kHulls) {
        std::string base = "Sprites/Hulls/" + std::string(id);
        // Filled by position: shapeImage, formation, formationBig, bluePrint. The three lists have
        // the same type, so a swap would still compile.
        d.map[std::string(id)] = {PerLevel(base), PerLevel(base + "-formation"),
                                  PerLevel(base + "-formation-big"), base + "-blueprint"};
    }
    return d;
}

BalloonDescriptors Balloons() {
    BalloonDescriptors d;
    // Has to be a key of the map filled below, because BalloonImage looks it up for an empty id.
    d.balloonDefault = "skill-common";
    d.balloonDefaultSprite = "Sprites/Balloons/balloon-default";
    for (const auto& entry : kBalloons) {
        std::string id(entry.id);
        std::string base = "Sprites/Balloons/" + id;
        BalloonDescriptor b;
        b.icon = base + "-icon";
        b.iconDisabled = base + "-icon-disabled";
        b.diagram = {"Diagrams/" + id};
        b.balloonImage = PerLevel(base);
        b.bluePrint = base + "-blueprint";
        b.balloonTemplate = {"Nimbrels/Balloons/" + id};
        b.vfxType = entry.vfx;
        d.map[id] = b;
    }
    return d;
}

ModDescriptors Mods() {
    ModDescriptors d;
    d.modDefaultSprite = "Sprites/Mods/mod-default";
    for (auto id : kMods) {
        std::string base = "Sprites/Mods/" + std::string(id);
        // All four fields are Sprites, so this order must follow ModDescriptor; a swap would
        // compile and show the wrong picture.
        d.map[std::string(id)] = {base, base + "-clean", base + "-big", base + "-blueprint"};
    }
    return d;
}

ColorDescriptors Colors() {
    ColorDescriptors d;
    d.map["slot-skill"] = {Engine::Color::FromBytes(0x3f, 0xa9, 0xf5)};
    d.map["slot-mod"] = {Engine::Color::FromBytes(0xf2, 0xbf, 0x03)};
    return d;
}

ItemDescriptors Items() {
    ItemDescriptors d;
    for (auto id : kHulls)
        d.map["part-" + std::string(id)] = {"Sprites/Items/part-" + std::string(id)};
    for (const auto& entry : kBalloons)
        d.map["part-" + std::string(entry.id)] = {"Sprites/Items/part-" + std::string(entry.id)};
    for (auto id : kMods)
        d.map["part-" + std::string(id)] = {"Sprites/Items/part-" + std::string(id)};
    d.map["GO-bundle"] = {"Sprites/Items/GO-bundle"};
    d.map["GE-bundle"] = {"Sprites/Items/GE-bundle"};
    // The reward views' icons: currencies by code, statistics by name.
    d.map["GO"] = {"Sprites/Items/GO"};
    d.map["GE"] = {"Sprites/Items/GE"};
    d.map["Trophies"] = {"Sprites/Items/Trophies"};
    return d;
}

CurrencyDescriptors Currencies() {
    CurrencyDescriptors d;
    d.map["GO"] = {"Sprites/Currencies/GO"};
    d.map["GE"] = {"Sprites/Currencies/GE"};
    return d;
}

DropTableDescriptors DropTables() {
    DropTableDescriptors d;
    d.map[DropTableType::PartHull] = {"Sprites/DropTables/part-hull",
                                      Engine::Color::FromBytes(0x8c, 0xc6, 0x3f)};
    // The same bytes as "slot-skill" in Colors, and part-mod below repeats "slot-mod". They are
    // separate literals, so matching colours must be changed in both places.
    d.map[DropTableType::PartSkill] = {"Sprites/DropTables/part-skill",
                                       Engine::Color::FromBytes(0x3f, 0xa9, 0xf5)};
    d.map[DropTableType::PartMod] = {"Sprites/DropTables/part-mod",
                                     Engine::Color::FromBytes(0xf2, 0xbf, 0x03)};
    return d;
}

ChestArenaDescriptors ChestArenas() {
    ChestArenaDescriptors d;
    d.dictionary[Chest::ChestType::common] = {"Sprites/Chests/common-small", "Sprites/Chests/common",
                                              "Sprites/Chests/common-icon"};
    return d;
}

SpriteMap FormationIcons() {
    SpriteMap d;
    for (auto formation : {FormationType::TWO_LINE, FormationType::THREE_LINE, FormationType::CLUSTER}) {
        // FormationToString gives a text for each of the three values listed, so the optional is
        // never empty here. The text is key and file name at once: "2line" leads to
        // "Sprites/Formations/2line".
        std::string text = *Types::FormationToString(formation);
        d.map[text] = "Sprites/Formations/" + text;
    }
    return d;
}

} // namespace Nimbrel::DescriptorContent
