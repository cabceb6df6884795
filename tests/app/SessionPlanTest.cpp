#include "app/SessionPlan.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using Nimbrel::App::Errand;
using Nimbrel::App::SessionPlan;

namespace {

struct Session {
    const char* Name;
    bool NewPlayer;
    std::vector<Errand> Errands;
    std::vector<std::string> Milestones;
};

class SessionPlanTest : public testing::TestWithParam<Session> {};

TEST_P(SessionPlanTest, ErrandsRunInOrderAndEachLeavesItsMilestone) {
    std::vector<std::string> milestones;
    SessionPlan plan(2, [&](const std::string& name) { milestones.push_back(name); });
    EXPECT_FALSE(plan.Current());
    plan.ArrivedHome(GetParam().NewPlayer);
    plan.ArrivedHome(!GetParam().NewPlayer); // later visits change nothing
    ASSERT_EQ(plan.errands(), GetParam().Errands);
    for (Errand errand : GetParam().Errands) {
        ASSERT_EQ(plan.Current(), errand);
        plan.Done(errand == Errand::Match ? Errand::News : Errand::Match); // not the current one
        ASSERT_EQ(plan.Current(), errand);
        plan.Done(errand);
    }
    EXPECT_TRUE(plan.ended());
    EXPECT_FALSE(plan.Current());
    plan.Done(Errand::Match);
    EXPECT_EQ(milestones, GetParam().Milestones);
}

INSTANTIATE_TEST_SUITE_P(
    Sessions, SessionPlanTest,
    testing::Values(Session{"NewPlayer",
                            true,
                            {Errand::Match, Errand::Match, Errand::Equip, Errand::OpenChest},
                            {"home", "tutorial_done", "equipped", "chest_opened", "session_end"}},
                    Session{"ReturningPlayer",
                            false,
                            {Errand::Match, Errand::Match, Errand::Craft, Errand::Purchase, Errand::Ranking,
                             Errand::News, Errand::Settings, Errand::Rename},
                            {"home", "crafted", "purchase", "ranking", "news", "settings", "renamed",
                             "session_end"}}),
    [](const auto& param) { return std::string(param.param.Name); });

} // namespace
