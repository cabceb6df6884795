/*
 * Checks two small interface parts that show what a new player still has to do: a marker that
 * follows a stored setting, and a training button that reports when no badge is left. Each test
 * builds a small object tree whose components are configured inside the build function. It then
 * looks at the active state, or counts the events the button's handler broadcasts.
 */
#include "shell/analytics/EventBroadcaster.h"
#include "shell/ui/MissionItemCheckComponent.h"
#include "shell/ui/TrainingAlertEventHandler.h"
#include "shell/ui/UIAlertComponent.h"
#include "tests/support/EngineFixture.h"

#include <optional>
#include <string>

namespace {

class OnboardingBadgesTest : public EngineFixture {};

TEST_F(OnboardingBadgesTest, MarkerShowsItsSettingOnlyWhenItReadsTrue) {
    struct Case {
        const char* name;
        // An empty optional stands for a key that does not exist, which must behave like a stored
        // 0.
        std::optional<int> stored;
        bool shown;
    } cases[] = {{"never written", std::nullopt, false}, {"stored 0", 0, false}, {"stored 1", 1, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Removes what the previous case wrote, and has to come before the build, because the
        // marker is checked straight after it with no frame in between.
        ASSERT_TRUE(rt().settings().DeleteKey("onboarding_base_complete"));
        if (c.stored) {
            ASSERT_TRUE(rt().settings().SetInt("onboarding_base_complete", *c.stored));
        }
        auto& marker = rt().Build("Marker", [](Engine::GameObject& root) {
            root.AddComponent<Nimbrel::MissionItemCheckComponent>().key = "onboarding_base_complete";
        });
        EXPECT_EQ(marker.activeSelf(), c.shown);
        rt().Destroy(&marker);
        rt().Tick();
    }
}

TEST_F(OnboardingBadgesTest, TrainingButtonClearsOnlyWithEveryBadgeHidden) {
    int clears = 0;
    // The handler refers to a local counter, so it is unsubscribed with the same owner and name
    // before the test ends.
    EventBroadcaster::Subscribe("onboard_training_clear", {this, "clear"},
                                [&](const std::string&, EventBroadcaster::Parameters*) { ++clears; });
    Nimbrel::UIAlertComponent* nested = nullptr;
    auto& button = rt().Build("TrainingButton", [&](Engine::GameObject& root) {
        // One badge is inactive and the other sits two levels down, so a search of active objects
        // or direct children alone would miss one of them.
        rt().CreateObject("Hidden", &root).AddComponent<Nimbrel::UIAlertComponent>().startsActive = false;
        auto& child = rt().CreateObject("Badge", &rt().CreateObject("Icon", &root));
        nested = &child.AddComponent<Nimbrel::UIAlertComponent>();
        nested->key = "alert_basic_shot_onboarding_button";
        nested->startsActive = true;
        root.AddComponent<Nimbrel::TrainingAlertEventHandler>();
    });
    auto& handler = *button.GetComponent<Nimbrel::TrainingAlertEventHandler>();
    EXPECT_EQ(handler.alertComponents.size(), 2u) << "the hidden badge and the nested one";

    handler.OnOnboardingButtonClicked();
    EXPECT_EQ(clears, 0) << "one badge still shows";

    nested->OnAlertHide();
    handler.OnOnboardingButtonClicked();
    // A second tap broadcasts again, so the handler keeps no memory of having reported.
    handler.OnOnboardingButtonClicked();
    EXPECT_EQ(clears, 2) << "every tap with no badge left";
    EventBroadcaster::Unsubscribe("onboard_training_clear", {this, "clear"});
}

} // namespace
