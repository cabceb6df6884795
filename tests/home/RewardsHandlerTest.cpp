/*
 * Tests the queue that plays won rewards into the top bar. Rewards are added with or without a
 * place to pop up at, and AnimateRewards then slides the bar in, flies the views to their icons
 * and counts the labels. The player holds a real and a displayed value for each balance, and
 * playing a reward brings the second up to the first. The completion callback releases the screen,
 * so the tests count its calls in every course: normal, without views, unplayable and stopped.
 */
#include "home/rewards/RewardsHandler.h"
#include "backend/Profile.h"
#include "content/templates/backend/PlayFabTemplate.h"
#include "content/templates/home/ChestRackTemplate.h"
#include "content/templates/home/RewardsHandlerTemplate.h"
#include "data/PlayerInfo.h"
#include "engine/Canvas.h"
#include "engine/GameObject.h"
#include "engine/RectTransform.h"
#include "engine/Text.h"
#include "home/chests/ChestContainer.h"
#include "home/rewards/RewardView.h"
#include "tests/support/EngineFixture.h"

#include <memory>
#include <string>

using namespace Nimbrel::Common;
using Nimbrel::Scene::Profile;

namespace {

// The queue as the root scene holds it, a top bar off screen as a screen creates it, and a player
// whose real balances have moved past the displayed ones.
class RewardsHandlerTest : public EngineFixture {
protected:
    RewardsHandlerTest() {
        player = std::make_shared<PlayerInfo>();
        // Registered as an asset, so that the handler and the bar work on the same player the
        // tests change.
        rt().RegisterAsset(Nimbrel::Content::PlayerInfoAsset, player);
        Nimbrel::Content::RegisterRewardTemplates(rt());
        handler = &Nimbrel::Content::BuildRewardsHandler(*rt().rootScene());

        auto& bar = Make("TopBar");
        // The bar stays inactive while its parts are attached and turns active once the labels and
        // icons are set, so its profile does not start with empty fields.
        bar.SetActive(false);
        bar.AddComponent<Engine::Canvas>();
        auto& rect = Engine::RectTransform::Ensure(bar);
        rect.SetSizeDelta({600, 120});
        rect.SetAnchoredPosition({10, -60});
        auto label = [&](const char* name) { return &Make(name, &bar).AddComponent<Engine::Text>(); };
        auto icon = [&](const char* name, Engine::Vector2 at) {
            auto& r = Engine::RectTransform::Ensure(Make(name, &bar));
            r.SetAnchoredPosition(at);
            return &r;
        };
        profile = &bar.AddComponent<Profile>();
        profile->_goldLabel = label("Gold");
        profile->_gemLabel = label("Gems");
        profile->_trophiesLabel = label("Trophies");
        // The icons stand at different positions, so each reward has its own target.
        profile->_goldIcon = icon("GoldIcon", {100, 0});
        profile->_gemIcon = icon("GemIcon", {200, 0});
        profile->_trophiesIcon = icon("TrophiesIcon", {-100, 0});
        bar.SetActive(true);
        place = &Make("ResultsPlace");
        place->SetPosition({-300, 400, 0});
        rt().RunFrames(1);
    }

    // Gold, gems and trophies as the results popup leaves them: real values ahead of displayed ones.
    void Won(int gold, int gems, int trophies) {
        // False changes the real value and leaves the displayed one. The bases 100, 10 and 50
        // match what the tests set as displayed values beforehand: Won(30, 0, 12) gives 130, 10
        // and 62.
        player->SetCurrency("GO", 100 + gold, false);
        player->SetCurrency("GE", 10 + gems, false);
        player->SetMedal(50 + trophies, false);
    }
    void Animate(ChestContainer* rack = nullptr) {
        // Counts calls instead of setting a flag, so a second completion is noticed.
        handler->AnimateRewards(profile, rack, [this] { ++completions; });
    }
    // Seconds until the bar is on screen.
    double RunUntilBarIn() {
        double t = 0;
        // The limit of five seconds keeps a bar that does not arrive from hanging the test.
        while (!profile->isOnScreen() && t < 5) {
            rt().RunFrames(1);
            t += 1.0 / 30;
        }
        return t;
    }

    std::shared_ptr<PlayerInfo> player;
    RewardsHandler* handler = nullptr;
    Profile* profile = nullptr;
    Engine::GameObject* place = nullptr;
    int completions = 0;
};

} // namespace

TEST_F(RewardsHandlerTest, VictoryFliesEachViewIntoItsIconInTurnAndReportsOnceAfterTheLast) {
    // True sets the displayed value along with the real one, which gives the counters a known
    // start.
    player->SetCurrency("GO", 100, true);
    player->SetMedal(50, true);
    Won(30, 0, 12);
    handler->AddReward(Reward::Of(RewardType::GOLD, RewardCurrency{"GO", 30, 130}), place);
    handler->AddReward(Reward::Of(RewardType::PLAYER_TROPHIES, Statistic{"Trophies", 12, 62}), place);
    auto* gold = handler->view(RewardType::GOLD);
    auto* trophies = handler->view(RewardType::PLAYER_TROPHIES);
    ASSERT_TRUE(gold && trophies);
    EXPECT_EQ(gold->gameObject().position(), place->position());
    // Long enough for the pop to finish, so the scale is compared at rest.
    rt().RunFor(0.7);
    EXPECT_NEAR(gold->gameObject().transform.localScale->x, 1.5f, 1e-4)
        << "the view pops at the results popup";

    Animate();
    // The displayed values are the real ones before anything counts.
    EXPECT_EQ(player->UiCurrency("GO"), 130);
    EXPECT_EQ(player->UiMedal, 62);
    EXPECT_EQ(profile->gameObject().GetComponent<Engine::Canvas>()->sortingOrder,
              Profile::AnimationCanvasSortingOrder);

    RunUntilBarIn();
    // The positions are taken once the bar is in, because the waits of both views are measured
    // from that moment.
    const Engine::Vector3 goldStart = gold->gameObject().position();
    const Engine::Vector3 trophiesStart = trophies->gameObject().position();
    // The three steps end at 0.45, 0.55 and 0.65 s. They fall before the gold's start at 0.5 s,
    // between the two starts, and after the trophies' start at 0.6 s.
    rt().RunFor(0.45);
    EXPECT_EQ(gold->gameObject().position(), goldStart) << "gold waits 0.5 s";
    rt().RunFor(0.1);
    EXPECT_NE(gold->gameObject().position(), goldStart);
    EXPECT_EQ(trophies->gameObject().position(), trophiesStart) << "trophies wait 0.6 s";
    rt().RunFor(0.1);
    EXPECT_NE(trophies->gameObject().position(), trophiesStart);

    // At about 1.25 s the gold has arrived, but the whole is not finished yet. One landed view
    // must not report completion.
    rt().RunFor(0.6);
    EXPECT_FALSE(gold->gameObject().activeSelf()) << "hidden on arrival";
    EXPECT_EQ(completions, 0);
    rt().RunFor(1.5);
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(handler->HasRewards());
    EXPECT_EQ(handler->view(RewardType::GOLD), nullptr);
    EXPECT_EQ(profile->_goldLabel->text, "130");
    EXPECT_EQ(profile->_trophiesLabel->text, "62");
    // The icon must end at its normal size, whatever happened to it on arrival.
    EXPECT_EQ(profile->_goldIcon->localScale(), Engine::Vector3::One());
    // A late second callback would show up in these three seconds.
    rt().RunFor(3);
    EXPECT_EQ(completions, 1);
}

// No place is given here, so no views exist and there is no flight to wait for. Completion then
// depends on the bar alone, while the labels go on counting.
TEST_F(RewardsHandlerTest, RewardsWithoutViewsCountAndReportRightAfterTheSlideIn) {
    struct Case {
        const char* name;
        Reward reward;
        // A pointer to a member lets each case name the label it reads on the shared bar.
        Engine::Text* Profile::*label;
        std::string to;
    } cases[] = {
        {"a defeat's trophies count down",
         Reward::Of(RewardType::PLAYER_TROPHIES, Statistic{"Trophies", -8, 42}), &Profile::_trophiesLabel,
         "42"},
        {"a defeat's gold stays", Reward::Of(RewardType::GOLD, RewardCurrency{"GO", 0, 100}),
         &Profile::_goldLabel, "100"},
        {"gems count on the gem counter", Reward::Of(RewardType::GEM, RewardCurrency{"GE", 5, 15}),
         &Profile::_gemLabel, "15"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        completions = 0;
        // The bar is already in after the previous case and has to go back, or there would be no
        // slide-in to wait for.
        profile->SetInitAnimationState();
        player->SetCurrency("GO", 100, true);
        player->SetCurrency("GE", 10, true);
        player->SetMedal(50, true);
        // All cases get the same balances: 100 gold, 15 gems and 42 trophies.
        Won(0, 5, -8);
        handler->AddReward(c.reward);
        Animate();
        // Only the counter of a queued reward moves. The real gems are 15 in every case, but
        // without a gem reward 10 stays on display.
        EXPECT_EQ(player->UiCurrency("GE"), c.reward.type == RewardType::GEM ? 15 : 10);
        EXPECT_EQ(completions, 0) << "not before the bar is in";
        RunUntilBarIn();
        // One frame after the slide-in is enough for the callback. The label gets another 1.6 s to
        // finish counting.
        rt().RunFrames(1);
        EXPECT_EQ(completions, 1);
        rt().RunFor(1.6);
        EXPECT_EQ((profile->*c.label)->text, c.to);
        EXPECT_FALSE(handler->HasRewards());
    }
}

TEST_F(RewardsHandlerTest, RewardsThatCannotFlyStillReleaseTheScreenOnce) {
    {
        SCOPED_TRACE("only an unhandled type: one error, completion inside AnimateRewards");
        handler->AddReward(Reward::Of(RewardType::PART, RewardItem::Of({}, 2, true)));
        Animate();
        // No frame has run since the call, so the callback came from within it. Otherwise a screen
        // waiting for the rewards would stay blocked.
        EXPECT_EQ(completions, 1);
        EXPECT_TRUE(log.Contains("Trying to animate a reward with unhandled type: PART"));
        EXPECT_FALSE(handler->HasRewards());
    }
    {
        SCOPED_TRACE("a chest while the rack is hidden, queued first, does not end the fly-in early");
        completions = 0;
        Nimbrel::Content::RegisterChestRackTemplates(rt());
        auto& screen = Make("Screen");
        // The rack sits below an inactive screen, so the chest has no visible target to fly to.
        screen.SetActive(false);
        auto& rack = Nimbrel::Content::BuildChestRack(*rt().rootScene(), screen);
        Nimbrel::ItemInstance chest{"chest-arena-1", "c-1", "chest", "", "", {}, {}};
        handler->AddReward(Reward::Of(RewardType::CHEST, RewardItem::Of(chest, Nimbrel::CatalogItem{})),
                           place);
        // The chest comes first and cannot fly. The gold behind it must still play, and completion
        // has to wait for it.
        handler->AddReward(Reward::Of(RewardType::GOLD, RewardCurrency{"GO", 5, 105}), place);
        Animate(&rack);
        EXPECT_EQ(completions, 0);
        RunUntilBarIn();
        rt().RunFor(2.5);
        EXPECT_EQ(completions, 1);
        EXPECT_EQ(handler->view(RewardType::CHEST), nullptr) << "its view goes with the others";
    }
}

// Stopping in mid-flight gives up the animation but not the result: the gold is shown as 130, the
// queue and the view are gone, and the callback of the stopped run is not called.
TEST_F(RewardsHandlerTest, AFlyInStoppedHalfWayNeitherReplaysNorLosesItsRewards) {
    player->SetCurrency("GO", 100, true);
    Won(30, 0, 0);
    handler->AddReward(Reward::Of(RewardType::GOLD, RewardCurrency{"GO", 30, 130}), place);
    Animate();
    RunUntilBarIn();
    // The gold starts 0.5 s after the bar is in, so the stop comes about 0.2 s into its flight.
    rt().RunFor(0.7);
    auto* view = handler->view(RewardType::GOLD);
    ASSERT_NE(view, nullptr);
    handler->StopRewardsAnimation(); // the home screen went
    rt().RunFor(3);
    EXPECT_EQ(completions, 0);
    EXPECT_EQ(player->UiCurrency("GO"), 130) << "the gold is shown as won";
    EXPECT_FALSE(handler->HasRewards()) << "and not played again";
    EXPECT_EQ(handler->view(RewardType::GOLD), nullptr);
    // With an empty queue the callback comes at once, so the screen that follows is not held up.
    Animate();
    EXPECT_EQ(completions, 1);
}
