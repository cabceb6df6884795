/*
 * Feeds small JSON texts to ModuleConverter::ReadJsonText and compares the resulting ModuleInfo
 * with the expected fields. Accepted texts go through Read, which reports a failed parse as a test
 * failure; refused texts call the converter directly, because there the failure is the wanted
 * result. The shape of "value" depends on the module name already read, so the order of the keys
 * in a text matters.
 */
#include "data/ModuleConverter.h"

#include <gtest/gtest.h>

using namespace NimbrelServer::CommandData;
using namespace NimbrelServer::CommandData::Incoming;
using Hexagon::Hex;

namespace {
ModuleInfo Read(const char* text) {
    auto m = ModuleConverter::ReadJsonText(text);
    EXPECT_TRUE(m.ok()) << (m.ok() ? "" : m.error().Message);
    // EXPECT_TRUE does not leave the helper, so a failed parse still gets here and must not be
    // dereferenced.
    return m.ok() ? *m : ModuleInfo{};
}
} // namespace

TEST(ModuleConverter, ReadsEachShapeByTheModuleBeforeIt) {
    ModuleInfo area =
        Read(R"({"module":"selectArea","area":true,"value":{"offsets":[[{"q":0,"r":0},{"q":1,"r":0}]]}})");
    EXPECT_EQ(area.module, ModuleType::selectArea);
    EXPECT_TRUE(area.area);
    EXPECT_FALSE(area.confirmation);
    ASSERT_TRUE(std::holds_alternative<SelectAreaInfo>(area.value));
    const auto& offsets = std::get<SelectAreaInfo>(area.value).offsets;
    ASSERT_EQ(offsets.size(), 1u);
    ASSERT_EQ(offsets[0].size(), 2u);
    EXPECT_EQ(offsets[0][1], Hex(1, 0));
    EXPECT_EQ(offsets[0][1].s, 0); // a missing "s" reads as 0, not -(q + r)

    ModuleInfo hits =
        Read(R"({"module":"nHitsInArea","name":"n","value":{"number":2,"type":"hit","missEndsTurn":false}})");
    EXPECT_EQ(hits.name, "n");
    EXPECT_EQ(hits.value, ModuleValue(NHitsInAreaInfo{2, HitType::hit, false}));

    // "Number" with a capital is accepted too, and the type may be a number: 2 reads as
    // HitType::reveal.
    ModuleInfo chain =
        Read(R"({"module":"chainLightning","value":{"Number":4,"type":2,"missEndsTurn":true}})");
    EXPECT_EQ(chain.value, ModuleValue(NHitsInAreaInfo{4, HitType::reveal, true}));

    EXPECT_EQ(Read(R"({"module":"energy","value":{"number":3}})").value, ModuleValue(NumericInfo{3}));
    EXPECT_EQ(Read(R"({"module":"filter","confirmation":true,"value":{"target":true}})").value,
              ModuleValue(FilterInfo{false, true, false}));
    // A null value leaves the variant at its default, and an unknown key is skipped.
    EXPECT_EQ(Read(R"({"module":"activations","value":null,"ignored":"x"})").value, ModuleValue{});
    EXPECT_TRUE(ModuleConverter::CanConvert<ModuleInfo>());
    EXPECT_FALSE(ModuleConverter::CanConvert<SkillInfo>());
}

TEST(ModuleConverter, ValueBeforeModuleIsReadAsNumeric) {
    ModuleInfo energy = Read(R"({"value":{"number":2},"module":"energy"})");
    EXPECT_EQ(energy.module, ModuleType::energy);
    EXPECT_EQ(energy.value, ModuleValue(NumericInfo{2}));

    // With no module known yet, the object is read as numeric: "offsets" is not used and number
    // stays 0, although module ends as selectArea.
    ModuleInfo area = Read(R"({"value":{"offsets":[]},"module":"selectArea"})");
    EXPECT_EQ(area.module, ModuleType::selectArea);
    EXPECT_EQ(area.value, ModuleValue(NumericInfo{0}));
}

TEST(ModuleConverter, ModuleNamesIgnoreCase) {
    EXPECT_EQ(Read(R"({"module":"FILTER"})").module, ModuleType::filter);
    EXPECT_EQ(Read(R"({"module":"SelectArea"})").module, ModuleType::selectArea);
}

TEST(ModuleConverter, RefusesBadModules) {
    // Null is refused for area, though value accepts it, and quoted numbers or booleans are not
    // converted.
    const char* cases[] = {
        R"({"module":"laser"})",
        R"({"module":3})",
        R"({"module":"energy","area":null})",
        R"({"module":"energy","confirmation":"true"})",
        R"({"module":"energy","value":{"number":"2"}})",
        R"({"module":"nHitsInArea","value":{"type":"miss"}})",
        R"({"module":"energy","value":5})",
        R"({"module":"energy")",
        R"([])",
    };
    for (const char* text : cases) {
        SCOPED_TRACE(text);
        EXPECT_FALSE(ModuleConverter::ReadJsonText(text).ok());
    }
}
