/*
 * Tests the rules for owned items: when they can be upgraded or crafted, what a nimbrel weighs and
 * scores, and how a change to one item or its parts spreads. The builders below make small hulls,
 * mods and skills, and each test varies a few fields of them. Part records are tied to items by
 * product id, while a single equipped item is found by its instance id. The same two keys run
 * through the store, the deck and the inventory lookups.
 */
#include "data/LevelTables.h"
#include "data/MetaInstanceDescriptors.h"
#include "data/MetaNimbrelInstance.h"
#include "data/UserDeck.h"
#include "data/UserInventory.h"
#include "engine/Log.h"

#include <gtest/gtest.h>

using namespace Nimbrel;
using namespace Nimbrel::DataModels;
using NimbrelServer::CommandData::HitType;
using NimbrelServer::CommandData::Incoming::ModuleInfo;
using NimbrelServer::CommandData::Incoming::NHitsInAreaInfo;
using NimbrelServer::CommandData::Incoming::NumericInfo;
using NimbrelServer::CommandData::Incoming::SelectAreaInfo;

namespace {
// The second resource asks for 9, more than the hulls in the tests own in parts. An upgrade with 5
// parts still passes, so that amount must not be held against NumberOfParts.
CraftInfo Cost(int gold, int parts) {
    return CraftInfo{gold, "hull", {{"part-hull-mini", parts}, {"material", 9}}};
}

MetaHullInstance Hull(std::string instanceId, int parts, CraftInfo craft, bool maxLevel = false) {
    MetaHullInstance h;
    h.ItemId = "hull-mini";
    h.ItemInstanceId = std::move(instanceId);
    h.NumberOfParts = parts;
    h.CraftInfo = std::move(craft);
    h.IsMaxLevel = maxLevel;
    return h;
}

// The three values of the info are the skin, the weight, which counts towards overweight, and the
// effect, which is added to the statistics.
MetaModInstance Mod(std::string id, std::string instanceId, int weight, int effect) {
    MetaModInstance m;
    m.ItemId = std::move(id);
    m.ItemInstanceId = std::move(instanceId);
    m.CurrentMetaModInfo = {"skin", weight, effect};
    return m;
}

// Type and value are set independently, so a test can pair a module with a value of the wrong
// shape.
ModuleInfo Module(ModuleType type, NimbrelServer::CommandData::Incoming::ModuleValue value) {
    ModuleInfo m;
    m.module = type;
    m.value = std::move(value);
    return m;
}

// The modules go into the current skill info. A default MetaSkillInstance has no such info, which
// is a case of its own in the statistics test.
MetaSkillInstance Skill(std::vector<ModuleInfo> modules, int weight = 0) {
    MetaSkillInstance s;
    s.ItemId = "skill-common";
    s.ItemInstanceId = "skill-1";
    s.CurrentMetaBalloonInfo.weight = weight;
    SkillInfo info("skill-common", NimbrelServer::CommandData::SkillType::offensive, "Common");
    info.modules = std::move(modules);
    s.CurrentGameSkillInfo = info;
    return s;
}
} // namespace

TEST(ItemRules, UpgradeNeedsPartsAndGoldUnlessGoldIsIgnored) {
    struct Case {
        const char* name;
        MetaHullInstance hull;
        int gold;
        bool expected;
    };
    // Gold of -1 means that gold is not checked; parts and the maximum level still are. The limits
    // are inclusive: 100 gold meets a cost of 100 and 99 does not. The last row has plenty of
    // parts and gold and fails only because its instance id is empty.
    const Case cases[] = {
        {"enough gold", Hull("h1", 5, Cost(100, 5)), 100, true},
        {"one gold short", Hull("h1", 5, Cost(100, 5)), 99, false},
        {"gold ignored", Hull("h1", 5, Cost(100, 5)), -1, true},
        {"max level, enough gold", Hull("h1", 5, Cost(100, 5), true), 100, false},
        {"max level, gold short", Hull("h1", 5, Cost(100, 5), true), 99, false},
        {"max level, gold ignored", Hull("h1", 5, Cost(100, 5), true), -1, false},
        {"parts short, gold ignored", Hull("h1", 4, Cost(100, 5)), -1, false},
        {"no resources needs no parts", Hull("h1", 0, CraftInfo{10, "hull", {}}), 10, true},
        {"empty record", Hull("", 50, Cost(0, 0)), 1000, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.hull.CanUpgrade(c.gold), c.expected);
    }

    MetaSkillInstance skill = Skill({});
    skill.NumberOfParts = 3;
    skill.CraftInfo = Cost(20, 3);
    EXPECT_TRUE(skill.CanUpgrade(20));
    EXPECT_FALSE(skill.CanUpgrade(19));
    MetaModInstance mod = Mod("mod-speed", "m1", 1, 1);
    // With no parts needed and gold ignored, the maximum level is the only thing left to refuse
    // the upgrade.
    mod.CraftInfo = Cost(5, 0);
    mod.IsMaxLevel = true;
    EXPECT_FALSE(mod.CanUpgrade(-1));
}

TEST(ItemRules, CraftHasNoMaximumLevelButNeedsARecord) {
    MetaHullPartInstance part;
    part.ItemInstanceId = "p1";
    part.NumberOfParts = 10;
    part.CraftInfo = Cost(200, 10);
    EXPECT_TRUE(part.CanCraft(200));
    EXPECT_FALSE(part.CanCraft(199));
    EXPECT_TRUE(part.CanCraft(-1));
    part.NumberOfParts = 9;
    EXPECT_FALSE(part.CanCraft(-1));

    // 99 parts do not help, as a record without an instance id counts as empty. The skill part
    // below is the reverse: an id alone is enough, since its default cost asks for nothing.
    MetaModPartInstance empty;
    empty.NumberOfParts = 99;
    EXPECT_FALSE(empty.CanCraft(-1));
    MetaSkillPartInstance skillPart;
    skillPart.ItemInstanceId = "sp";
    EXPECT_TRUE(skillPart.CanCraft(0));
}

TEST(ItemRules, OverweightOnlyAboveCapacity) {
    MetaNimbrelInstance n;
    n.HullInstance = Hull("h1", 0, {});
    n.HullInstance.CurrentMetaShapeInfo.maxWeight = 10;
    n.SkillInstance = Skill({}, 4);
    n.Modifiers = {Mod("mod-speed", "m1", 3, 1), Mod("mod-tiles", "m2", 3, 1)};
    // The skill and the two mods weigh 4 + 3 + 3 = 10, exactly the capacity, which is still
    // allowed. The next mod makes it 11.
    EXPECT_FALSE(n.IsOverweight());
    n.Modifiers.push_back(Mod("mod-ammo", "m3", 1, 1));
    EXPECT_TRUE(n.IsOverweight());

    // Without a hull the capacity counts as 0, so weightless mods fit and a weight of 1 is already
    // too much. The nimbrel is null even though it has modifiers.
    MetaNimbrelInstance noHull;
    noHull.Modifiers = {Mod("mod-speed", "m1", 0, 1)};
    EXPECT_FALSE(noHull.IsOverweight());
    noHull.Modifiers.push_back(Mod("mod-speed", "m2", 1, 1));
    EXPECT_TRUE(noHull.IsOverweight());
    EXPECT_TRUE(noHull.IsNull());
    EXPECT_FALSE(noHull.CanUpgrade());
}

TEST(ItemRules, TotalStatistics) {
    MetaNimbrelInstance n;
    n.HullInstance = Hull("h1", 0, {});
    n.HullInstance.CurrentMetaShapeInfo.speed = 2;
    n.HullInstance.CurrentMetaShapeInfo.tiles = 4;
    // Mods of the same id add up: the two energy mods take 1 + 1 = 2 off the skill's energy cost.
    // The others raise their statistic: speed 2 + 3 = 5, tiles 4 + 2 = 6, and ammo 2 activations +
    // 1 = 3.
    n.Modifiers = {Mod("mod-energy", "e1", 0, 1), Mod("mod-energy", "e2", 0, 1), Mod("mod-speed", "s1", 0, 3),
                   Mod("mod-tiles", "t1", 0, 2), Mod("mod-ammo", "a1", 0, 1)};

    n.SkillInstance =
        Skill({Module(ModuleType::energy, NumericInfo{2}), Module(ModuleType::activations, NumericInfo{2})});
    EXPECT_EQ(n.GetNimbTotalStats(NimbrelStatType::ENERGY), 1); // 2 - 2 floors at 1
    EXPECT_EQ(n.GetNimbTotalStats(NimbrelStatType::SPEED), 5);
    EXPECT_EQ(n.GetNimbTotalStats(NimbrelStatType::TILES), 6);
    EXPECT_EQ(n.GetNimbTotalStats(NimbrelStatType::AMMO), 3);
    EXPECT_EQ(n.GetNimbTotalStats(NimbrelStatType::HITS), 0);
    EXPECT_EQ(n.GetNimbModStats("mod-energy"), 2);
    EXPECT_EQ(n.GetNimbModStats("mod-none"), 0);

    // 5 - 2 = 3, so here the energy mods apply in full, above the floor of 1.
    n.SkillInstance = Skill({Module(ModuleType::energy, NumericInfo{5})});
    EXPECT_EQ(n.GetNimbTotalStats(NimbrelStatType::ENERGY), 3);
    EXPECT_EQ(n.GetNimbTotalStats(NimbrelStatType::AMMO), 1); // no activations module counts 0

    // nHitsInArea wins over chainLightning although it comes second in the list, so both
    // statistics give 3 and not 5. With chainLightning alone, as below, its own 5 is used.
    n.SkillInstance = Skill({Module(ModuleType::chainLightning, NHitsInAreaInfo{5, HitType::hit, false}),
                             Module(ModuleType::nHitsInArea, NHitsInAreaInfo{3, HitType::hit, false})});
    EXPECT_EQ(n.GetNimbTotalStats(NimbrelStatType::HITS), 3);
    EXPECT_EQ(n.GetNimbTotalStats(NimbrelStatType::REVEALS), 3);
    n.SkillInstance = Skill({Module(ModuleType::chainLightning, NHitsInAreaInfo{5, HitType::reveal, false})});
    EXPECT_EQ(n.GetNimbTotalStats(NimbrelStatType::REVEALS), 5);

    n.SkillInstance = MetaSkillInstance{}; // no skill description at all
    EXPECT_EQ(n.GetNimbTotalStats(NimbrelStatType::ENERGY), 1);
    // A statistic outside the enum gives 0.
    EXPECT_EQ(n.GetNimbTotalStats(static_cast<NimbrelStatType>(9)), 0);
}

TEST(ItemRules, ModuleOfAnotherShapeIsLoggedAndReadAsEmpty) {
    // Has to exist before the reads below, so that it catches what they log.
    Engine::CapturedLog log;
    // Both modules hold a value of the wrong shape: energy an area instead of a number,
    // nHitsInArea a number instead of hits. The next level's info is a copy in which only the
    // energy is put right.
    MetaSkillInstance s = Skill({Module(ModuleType::energy, SelectAreaInfo{{{Hexagon::Hex(0, 0)}}}),
                                 Module(ModuleType::nHitsInArea, NumericInfo{4})});
    s.NextGameSkillInfo = s.CurrentGameSkillInfo;
    s.NextGameSkillInfo->modules[0].value = NumericInfo{7};

    // The flag picks the info to read: false the current level, true the next one. A value of the
    // wrong shape reads as a default one, so the number is 0, and as nullopt where an optional is
    // asked for.
    EXPECT_EQ(s.GetModuleStats<NumericInfo>(ModuleType::energy, false).number, 0);
    EXPECT_EQ(s.GetModuleStats<NumericInfo>(ModuleType::energy, true).number, 7);
    EXPECT_FALSE(
        s.GetModuleStats<std::optional<NHitsInAreaInfo>>(ModuleType::nHitsInArea, false).has_value());
    // Two messages for three reads, in call order: the read of the next level finds the right
    // shape and logs nothing.
    EXPECT_EQ(log.texts(),
              (std::vector<std::string>{
                  "Module value has another shape than its module expects - module: energy - skillId: "
                  "skill-common",
                  "Module value has another shape than its module expects - module: nHitsInArea - "
                  "skillId: skill-common"}));
}

TEST(ItemRules, PartQuantityUpdatesTheStoreAndEveryItemOfTheProduct) {
    MetaInstanceDescriptors d;
    d.metaHullInstances["h1"] = Hull("h1", 5, {});
    d.metaHullInstances["h2"] = Hull("h2", 5, {});
    // A hull of another product, there to show that the update leaves it alone.
    MetaHullInstance other = Hull("h3", 5, {});
    other.ItemId = "hull-line";
    d.metaHullInstances["h3"] = other;

    MetaHullPartInstance part;
    part.ItemId = "part-hull-mini";
    part.ItemInstanceId = "p1";
    part.ProductItemId = "hull-mini";
    part.NumberOfParts = 7;
    // Stores the part under its own instance id and copies its quantity to the hulls whose ItemId
    // equals ProductItemId, here h1 and h2.
    d.UpdateHullPartQuantity(part);
    EXPECT_EQ(d.metaPartHullInstances.at("p1"), part);
    EXPECT_EQ(d.metaHullInstances.at("h1").NumberOfParts, 7);
    EXPECT_EQ(d.GetHullPartInstanceID(d.metaHullInstances.at("h2")), "p1");
    // No stored part makes hull-line, so the id comes back empty.
    EXPECT_EQ(d.GetHullPartInstanceID(other), "");

    // A quantity of 0 removes the part from the store, but the hulls of the product must still be
    // set to 0, or they would go on showing 7.
    part.NumberOfParts = 0;
    d.UpdateHullPartQuantity(part);
    EXPECT_TRUE(d.metaPartHullInstances.empty());
    EXPECT_EQ(d.metaHullInstances.at("h1").NumberOfParts, 0);
    EXPECT_EQ(d.metaHullInstances.at("h2").NumberOfParts, 0);
    EXPECT_EQ(d.metaHullInstances.at("h3").NumberOfParts, 5);

    // ItemId stays empty here, which shows that the link to the mods runs through ProductItemId
    // alone.
    MetaModPartInstance modPart;
    modPart.ItemInstanceId = "mp";
    modPart.ProductItemId = "mod-speed";
    modPart.NumberOfParts = 2;
    d.metaModInstances["m1"] = Mod("mod-speed", "m1", 1, 1);
    d.UpdateModPartQuantity(modPart);
    EXPECT_EQ(d.metaModInstances.at("m1").NumberOfParts, 2);
    EXPECT_EQ(d.GetModPartInstanceID(d.metaModInstances.at("m1")), "mp");
}

TEST(ItemRules, DeckLookupsAndUpdates) {
    UserDeck deck;
    // The slots are 0 and 2 while the entries sit at indexes 0 and 1, so a lookup that returned
    // the index would give 1 for mB and fail.
    deck.deck.nimbs = {{0, Hexagon::Hex(0, 0), 0, {"m0"}, "h0", "s0"},
                       {2, Hexagon::Hex(1, 1), 1, {"mA", "mB"}, "h2", ""}};
    EXPECT_EQ(deck.GetSlotNumberByEquippedInstanceId("mB"), 2);
    EXPECT_EQ(deck.GetSlotNumberByEquippedInstanceId("h0"), 0);
    // Slot 0 is a real slot, so not found has to be -1.
    EXPECT_EQ(deck.GetSlotNumberByEquippedInstanceId("nobody"), -1);

    MetaNimbrelInstance a;
    a.HullInstance = Hull("h0", 1, {});
    a.Modifiers = {Mod("mod-speed", "m0", 1, 1)};
    MetaNimbrelInstance b;
    b.HullInstance = Hull("h2", 1, {});
    b.Modifiers = {Mod("mod-tiles", "mA", 1, 1), Mod("mod-speed", "mB", 1, 1)};
    deck.metaNimbrelInstances = {a, b};

    // An upgrade goes by instance id. m0 is also a mod-speed but keeps its effect of 1.
    MetaModInstance upgraded = Mod("mod-speed", "mB", 2, 5);
    deck.UpdateDeckMod(upgraded);
    EXPECT_EQ(deck.metaNimbrelInstances[1].Modifiers[1], upgraded);
    EXPECT_EQ(deck.metaNimbrelInstances[0].Modifiers[0].CurrentMetaModInfo.effect, 1);

    // Parts belong to the product, not to one instance, so both mod-speed mods get the 8, in
    // different nimbrels, while the mod-tiles mod keeps 0.
    MetaModPartInstance parts;
    parts.ProductItemId = "mod-speed";
    parts.NumberOfParts = 8;
    deck.UpdateDeckModParts(parts);
    EXPECT_EQ(deck.metaNimbrelInstances[0].Modifiers[0].NumberOfParts, 8);
    EXPECT_EQ(deck.metaNimbrelInstances[1].Modifiers[1].NumberOfParts, 8);
    EXPECT_EQ(deck.metaNimbrelInstances[1].Modifiers[0].NumberOfParts, 0);

    MetaHullInstance hull = Hull("h2", 9, {});
    hull.Level = 3;
    deck.UpdateDeckHull(hull);
    EXPECT_EQ(deck.metaNimbrelInstances[1].HullInstance.Level, 3);

    // Any equipped id leads to the whole nimbrel: the id of a modifier finds the one with hull h2.
    auto found = deck.GetNimbrelInstanceByEquippedInstanceId("mA");
    ASSERT_TRUE(found.has_value());
    EXPECT_EQ(found->HullInstance.ItemInstanceId, "h2");
    EXPECT_FALSE(deck.GetNimbrelInstanceByEquippedInstanceId("nobody").has_value());
}

TEST(ItemRules, TablesAndInventoryLookups) {
    LevelMetaCraftInfoDictionary craft;
    // The table is indexed by level. Level 1 exists without an entry for the hull, while 2 and -1
    // lie outside the table. All three have to give null and not read out of range.
    craft.map.resize(2);
    craft.map[0]["hull-mini"] = Cost(50, 5);
    EXPECT_NE(craft.Find(0, "hull-mini"), nullptr);
    EXPECT_EQ(craft.Find(1, "hull-mini"), nullptr); // level 1 is the maximum
    EXPECT_EQ(craft.Find(2, "hull-mini"), nullptr);
    EXPECT_EQ(craft.Find(-1, "hull-mini"), nullptr);

    UserInventory inventory;
    // Two entries share the id hull-mini; the earlier one, i1, must be returned.
    inventory.itemInstances = {{"gold", "i0", "gold", "", "", std::nullopt, std::nullopt},
                               {"hull-mini", "i1", "hull", "", "", std::nullopt, std::nullopt},
                               {"hull-mini", "i2", "hull", "", "", 3, std::nullopt}};
    ASSERT_NE(inventory.GetFirstInstanceById("hull-mini"), nullptr);
    EXPECT_EQ(inventory.GetFirstInstanceById("hull-mini")->ItemInstanceId, "i1");
    EXPECT_EQ(inventory.GetFirstInstanceById("mod-speed"), nullptr);
}
