/*
 * Tests small interface pieces one by one: a grid that widens its gaps, a counter of finished
 * tasks, an alert badge, a link opener and a row of tabs. Most of them build an object, drive it
 * by a call, a click or a broadcast event, and read the resulting state. Where a test makes
 * several objects in turn, it destroys each one and runs a tick before the next. Settings outlive
 * those objects, which is how the badge test imitates a restart.
 */
#include "engine/Animator.h"
#include "engine/Button.h"
#include "engine/RectTransform.h"
#include "shell/analytics/EventBroadcaster.h"
#include "shell/scenes/MobileURLResolver.h"
#include "shell/tutorial/TasksCompleteChecker.h"
#include "shell/ui/GridLayoutHorizontalAutoSpacing.h"
#include "shell/ui/TabController.h"
#include "shell/ui/UIAlertComponent.h"
#include "tests/support/EngineFixture.h"

#include <cmath>
#include <string>
#include <vector>

using Talvex::CustomUI::GridLayoutHorizontalAutoSpacing;

namespace {

class SmallWidgetsTest : public EngineFixture {};

// One row of the table below: the grid's measures, then the horizontal gap that Rebuild should
// arrive at.
struct GridCase {
    const char* what;
    float width;
    float paddingLeft;
    float cellWidth;
    float minSpacing;
    float expectedSpacing;
};

} // namespace

TEST_F(SmallWidgetsTest, GridSpreadsTheCellsOfARowOverTheWidth) {
    // Four cells of 200 with three gaps of 20 need 860. A width of 1000 leaves 140, shared by the
    // three gaps: 20 + 140 / 3, about 66.67. With a left padding of 100, a width of 1100 gives the
    // same result, and a width of 860 leaves nothing to share.
    const GridCase cases[] = {
        {"four cells fill 1000 exactly", 1000, 0, 200, 20, 20 + 140.0f / 3},
        {"padding narrows the row", 1100, 100, 200, 20, 20 + 140.0f / 3},
        {"cells that fit with the minimum exactly", 860, 0, 200, 20, 20},
        {"one cell: no gap to spread, the minimum stays", 300, 0, 200, 20, 20},
        {"no cell fits: the minimum stays", 100, 0, 200, 20, 20},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto& object = Make("Grid");
        auto& rect = Engine::RectTransform::Ensure(object);
        rect.SetSizeDelta({c.width, 400});
        auto& grid = object.AddComponent<GridLayoutHorizontalAutoSpacing>();
        grid.cellSize = {c.cellWidth, 100};
        // The horizontal gap starts below the minimum, so Rebuild has to replace it, while the 7
        // must come through unchanged.
        grid.spacing = {0, 7};
        grid.padding.left = c.paddingLeft;
        grid._minSpacingX = c.minSpacing;
        for (int i = 0; i < 4; ++i)
            Engine::RectTransform::Ensure(Make("Cell" + std::to_string(i), &object));
        grid.Rebuild();
        EXPECT_NEAR(grid.spacing.x, c.expectedSpacing, 1e-3);
        // With one cell or none in a row there is no gap to divide the spare width by, and a plain
        // division could end in infinity or NaN.
        EXPECT_TRUE(std::isfinite(grid.spacing.x));
        EXPECT_FLOAT_EQ(grid.spacing.y, 7) << "the vertical spacing is left alone";
        rt().Destroy(&object);
        rt().Tick();
    }
}

TEST(TasksCompleteChecker, CallsBackOnTheLastTaskAndOnEveryLaterCall) {
    std::vector<int> callsAt;
    // The counter is declared outside the loop because the callback captures it by reference and
    // records which call it is running in.
    int call = 0;
    TasksCompleteChecker checker(3, [&] { callsAt.push_back(call); });
    for (call = 1; call <= 5; ++call)
        checker.OnTaskComplete();
    // With three tasks the third call is the first to report. The checker does not stop there, so
    // a callback that must run once has to guard itself.
    EXPECT_EQ(callsAt, (std::vector<int>{3, 4, 5}));
}

TEST_F(SmallWidgetsTest, AlertBadgeRemembersItsVisibilityAcrossRestarts) {
    // The fields are set in the build callback and not on the returned object, since the badge
    // must already have applied them when Build returns and activeSelf is checked.
    auto makeBadge = [&](bool startsActive) -> Engine::GameObject& {
        return rt().Build("Badge", [startsActive](Engine::GameObject& root) {
            auto& badge = root.AddComponent<Nimbrel::UIAlertComponent>();
            badge.key = "alert_news_feed_button";
            badge.eventBroadcasterKeyAdd = "news_alert_add";
            badge.eventBroadcasterKeyRemove = "news_alert_remove";
            badge.startsActive = startsActive;
        });
    };
    auto& fresh = makeBadge(true);
    EXPECT_TRUE(fresh.activeSelf()) << "no stored key: as the template says";
    rt().Destroy(&fresh);
    rt().Tick();

    ASSERT_TRUE(rt().settings().SetInt("alert_news_feed_button", 0));
    auto& hidden = makeBadge(true);
    EXPECT_FALSE(hidden.activeSelf()) << "a stored 0 wins over startsActive";
    EventBroadcaster::Broadcast("news_alert_add");
    EXPECT_TRUE(hidden.activeSelf()) << "a hidden badge still hears the show event";
    rt().Destroy(&hidden);
    rt().Tick();
    // A destroyed badge must leave no handler behind, or the next broadcast would call into an
    // object that is gone.
    EXPECT_EQ(EventBroadcaster::HandlerCount("news_alert_add"), 0u);

    // The template now says hidden, and still the badge shows: the earlier show event changed the
    // stored 0, and a stored value wins over startsActive.
    auto& again = makeBadge(false);
    EXPECT_TRUE(again.activeSelf()) << "shown after the restart";
    EventBroadcaster::Broadcast("news_alert_remove", {{"ignored", "x"}});
    EXPECT_FALSE(again.activeSelf());
    EXPECT_EQ(rt().settings().GetInt("alert_news_feed_button", -1), 0);
    rt().Destroy(&again);
    rt().Tick();
}

TEST_F(SmallWidgetsTest, LinkOpensTheBrowserOnlyWhenNoAppTookTheFocus) {
    struct Case {
        const char* what;
        bool appTakesFocus;
        std::vector<std::string> opened;
    };
    const Case cases[] = {
        {"no app owns the link", false, {"app://page", "https://example.com/page"}},
        {"the owning app opens", true, {"app://page"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Engine::Application& app = rt().application();
        std::vector<std::string> opened;
        // This opener plays the part of the system. It notes every address, and for the case where
        // an app owns the link it takes the focus away, as an app coming to the front would.
        app.SetUrlOpener([&, takes = c.appTakesFocus](const std::string& url) {
            opened.push_back(url);
            if (takes && url.starts_with("app:"))
                rt().SetFocus(false);
        });
        std::vector<std::string> types;
        // The type is read by its position as the third parameter, so putting another parameter
        // before it would break this check. For the button "discord" it reads "follow_discord".
        auto links = EventBroadcaster::Subscribe(
            "app_external_link",
            [&](const std::string&, EventBroadcaster::Parameters* p) { types.push_back(p->at(2).second); });
        auto& object = Make("Link");
        auto& link = object.AddComponent<Nimbrel::MobileURLResolver>();
        link.androidUrl = "app://page";
        link.browserUrl = "https://example.com/page";
        link.buttonClicked = "discord";
        link.OpenURL();
        // Right after the call just the app link has been tried. The browser address follows
        // within the next 0.2 s, provided the game still has the focus.
        EXPECT_EQ(opened, std::vector<std::string>{"app://page"});
        rt().RunFor(0.2);
        EXPECT_EQ(opened, c.opened);
        EXPECT_EQ(types, std::vector<std::string>{"follow_discord"});
        // Gives back the focus that the opener may have taken, so the next case does not start
        // without it.
        rt().SetFocus(true);
        rt().Destroy(&object);
        rt().Tick();
    }
}

TEST_F(SmallWidgetsTest, TabsSelectOnceAndDeselectThePreviousTab) {
    auto controller = std::make_shared<Engine::AnimatorController>();
    controller->states = {{"Idle"}, {"Select"}, {"Deselect"}};
    std::vector<Engine::Button*> buttons;
    std::vector<Engine::Animator*> animators;
    auto& root = rt().Build("Tabs", [&](Engine::GameObject& tabs) {
        for (int i = 0; i < 3; ++i) {
            auto& tab = rt().CreateObject("Tab" + std::to_string(i), &tabs);
            buttons.push_back(&tab.AddComponent<Engine::Button>());
            // The last tab gets no animator, so the indices of animators and buttons agree for
            // tabs 0 and 1.
            if (i != 2)
                animators.push_back(&tab.AddComponent<Engine::Animator>(controller));
        }
        tabs.AddComponent<TabController>().tabButtons = buttons;
    });
    auto& tabs = *root.GetComponent<TabController>();
    // With -1 no tab is selected yet, so the first click has no earlier tab to deselect and tab 0
    // stays in Idle.
    EXPECT_EQ(tabs.lastSelectedIndex, -1);
    buttons[1]->Click();
    EXPECT_EQ(animators[1]->currentStateName(), "Select");
    EXPECT_EQ(animators[0]->currentStateName(), "Idle");
    buttons[0]->Click();
    EXPECT_EQ(animators[0]->currentStateName(), "Select");
    EXPECT_EQ(animators[1]->currentStateName(), "Deselect");
    // Puts the selected tab into another state by hand. If a second click on it were handled like
    // the first, the state would go back to Select.
    animators[0]->Play("Idle");
    buttons[0]->Click();
    EXPECT_EQ(animators[0]->currentStateName(), "Idle") << "the selected tab again: nothing";
    buttons[2]->Click();
    EXPECT_EQ(tabs.lastSelectedIndex, 2) << "a tab without an animator is still selected";
    EXPECT_EQ(animators[0]->currentStateName(), "Deselect");
}
