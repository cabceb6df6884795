/*
 * Drives a LevelBar wired by hand and checks its labels, reward container and fill. The fixture
 * builds the widgets under one root, and the tests call Populate or PlayLevelUpAnimation on the
 * bar and read the widgets back. In the level-up test, time moves through RunFor, so the half-way
 * state can be seen before the callback fires.
 */
#include "home/arena/LevelBar.h"
#include "engine/GameObject.h"
#include "engine/RectTransform.h"
#include "engine/Text.h"
#include "tests/support/EngineFixture.h"

#include <optional>
#include <string>

using Nimbrel::Arena::LevelBar;
using Nimbrel::PlayFab::LevelInfo;
using Nimbrel::PlayFab::LevelUpRewardType;

namespace {

class LevelBarTest : public EngineFixture {
protected:
    LevelBarTest() {
        auto& root = Make("LevelBar");
        // The root stays inactive until the fields below are assigned, so the bar is first
        // activated with its widgets in place.
        root.SetActive(false);
        auto label = [&](const char* name) { return &Make(name, &root).AddComponent<Engine::Text>(); };
        bar = &root.AddComponent<LevelBar>();
        bar->_rewardContainer = &Make("Reward", &root);
        bar->_xpBarFill = &Engine::RectTransform::Ensure(Make("Fill", &root));
        // A non-zero width to start from: the tests expect {0, 40}, so Populate must clear the
        // width and leave the height alone.
        bar->_xpBarFill->SetSizeDelta({30, 40});
        bar->_xpLabel = label("Xp");
        bar->_levelLabel = label("Level");
        bar->_nextLevelLabel = label("NextLevel");
        root.SetActive(true);
    }
    float Ratio() const { return bar->_xpBarFill->anchorMin().x; }

    LevelBar* bar = nullptr;
    // The last number is the total xp at which the level starts: at 200 xp the share is (200 -
    // 100) / (300 - 100) = 0.5.
    const LevelInfo two{2, {LevelUpRewardType::currency, "GO", 50}, 100};
    const LevelInfo three{3, {LevelUpRewardType::currency, "GE", 5}, 300};
};

} // namespace

TEST_F(LevelBarTest, ShowsTheLevelTheNextOneAndTheFilledShare) {
    struct Case {
        const char* name;
        int xp;
        std::optional<LevelInfo> next;
        std::string nextLabel;
        bool rewardShown;
        float ratio;
    } cases[] = {
        {"half way to the next level", 200, three, "<size=50%>LV</size> 3", true, 0.5f},
        {"just reached", 100, three, "<size=50%>LV</size> 3", true, 0},
        {"the last level is full", 150, std::nullopt, "<size=50%>LV</size> MAX", false, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        bar->Populate(c.xp, two, c.next);
        EXPECT_EQ(bar->_levelLabel->text, "<size=50%>LV</size> 2");
        EXPECT_EQ(bar->_nextLevelLabel->text, c.nextLabel);
        EXPECT_EQ(bar->_rewardContainer->activeSelf(), c.rewardShown);
        EXPECT_EQ(bar->_xpLabel->text, std::to_string(c.xp));
        EXPECT_FLOAT_EQ(Ratio(), c.ratio);
        EXPECT_EQ(bar->_xpBarFill->sizeDelta(), (Engine::Vector2{0, 40}));
    }
}

TEST_F(LevelBarTest, ALevelUpFillsTheOldBarThenShowsTheNewLevelEmpty) {
    const LevelInfo one{1, {LevelUpRewardType::currency, "GO", 10}, 0};
    bar->Populate(40, one, two);
    int completions = 0;
    bar->PlayLevelUpAnimation(40, one, two, three, [&] { ++completions; });
    rt().RunFor(0.25);
    EXPECT_EQ(bar->_levelLabel->text, "<size=50%>LV</size> 1") << "still filling the old level";
    EXPECT_EQ(completions, 0);
    rt().RunFor(0.35);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(bar->_levelLabel->text, "<size=50%>LV</size> 2");
    // The bar ends on the threshold of level 2, not on the 40 xp it began with, hence a share of
    // 0.
    EXPECT_EQ(bar->_xpLabel->text, "100");
    EXPECT_FLOAT_EQ(Ratio(), 0);
}
