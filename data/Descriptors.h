#pragma once

#include "data/DescriptorTypes.h"
#include "data/Hex.h"
#include "data/ItemStats.h"
#include "engine/Math.h"

#include <map>
#include <string>
#include <vector>

// Defined by the match protocol; a data asset only holds them.
namespace NimbrelServer::CommandData::Incoming {
struct NimbrelInstanceInfo;
}

namespace Nimbrel {

// Authored assets that map item ids, currencies and other keys to pictures, colours and templates.
// Sprites and templates are named by their path in the resource folder.
using Sprite = std::string;
using Template = std::string;

struct ShapeDescriptor {
    std::vector<Sprite> shapeImage; // one per hull level, index level - 1
    std::vector<Sprite> formation;  // one per hull level
    std::vector<Sprite> formationBig;
    Sprite bluePrint;
};

struct ShapeDescriptors {
    std::string hullDefault;
    Sprite hullDefaultSprite;
    std::map<std::string, ShapeDescriptor> map;

    // The hull's picture at its level; the default sprite for a hull that the map lacks.
    Sprite ShapeImage(const std::string& hullId, int level) const;
};

struct BalloonDescriptor {
    Sprite icon;
    Sprite iconDisabled;
    std::vector<Template> diagram;
    std::vector<Sprite> balloonImage; // one per balloon level, index level - 1
    Sprite bluePrint;
    std::vector<Template> balloonTemplate;
    VFXType vfxType = VFXType::SKILL_FALLBACK;
};

struct BalloonDescriptors {
    std::string balloonDefault;
    Sprite balloonDefaultSprite;
    std::map<std::string, BalloonDescriptor> map;

    // An empty id (no balloon) shows the default balloon's first picture; an unknown id the default sprite.
    Sprite BalloonImage(const std::string& balloonId, int level) const;
};

struct ModDescriptor {
    Sprite modImage;
    Sprite modImageClean;
    Sprite modImageBig;
    Sprite bluePrint;
};

struct ModDescriptors {
    Sprite modDefaultSprite;
    std::map<std::string, ModDescriptor> map;

    Sprite ModImage(const std::string& modId) const;
};

struct ColorDescriptor {
    Engine::Color color;
};
struct ColorDescriptors {
    std::map<std::string, ColorDescriptor> map;
};

struct ItemDescriptor {
    Sprite icon;
};
// Keyed by item id, or by a currency code followed by "-bundle" for currency rewards.
struct ItemDescriptors {
    std::map<std::string, ItemDescriptor> map;
};

struct CurrencyDescriptor {
    Sprite icon;
};
struct CurrencyDescriptors {
    std::map<std::string, CurrencyDescriptor> map;
};

struct DropTableDescriptor {
    Sprite icon;
    Engine::Color color;
};
struct DropTableDescriptors {
    std::map<DropTableType, DropTableDescriptor> map;
};

struct ChestArenaDescriptor {
    Sprite smallImage;
    Sprite image;
    Sprite icon;
};
struct ChestArenaDescriptors {
    std::map<Chest::ChestType, ChestArenaDescriptor> dictionary;
};

// Keys chosen by the user of the asset (formation texts, mission names, avatar keys).
struct SpriteMap {
    std::map<std::string, Sprite> map;
};

// Keys chosen by the user of the asset (store ids).
struct TemplateMap {
    std::map<std::string, Template> map;
};

// A fixed fleet for a mission, or the custom fleet that the fleet lobby writes back after
// placing it. Use it where "match/NimbrelInstanceInfo.h" is included.
struct CustomUserDeck {
    std::vector<NimbrelServer::CommandData::Incoming::NimbrelInstanceInfo> deck;
};

struct SkillDescriptor {
    std::string id;
    std::string skin;
    std::string name;
    std::string description;
    std::string shortDescription;
    int activations = 0;
    int energy = 0;
    Engine::Color colorClass;
};
struct SkillDescriptors {
    std::map<std::string, SkillDescriptor> map;
};

struct MetaShapesInfo {
    std::map<std::string, DataModels::MetaShapeInfo> map;
};

struct NotificationMessage {
    std::string id;
    std::string text;
};
struct NotificationMessagesDescriptor {
    std::vector<NotificationMessage> messages;
};

// The offsets that one direction of a shape covers.
struct HexOffsets {
    std::vector<Hexagon::Hex> offsets;
    bool operator==(const HexOffsets&) const = default;
};

struct NimbrelDescriptor {
    std::string id;
    std::string name;
    std::string skillId;
    FormationType formation = FormationType::TWO_LINE;
    std::vector<HexOffsets> directions;

    std::vector<std::vector<Hexagon::Hex>> GetHexes() const;
};
struct NimbDescriptors {
    std::map<std::string, NimbrelDescriptor> map;
};

} // namespace Nimbrel
