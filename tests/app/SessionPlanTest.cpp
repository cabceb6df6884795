/*
 * Walks a SessionPlan through its errands and compares the milestones it reports through its
 * callback. A plan has no current errand until ArrivedHome picks the list for a new or a returning
 * player; Done then moves it on, and DoneAhead notes an errand finished before its turn. The
 * parameterized test covers both whole lists, the other two cover DoneAhead.
 */
#include "app/SessionPlan.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using Nimbrel::App::Errand;
using Nimbrel::App::SessionPlan;

namespace {

// Milestones do not match errands one to one: a new player's two matches leave a single
// "tutorial_done", a returning player's leave none, and "home" and "session_end" frame the list.
struct Session {
    const char* Name;
    bool NewPlayer;
    std::vector<Errand> Errands;
    std::vector<std::string> Milestones;
};

class SessionPlanTest : public testing::TestWithParam<Session> {};

TEST_P(SessionPlanTest, ErrandsRunInOrderAndEachLeavesItsMilestone) {
    std::vector<std::string> milestones;
    // The 2 is the number of Match errands at the head of both expected lists.
    SessionPlan plan(2, [&](const std::string& name) { milestones.push_back(name); });
    EXPECT_FALSE(plan.Current());
    plan.ArrivedHome(GetParam().NewPlayer);
    // Passes the opposite flag, so a plan that listened to it would fail the comparison of errands
    // below.
    plan.ArrivedHome(!GetParam().NewPlayer); // later visits change nothing
    ASSERT_EQ(plan.errands(), GetParam().Errands);
    for (Errand errand : GetParam().Errands) {
        ASSERT_EQ(plan.Current(), errand);
        // Picks an errand that is sure to differ from the current one: News during a match, Match
        // otherwise.
        plan.Done(errand == Errand::Match ? Errand::News : Errand::Match); // not the current one
        ASSERT_EQ(plan.Current(), errand);
        plan.Done(errand);
    }
    EXPECT_TRUE(plan.ended());
    EXPECT_FALSE(plan.Current());
    // A call after the end must add no milestone, which the comparison below would show.
    plan.Done(Errand::Match);
    EXPECT_EQ(milestones, GetParam().Milestones);
}

// The home screen's tutorial opens a new player's first chest before the session's errands begin, or
// during them: the chest errand is done when its turn comes, its milestone then.
TEST(SessionPlanAhead, AnErrandDoneAheadIsPassedAtItsTurn) {
    for (const bool beforeHome : {true, false}) {
        SCOPED_TRACE(beforeHome ? "before home" : "during a match");
        std::vector<std::string> milestones;
        SessionPlan plan(1, [&](const std::string& name) { milestones.push_back(name); });
        if (beforeHome)
            plan.DoneAhead(Errand::OpenChest);
        plan.ArrivedHome(true);
        if (!beforeHome)
            plan.DoneAhead(Errand::OpenChest);
        plan.Done(Errand::Match);
        // The chest done ahead does not disturb the order: Equip still follows the match.
        ASSERT_EQ(plan.Current(), Errand::Equip);
        plan.Done(Errand::Equip);
        EXPECT_TRUE(plan.ended());
        // The chest was opened first or second, yet its milestone comes after "equipped", and
        // finishing Equip also ends the session.
        EXPECT_EQ(milestones, (std::vector<std::string>{"home", "tutorial_done", "equipped", "chest_opened",
                                                        "session_end"}));
    }
}

TEST(SessionPlanAhead, TheErrandUnderWayIsLeftToItsStrategy) {
    // With no matches a new player's list begins at Equip, and the plan runs without a milestone
    // callback.
    SessionPlan plan(0, nullptr);
    plan.ArrivedHome(true);
    plan.Done(Errand::Equip);
    ASSERT_EQ(plan.Current(), Errand::OpenChest);
    // Its own opening, seen under way: the strategy collects it and ends the errand back home.
    plan.DoneAhead(Errand::OpenChest);
    // For the current errand DoneAhead changes nothing; it takes Done to end it.
    EXPECT_EQ(plan.Current(), Errand::OpenChest);
    plan.Done(Errand::OpenChest);
    EXPECT_TRUE(plan.ended());
}

// The names become part of the test names, where GoogleTest allows no spaces.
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
