/*
 * Covers the numbers put into item texts: TagReader::ReplaceTags swaps each ***tag*** for a value
 * of a hull, mod, skill or balloon, followed by its difference when one is given. DiffCalculator
 * produces those differences from a before and an after state. A tag that cannot be resolved
 * becomes empty text and leaves an error line, which the tests read back through
 * Engine::CapturedLog. The helpers below build the skills that both halves use.
 */
#include "data/TagReader.h"
#include "data/DiffCalculator.h"
#include "engine/Log.h"

#include <gtest/gtest.h>

using namespace Nimbrel;
using namespace Nimbrel::Crafting;
using namespace Nimbrel::DataModels;
using namespace NimbrelServer::CommandData;
using namespace NimbrelServer::CommandData::Incoming;
using Hexagon::Hex;

namespace {
const std::string kThree = "<color=#f2bf03>3</color>";

ModuleInfo Module(ModuleType type, ModuleValue value) {
    ModuleInfo m;
    m.module = type;
    m.value = std::move(value);
    return m;
}

// The area module gets two offset lists, one of areaSize hexes and one of a single hex. With
// areaSize 7 the tag reads 7, so the longer first list gives the number, not the sum 8, and equal
// hexes count separately.
SkillInfo Skill(int energy, int areaSize) {
    SkillInfo s("skill-sharksaw", SkillType::offensive, "Sharksaw");
    std::vector<Hex> area(static_cast<std::size_t>(areaSize), Hex(0, 0));
    s.modules = {Module(ModuleType::energy, NumericInfo{energy}),
                 Module(ModuleType::selectArea, SelectAreaInfo{{area, {Hex(0, 0)}}}),
                 Module(ModuleType::filter, FilterInfo{})};
    return s;
}
} // namespace

TEST(TagReader, HullPlaceholdersWithAndWithoutDiff) {
    MetaShapeInfo hull{0, 10, 2, "2line", 3, 4};
    EXPECT_EQ(TagReader::ReplaceTags("Speed ***speed***.", hull, HullDiff{0, 1, 0, 0}),
              "Speed " + kThree + "<color=#00ff01>+1</color>.");
    // Without a diff only the coloured value is written.
    EXPECT_EQ(TagReader::ReplaceTags("Speed ***speed***.", hull, std::nullopt), "Speed " + kThree + ".");
    EXPECT_EQ(TagReader::ReplaceTags("***tiles*** and ***tiles***", hull, std::nullopt),
              "<color=#f2bf03>4</color> and <color=#f2bf03>4</color>");
    // A loss has the same colour as a gain; only the sign differs.
    EXPECT_EQ(TagReader::ReplaceTags("***maxWeight***/***slots***", hull, HullDiff{-2, 0, 0, 1}),
              "<color=#f2bf03>10</color><color=#00ff01>-2</color>/<color=#f2bf03>2</color><color=#00ff01>+1</"
              "color>");
}

TEST(TagReader, UnknownAndUnclosedPlaceholdersAreLogged) {
    Engine::CapturedLog log;
    MetaModInfo mod{"skin", 2, 1};
    // The unknown tag is cut out together with its asterisks, which joins its neighbours to "ab".
    EXPECT_EQ(TagReader::ReplaceTags("a***speed***b", mod, std::nullopt), "ab");
    EXPECT_EQ(log.texts(), (std::vector<std::string>{"Trying to resolve a unhandled tag - tag: speed"}));
    EXPECT_EQ(log.lines()[0].Level, Engine::LogLevel::Error);

    log.Clear();
    // The last tag is never closed, so its text stays as it is while the tag before it is still
    // replaced. The logged 21 is the position just after the opening asterisks: 12 for
    // "***effect***", 6 for " then ", 3 for "***".
    const std::string text = "***effect*** then ***weight";
    EXPECT_EQ(TagReader::ReplaceTags(text, mod, ModDiff{0, -1}),
              "<color=#f2bf03>1</color><color=#00ff01>-1</color> then ***weight");
    EXPECT_EQ(log.texts(),
              (std::vector<std::string>{"Fail to find tag end index - lastTagIndex: 21 - text: " + text}));

    EXPECT_TRUE(TagReader::FindTags("").empty());
    EXPECT_EQ(TagReader::FindTags("x***a***y***b***"), (std::vector<std::string>{"a", "b"}));
}

TEST(TagReader, SkillModuleTags) {
    Engine::CapturedLog log;
    SkillInfo skill = Skill(2, 7);
    SkillDiff diff{1, {{ModuleType::energy, -1}}};
    EXPECT_EQ(TagReader::ReplaceTags("***module.selectArea***", skill, std::nullopt),
              "<color=#f2bf03>7</color>");
    // Anything after the module's name, here ".extra", does not change which module is found.
    EXPECT_EQ(TagReader::ReplaceTags("***module.energy.extra***", skill, diff),
              "<color=#f2bf03>2</color><color=#00ff01>-1</color>");
    EXPECT_TRUE(log.lines().empty());

    struct Case {
        const char* text;
        const char* logLine;
    };
    // Four ways to fail: the skill has the module but it offers no number, the tag names no
    // module, the skill lacks the named module, and weight is no tag of a skill alone.
    const Case cases[] = {
        {"***module.filter***",
         "Trying to resolve a unhandled module tag - tag: module.filter - module: filter"},
        {"***module***", "Missing module name on tag - tag: module"},
        {"***module.activations***", "Cant find module to resolve the tag  - tag: module.activations - "
                                     "module: activations - skillId: skill-sharksaw"},
        {"***weight***", "Trying to resolve a unhandled tag - tag: weight"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        // The log is compared as a whole list, so lines of the previous case have to go first.
        log.Clear();
        EXPECT_EQ(TagReader::ReplaceTags(c.text, skill, diff), "");
        EXPECT_EQ(log.texts(), (std::vector<std::string>{c.logLine}));
    }

    MetaBalloonInfo balloon{"skin", 4};
    // A balloon's weight is written without colour, and only a gain is appended: +1 gives "4+1",
    // while -1 leaves "4".
    EXPECT_EQ(TagReader::ReplaceTags("***weight***", balloon, skill, diff), "4+1");
    EXPECT_EQ(TagReader::ReplaceTags("***weight***", balloon, skill, SkillDiff{-1, {}}), "4");
    EXPECT_EQ(TagReader::ReplaceTags("***weight*** ***module.energy***", balloon, skill, std::nullopt),
              "4 <color=#f2bf03>2</color>");
}

TEST(DiffCalculator, DifferencesAfterMinusBefore) {
    EXPECT_EQ(DiffCalculator::CalculateHullDiff({1, 10, 2, "2line", 3, 4}, {1, 12, 3, "2line", 3, 6}),
              (HullDiff{2, 0, 2, 1}));
    EXPECT_EQ(DiffCalculator::CalculateModDiff({"a", 2, 3}, {"a", 3, 2}), (ModDiff{1, -1}));

    // The weight difference comes from the balloons, 5 - 4 = 1, the others from the modules:
    // energy 2 - 3 = -1 and area 9 - 7 = 2. The filter has no number and gets no entry.
    auto diff = DiffCalculator::CalculateSkillDiff(Skill(3, 7), {"s", 4}, Skill(2, 9), {"s", 5});
    ASSERT_TRUE(diff.ok());
    EXPECT_EQ(*diff, (SkillDiff{1, {{ModuleType::energy, -1}, {ModuleType::selectArea, 2}}}));

    // Only skills with the same id can be compared; the error names the after skill first.
    SkillInfo other = Skill(3, 7);
    other.id = "skill-common";
    auto refused = DiffCalculator::CalculateSkillDiff(Skill(3, 7), {}, other, {});
    ASSERT_FALSE(refused.ok());
    EXPECT_EQ(refused.error().Message,
              "Trying to get skill diff for different skills: skill-common and skill-sharksaw");
}
