#include "backend/TitleDataTables.h"
#include "engine/Log.h"

#include <gtest/gtest.h>

#include <string>

using Nimbrel::PlayFab::TitleDataTables;

namespace {

// Tables that once crashed the reader or read numbers it could not hold: each must fail its
// handler and leave the tables as they were, while a sound table beside them still reads.
TEST(TitleDataTables, OutsizedLevelsAndNumbersFailTheirTables) {
    Engine::CapturedLog log;
    const std::string goodHull = R"({"hull-mini":{"hp":2,"maxWeight":9,"slots":1,"formation":"2line"}})";
    struct Case {
        const char* name;
        TitleDataTables::TitleData data;
    };
    const Case meta[] = {
        {"a level far past any table", {{"meta-hull-1", goodHull}, {"meta-hull-2000000000", "{}"}}},
        {"a level just past the last one", {{"meta-hull-1", goodHull}, {"meta-hull-1001", "{}"}}},
        {"a number past an int", {{"meta-hull-1", R"({"hull-mini":{"hp":1e300}})"}}},
        {"an integer past an int", {{"meta-hull-1", R"({"hull-mini":{"hp":4294967296}})"}}},
    };
    for (const auto& c : meta) {
        SCOPED_TRACE(c.name);
        Nimbrel::LevelMetaShapeInfoDictionary shapes;
        shapes.map.resize(1);
        Nimbrel::LevelMetaBalloonInfoDictionary balloons;
        Nimbrel::LevelMetaModInfoDictionary mods;
        EXPECT_FALSE(TitleDataTables::HandleMetaTables(c.data, shapes, balloons, mods));
        EXPECT_EQ(shapes.map.size(), 1u);
    }
    const Case game[] = {
        {"a hex past an int", {{"game-hull", R"({"h":{"directions":[[{"q":3e10,"r":1}]]}})"}}},
        {"a skill type past an int", {{"game-skill-1", R"({"s":{"type":1e300}})"}}},
    };
    for (const auto& c : game) {
        SCOPED_TRACE(c.name);
        Nimbrel::LevelGameShapeInfoDictionary shapes;
        Nimbrel::LevelGameBalloonInfoDictionary balloons;
        EXPECT_FALSE(TitleDataTables::HandleGameTables(c.data, shapes, balloons));
        EXPECT_TRUE(shapes.map.empty());
        EXPECT_TRUE(balloons.map.empty());
    }

    Nimbrel::LevelMetaShapeInfoDictionary shapes;
    Nimbrel::LevelMetaBalloonInfoDictionary balloons;
    Nimbrel::LevelMetaModInfoDictionary mods;
    ASSERT_TRUE(TitleDataTables::HandleMetaTables({{"meta-hull-1000", goodHull}, {"meta-hull-1", goodHull}},
                                                  shapes, balloons, mods));
    ASSERT_EQ(shapes.map.size(), 1000u);
    EXPECT_EQ(shapes.Find(999, "hull-mini")->hp, 2);
    EXPECT_EQ(shapes.Find(0, "hull-mini")->maxWeight, 9);
}

} // namespace
