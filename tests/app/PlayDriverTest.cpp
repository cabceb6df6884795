#include "app/PlayDriver.h"
#include "app/MessageBoxStrategy.h"
#include "app/ScreenReader.h"
#include "content/core/ContentFolder.h"
#include "content/templates/shell/ShellContent.h"
#include "engine/GameObject.h"
#include "engine/LocalizedText.h"
#include "engine/Text.h"
#include "shell/ui/FeedbackView.h"
#include "tests/support/EngineFixture.h"

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

using Nimbrel::App::MessageBoxStrategy;
using Nimbrel::App::PlayDriver;
using Nimbrel::App::ScreenReader;
using Nimbrel::Feedback::FeedbackView;

namespace {

// The authored message box and a driver that only answers it, run frame by frame.
class PlayDriverTest : public EngineFixture {
protected:
    PlayDriverTest() {
        Nimbrel::Content::RegisterShellTemplates(rt());
        EXPECT_TRUE(Nimbrel::Content::LoadLocalizationTables(rt()).ok());
        rt().Instantiate(Nimbrel::Content::FeedbackTemplate);
        view = rt().FindWithTag("Feedback")->GetComponent<FeedbackView>();
        driver.AddStrategy(std::make_unique<MessageBoxStrategy>());
    }
    ~PlayDriverTest() override { Engine::LocalizedText::SetLocalization(nullptr); }

    void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            rt().Tick();
            driver.Frame(rt().time().unscaledTime);
        }
    }

    FeedbackView* view = nullptr;
    std::vector<std::string> inputs;
    PlayDriver driver{[this](const std::string& what) { inputs.push_back(what); }};
    int confirms = 0;
    int dismisses = 0;
};

TEST_F(PlayDriverTest, AnswersAYesOrNoBoxWithItsRightHandButtonAfterReadingIt) {
    view->ShowYesOrNoMessage(
        "feedback_alert", "LOGIN_ERROR", "YES", "NO", [this] { ++confirms; }, [this] { ++dismisses; }, false);
    // Half a second in, the box is barely open and a player is still reading.
    Frames(15);
    EXPECT_TRUE(inputs.empty());
    Frames(30);
    ASSERT_EQ(inputs.size(), 1u);
    EXPECT_NE(inputs[0].find("tap message box \"Yes\""), std::string::npos) << inputs[0];
    EXPECT_EQ(confirms, 1);
    EXPECT_EQ(dismisses, 0);
    EXPECT_FALSE(view->isShowing());
    Frames(30);
    EXPECT_EQ(inputs.size(), 1u) << "nothing more to answer";
}

TEST_F(PlayDriverTest, AnswersTheOnlyButtonAndEachNewMessage) {
    view->ShowSimpleCancelMessage(
        "feedback_error", "LOGIN_ERROR", "NO", [this] { ++dismisses; }, false);
    Frames(45);
    EXPECT_EQ(dismisses, 1);
    view->ShowSimpleConfirmationMessage(
        "feedback_error", "LOGIN_ERROR", "YES", [this] { ++confirms; }, false);
    Frames(45);
    EXPECT_EQ(confirms, 1);
    EXPECT_EQ(driver.inputs(), 2);
}

// The reader's checking mode for one test: every skipped reading is made anyway and compared, and a
// difference stops the test binary with both readings.
class CheckedReadings {
public:
    CheckedReadings() { setenv("NIMBREL_CHECK_SCREEN_READS", "1", 1); }
    ~CheckedReadings() { unsetenv("NIMBREL_CHECK_SCREEN_READS"); }
};

TEST_F(PlayDriverTest, ReadsTheScreenOnlyWhenItChangedAndEverySkippedReadingHolds) {
    CheckedReadings checked;
    // A short road of boxes, answered one after another while they open and close.
    view->ShowYesOrNoMessage(
        "feedback_alert", "LOGIN_ERROR", "YES", "NO", [this] { ++confirms; }, [this] { ++dismisses; }, false);
    Frames(45);
    view->ShowSimpleConfirmationMessage(
        "feedback_error", "LOGIN_ERROR", "YES", [this] { ++confirms; }, false);
    Frames(45);
    view->ShowSimpleCancelMessage(
        "feedback_error", "LOGIN_ERROR", "NO", [this] { ++dismisses; }, false);
    Frames(45);
    EXPECT_EQ(confirms, 2);
    EXPECT_EQ(dismisses, 1);
    EXPECT_EQ(driver.inputs(), 3);

    // Settled: frames that change nothing are not read again, a change is.
    Frames(30);
    const auto settled = ScreenReader::readings();
    const auto buttons = ScreenReader::Buttons();
    for (int i = 0; i < 10; ++i) {
        Frames(1);
        EXPECT_EQ(ScreenReader::Buttons(), buttons);
    }
    EXPECT_LE(ScreenReader::readings(), settled + 1);
    view->ShowSimpleConfirmationMessage(
        "feedback_error", "LOGIN_ERROR", "YES", [this] { ++confirms; }, false);
    const auto shown = ScreenReader::readings();
    Frames(1);
    (void)ScreenReader::Buttons();
    EXPECT_GT(ScreenReader::readings(), shown) << "the box's buttons came up: read again";
}

TEST_F(PlayDriverTest, TheCheckStopsTheGameOnAChangeThatWentUncounted) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    CheckedReadings checked;
    view->ShowSimpleConfirmationMessage(
        "feedback_error", "LOGIN_ERROR", "YES", [this] { ++confirms; }, false);
    Frames(20);
    const auto buttons = ScreenReader::Buttons();
    ASSERT_FALSE(buttons.empty());
    auto* caption = buttons.front().object->GetComponentInChildren<Engine::Text>();
    ASSERT_NE(caption, nullptr);
    // A write that slips past the counter, as a field left unwatched would.
    const_cast<std::string&>(caption->text.get()) = "Changed";
    EXPECT_DEATH((void)ScreenReader::Buttons(), "without a counted change");
}

TEST_F(PlayDriverTest, LeavesABoxWithoutButtonsAlone) {
    view->ShowAutoHideMessage("feedback_alert", "TILE_ALREADY_HIT", 3, false);
    Frames(60);
    EXPECT_TRUE(inputs.empty());
    EXPECT_TRUE(view->isShowing());
    view->ShowManualHideMessage("feedback_alert", "Down for maintenance", false);
    Frames(60);
    EXPECT_TRUE(inputs.empty());
}

} // namespace

// What keeps a fast clock's frames going: a player reading, and the pause after a tap; not a screen with
// nothing to answer.
TEST_F(PlayDriverTest, WaitsOnTimeWhileReadingAndAfterATapOnly) {
    auto waiting = [this] { return driver.IsWaitingOnTime(rt().time().unscaledTime); };
    Frames(5);
    EXPECT_FALSE(waiting()) << "nothing shown";
    view->ShowYesOrNoMessage(
        "feedback_alert", "LOGIN_ERROR", "YES", "NO", [this] { ++confirms; }, [] {}, false);
    Frames(15);
    EXPECT_TRUE(inputs.empty());
    EXPECT_TRUE(waiting()) << "reading the box";
    while (confirms == 0 && rt().time().frameCount < 200)
        Frames(1);
    ASSERT_EQ(confirms, 1);
    EXPECT_TRUE(waiting()) << "the pause after the tap";
    Frames(static_cast<int>(PlayDriver::PauseAfterInput * 30) + 2);
    EXPECT_FALSE(waiting());

    view->ShowManualHideMessage("feedback_alert", "Down for maintenance", false);
    Frames(30);
    EXPECT_FALSE(waiting()) << "a box without buttons is not read: it waits for the game";
}
