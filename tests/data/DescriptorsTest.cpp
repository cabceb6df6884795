/*
 * Checks the descriptor tables that DescriptorContent builds and the lookups on them. The lookups
 * take an item id and a level and fall back to a default picture instead of failing. Other tests
 * cover conversions between names and enum values, chest data read from JSON, and the ids that
 * have to be present in the tables.
 */
#include "data/DescriptorContent.h"

#include <gtest/gtest.h>

using namespace Nimbrel;

TEST(Descriptors, TypeConversions) {
    EXPECT_EQ(DropTableTypeConverter::ConvertString("part-mod"), DropTableType::PartMod);
    EXPECT_EQ(DropTableTypeConverter::ConvertString("part-skill"), DropTableType::PartSkill);
    // Matching is exact in case, and a name that is not known gives PartHull instead of an error,
    // so a misspelt type is read as a hull table.
    EXPECT_EQ(DropTableTypeConverter::ConvertString("PART-MOD"), DropTableType::PartHull);
    EXPECT_EQ(DropTableTypeConverter::ConvertString(""), DropTableType::PartHull);
    EXPECT_EQ(Types::FormationToString(FormationType::CLUSTER), "cluster");
    EXPECT_EQ(Types::FormationToString(FormationType::TWO_LINE), "2line");
    // A value outside the named formations gives no string at all, so callers have to handle
    // nullopt.
    EXPECT_EQ(Types::FormationToString(static_cast<FormationType>(7)), std::nullopt);
}

TEST(Descriptors, PicturesByLevelWithTheirFallbacks) {
    ShapeDescriptors shapes = DescriptorContent::Shapes();
    // Levels count from 1 and the pictures from 0, so level 3 is at index 2.
    EXPECT_EQ(shapes.ShapeImage("hull-tri", 3), shapes.map.at("hull-tri").shapeImage[2]);
    EXPECT_EQ(shapes.ShapeImage("hull-unknown", 1), shapes.hullDefaultSprite);
    // A level past the end takes the last picture rather than reading out of range.
    EXPECT_EQ(shapes.ShapeImage("hull-mini", 99), shapes.map.at("hull-mini").shapeImage.back());

    BalloonDescriptors balloons = DescriptorContent::Balloons();
    // An empty id and an unknown id fall back differently. The empty one shows the first picture
    // of the default balloon, even at level 4, while the unknown one shows the default sprite.
    EXPECT_EQ(balloons.BalloonImage("", 4), balloons.map.at(balloons.balloonDefault).balloonImage[0]);
    EXPECT_EQ(balloons.BalloonImage("skill-unknown", 1), balloons.balloonDefaultSprite);
    EXPECT_EQ(balloons.map.at("skill-sharksaw").vfxType, VFXType::SKILL_SHARKSAW);
    EXPECT_EQ(balloons.map.at("skill-line-sight").vfxType, VFXType::SKILL_LINE_OF_SIGHT);

    ModDescriptors mods = DescriptorContent::Mods();
    EXPECT_EQ(mods.ModImage("mod-unknown"), mods.modDefaultSprite);
}

TEST(Descriptors, ContentCoversTheItemsTheGameUses) {
    auto shapes = DescriptorContent::Shapes();
    for (const char* id : {"hull-mini", "hull-line", "hull-tri"}) {
        SCOPED_TRACE(id);
        ASSERT_TRUE(shapes.map.count(id));
        // One picture for each authored level; a shorter list would be hidden by the fallback to
        // the last picture.
        EXPECT_EQ(shapes.map.at(id).shapeImage.size(),
                  static_cast<std::size_t>(DescriptorContent::kAuthoredLevels));
    }
    auto balloons = DescriptorContent::Balloons();
    for (const char* id : {"skill-common", "skill-sharksaw", "skill-line-sight"})
        EXPECT_TRUE(balloons.map.count(id)) << id;
    auto mods = DescriptorContent::Mods();
    auto items = DescriptorContent::Items();
    // Each mod needs two entries: its own descriptor, and an item whose id is the mod's id with
    // "part-" in front, such as "part-mod-speed".
    for (const char* id : {"mod-speed", "mod-tiles", "mod-energy", "mod-ammo"}) {
        EXPECT_TRUE(mods.map.count(id)) << id;
        EXPECT_TRUE(items.map.count(std::string("part-") + id)) << id;
    }
    EXPECT_TRUE(items.map.count("GO-bundle"));
    EXPECT_TRUE(DescriptorContent::Colors().map.count("slot-skill"));
    EXPECT_TRUE(DescriptorContent::Colors().map.count("slot-mod"));
    EXPECT_EQ(DescriptorContent::DropTables().map.size(), 3u);
    EXPECT_TRUE(DescriptorContent::FormationIcons().map.count("3line"));
}

TEST(Descriptors, ChestCustomDataByNameOrNumber) {
    auto byName = Chest::ChestCustomData::FromJson(R"({"arena":"arena-1","type":"common"})");
    ASSERT_TRUE(byName.ok());
    EXPECT_EQ(*byName, (Chest::ChestCustomData{"arena-1", Chest::ChestType::common}));
    // The keys may differ in case, and the type may be a number instead of a name. A name that is
    // not a chest type is refused, unlike the drop table types, which have a default.
    auto byNumber = Chest::ChestCustomData::FromJson(R"({"Arena":"arena-2","Type":0})");
    ASSERT_TRUE(byNumber.ok());
    EXPECT_EQ(byNumber->arena, "arena-2");
    EXPECT_FALSE(Chest::ChestCustomData::FromJson(R"({"arena":"arena-1","type":"epic"})").ok());
    EXPECT_FALSE(Chest::ChestCustomData::FromJson("not json").ok());
}

TEST(Descriptors, NimbrelDescriptorHexesPerDirection) {
    NimbrelDescriptor d;
    d.directions = {{{Hexagon::Hex(0, 0), Hexagon::Hex(1, 0)}}, {{Hexagon::Hex(0, 0)}}};
    // One list of hexes comes back for each direction, in the same order, so the index still tells
    // the direction.
    auto hexes = d.GetHexes();
    ASSERT_EQ(hexes.size(), 2u);
    EXPECT_EQ(hexes[0], d.directions[0].offsets);
}
