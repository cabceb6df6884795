/*
 * Drives the feedback message box through its show methods, simulated taps and elapsed time, then
 * checks visibility, texts, callbacks, sounds and animation. The fixture instantiates the authored
 * template and loads the localization tables, so terms such as CONNECTING resolve to real text.
 * Showing a message restarts the animation and the click guard and replaces the stored callbacks
 * and any pending automatic hide. Tests therefore let time pass after each show before they expect
 * a tap to count.
 */
#include "shell/ui/FeedbackView.h"
#include "content/core/ContentFolder.h"
#include "content/templates/shell/ShellContent.h"
#include "engine/AudioSource.h"
#include "engine/Button.h"
#include "engine/EventSystem.h"
#include "engine/LocalizedText.h"
#include "engine/RectTransform.h"
#include "engine/Text.h"
#include "tests/support/EngineFixture.h"

#include <functional>
#include <string>
#include <vector>

using namespace Engine;
using Nimbrel::Feedback::FeedbackView;

namespace {

// The message box from its authored template, with the authored localization table.
class FeedbackViewTest : public EngineFixture {
protected:
    // Uses EXPECT rather than ASSERT because the fatal macros return from the function, which a
    // constructor does not allow. Templates and tables are set up before Instantiate so that the
    // new box can use them.
    FeedbackViewTest() {
        Nimbrel::Content::RegisterShellTemplates(rt());
        auto loaded = Nimbrel::Content::LoadLocalizationTables(rt());
        EXPECT_TRUE(loaded.ok());
        rt().Instantiate(Nimbrel::Content::FeedbackTemplate);
        GameObject* tagged = rt().FindWithTag("Feedback");
        EXPECT_TRUE(tagged);
        view = tagged->GetComponent<FeedbackView>();
        root = tagged;
    }
    // LocalizedText holds its localization in static state that outlasts a single test. This
    // destructor runs before the one of EngineFixture, so the reference is dropped while the
    // runtime still exists.
    ~FeedbackViewTest() override { LocalizedText::SetLocalization(nullptr); }

    // The path is relative to the box's root and must name an existing object. Inactive objects
    // are found too, which is what lets Visible report false for a hidden button.
    GameObject& Part(const std::string& path) const {
        GameObject* o = root->Find(path);
        EXPECT_TRUE(o) << path;
        return *o;
    }
    Vector2 CentreOf(const std::string& path) const {
        return RectTransform::Of(Part(path))->screenRect().center();
    }
    std::string TextOf(const std::string& path) const { return Part(path).GetComponent<Text>()->text; }
    // False also when only a parent is inactive, so a button can be reported hidden without being
    // switched off itself.
    bool Visible(const std::string& path) const { return Part(path).activeInHierarchy(); }

    // A corner of the screen: only the outside catcher lies there.
    static constexpr Vector2 kOutside{60, 60};
    // Inside the box, clear of its title and buttons.
    Vector2 BoxBlank() const { return CentreOf("Content/Box"); }
    static constexpr const char* kConfirm = "Content/Box/ConfirmButton";
    static constexpr const char* kCancel = "Content/Box/CancelButton";
    static constexpr const char* kMessage = "Content/Box/Message";
    static constexpr const char* kTitle = "Content/Box/Title/Label";

    FeedbackView* view = nullptr;
    GameObject* root = nullptr;
    // Counted by the two callbacks below. Tests that show several messages either reset them or
    // expect running totals.
    int confirms = 0;
    int dismisses = 0;
    std::function<void()> onConfirm = [this] { ++confirms; };
    std::function<void()> onDismiss = [this] { ++dismisses; };
};

TEST_F(FeedbackViewTest, TapsWithinTheClickGuardOfRealTimeAreIgnored) {
    struct Case {
        const char* name;
        float timeScale;
        bool tapButton; // else the outside catcher, which confirms here too
    };
    const Case cases[] = {
        {"button at time scale 1", 1, true},
        // The guard counts unscaled time: a slowed game does not stretch it.
        {"outside at time scale 0.25", 0.25f, false},
        {"outside frozen game", 0, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        confirms = 0;
        rt().SetTimeScale(c.timeScale);
        view->ShowSimpleConfirmationMessage("feedback_alert", "CONNECTING", "OK", onConfirm, false);
        // Evaluated again at each tap, because the show animation changes the layout between taps.
        auto point = [&] { return c.tapButton ? CentreOf(kConfirm) : kOutside; };

        // 0.3 s after the show the tap is still ignored; at 0.3 + 0.2 = 0.5 s it counts. These
        // times hold for all three cases, including the one with a time scale of 0.
        rt().RunFor(0.3);
        EventSystem::Current().Tap(point());
        EXPECT_TRUE(view->isShowing());
        EXPECT_EQ(confirms, 0);

        rt().RunFor(0.2);
        EventSystem::Current().Tap(point());
        EXPECT_FALSE(view->isShowing());
        EXPECT_EQ(confirms, 1);

        EventSystem::Current().Tap(point());
        EXPECT_EQ(confirms, 1) << "the hidden box takes no more taps";
        view->OnConfirmationButtonClick();
        EXPECT_EQ(confirms, 1) << "the callback was taken when it ran";
    }
}

TEST_F(FeedbackViewTest, AutoHideFollowsTheGameTimeScale) {
    struct Case {
        float timeScale;
        double hiddenAfter; // seconds of real time
    };
    // The 3 s delay is measured in game time, so at scale 0.5 it takes 3 / 0.5 = 6 s of real time.
    // The checks fall 0.1 s before and 0.1 s after that moment.
    for (const auto& c : {Case{1, 3}, Case{0.5f, 6}}) {
        SCOPED_TRACE(c.timeScale);
        rt().SetTimeScale(c.timeScale);
        view->ShowAutoHideMessage("feedback_error", "CONNECTING", 3, false);
        rt().RunFor(c.hiddenAfter - 0.1);
        EXPECT_TRUE(view->isShowing());
        rt().RunFor(0.2);
        EXPECT_FALSE(view->isShowing());
        EXPECT_FALSE(view->hasPendingAutoHide());
    }
}

TEST_F(FeedbackViewTest, EachVariantShowsItsButtonsAndAnswersAnOutsideTap) {
    // One row per show method: how to call it, which buttons appear with which captions, and what
    // an outside tap does. The captions are the translated texts, so the term LATER is expected as
    // Later; they are compared only for visible buttons.
    struct Case {
        const char* name;
        std::function<void(FeedbackView&, std::function<void()>, std::function<void()>)> show;
        bool confirmVisible, cancelVisible;
        std::string confirmCaption, cancelCaption;
        bool hiddenByOutsideTap;
        int confirms, dismisses;
    };
    const Case cases[] = {
        {"auto hide",
         [](FeedbackView& v, [[maybe_unused]] auto confirm, [[maybe_unused]] auto dismiss) {
             // The 10 s delay is far beyond the 0.7 s the loop waits, so only the outside tap can
             // hide this one.
             v.ShowAutoHideMessage("feedback_error", "CONNECTING", 10, false);
         },
         false, false, "", "", true, 0, 0},
        {"manual hide",
         [](FeedbackView& v, [[maybe_unused]] auto confirm, [[maybe_unused]] auto dismiss) {
             v.ShowManualHideMessage("feedback_connection", "CONNECTING", false);
         },
         false, false, "", "", false, 0, 0},
        {"simple confirmation",
         [](FeedbackView& v, [[maybe_unused]] auto confirm, [[maybe_unused]] auto dismiss) {
             v.ShowSimpleConfirmationMessage("feedback_alert", "CONNECTING", "OK", confirm, false);
         },
         true, false, "OK", "", true, 1, 0},
        {"simple cancel",
         [](FeedbackView& v, [[maybe_unused]] auto confirm, [[maybe_unused]] auto dismiss) {
             // An outside tap does not stand in for the cancel button here: the box stays and the
             // dismiss count remains 0.
             v.ShowSimpleCancelMessage("feedback_alert", "CONNECTING", "LATER", dismiss, false);
         },
         false, true, "", "Later", false, 0, 0},
        {"yes or no",
         [](FeedbackView& v, [[maybe_unused]] auto confirm, [[maybe_unused]] auto dismiss) {
             // With both callbacks available, an outside tap counts as a dismissal, not a
             // confirmation.
             v.ShowYesOrNoMessage("feedback_notification", "CONNECTING", "YES", "NO", confirm, dismiss,
                                  false);
         },
         true, true, "Yes", "No", true, 0, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        confirms = dismisses = 0;
        c.show(*view, onConfirm, onDismiss);
        EXPECT_EQ(Visible(kConfirm), c.confirmVisible);
        EXPECT_EQ(Visible(kCancel), c.cancelVisible);
        if (c.confirmVisible) {
            EXPECT_EQ(TextOf(std::string(kConfirm) + "/Label"), c.confirmCaption);
        }
        if (c.cancelVisible) {
            EXPECT_EQ(TextOf(std::string(kCancel) + "/Label"), c.cancelCaption);
        }
        // Long enough for both the click guard and the 0.6 s show animation to end, so the box and
        // buttons have their final size when tapped.
        rt().RunFor(0.7);

        // The box lies over the catcher: a tap on it is no outside tap.
        EXPECT_EQ(EventSystem::Current().Tap(BoxBlank()), &Part("Content/Box"));
        EXPECT_TRUE(view->isShowing());
        EXPECT_EQ(confirms + dismisses, 0);

        // Tap returns the object that was hit. Comparing it shows that the catcher received the
        // tap even in the variants that do not react to it.
        EXPECT_EQ(EventSystem::Current().Tap(kOutside), &Part("Content/OutsideClick"));
        EXPECT_EQ(view->isShowing(), !c.hiddenByOutsideTap);
        EXPECT_EQ(confirms, c.confirms);
        EXPECT_EQ(dismisses, c.dismisses);
        // Two of the variants are still showing at this point, so the box is closed before the
        // next row.
        view->Hide();
    }
}

TEST_F(FeedbackViewTest, ButtonsRunTheirOwnPathOnce) {
    view->ShowYesOrNoMessage("feedback_alert", "CONNECTING", "YES", "NO", onConfirm, onDismiss, false);
    rt().RunFor(0.7);
    EventSystem::Current().Tap(CentreOf(kCancel));
    EXPECT_EQ(dismisses, 1);
    EXPECT_EQ(confirms, 0);
    EXPECT_FALSE(view->isShowing());

    view->ShowYesOrNoMessage("feedback_alert", "CONNECTING", "YES", "NO", onConfirm, onDismiss, false);
    rt().RunFor(0.7);
    EventSystem::Current().Tap(CentreOf(kConfirm));
    // The counters are not reset between the two messages: dismisses is still 1 from the first,
    // which shows that confirming did not run the other callback too.
    EXPECT_EQ(confirms, 1);
    EXPECT_EQ(dismisses, 1);
}

TEST_F(FeedbackViewTest, ANewMessageReplacesTheOneShownWithItsCallbacksAndTimers) {
    view->ShowYesOrNoMessage("feedback_alert", "CONNECTING", "YES", "NO", onConfirm, onDismiss, false);
    rt().RunFor(1);
    view->ShowAutoHideMessage("feedback_error", "Backend said no", 3, false);
    EXPECT_EQ(TextOf(kTitle), "Error");
    EXPECT_EQ(TextOf(kMessage), "Backend said no");
    EXPECT_FALSE(Visible(kConfirm));
    EXPECT_FALSE(Visible(kCancel));
    // After the full second given to the first message its box had reached full height, so a
    // vertical scale of 0 can only come from a restart.
    EXPECT_EQ(RectTransform::Of(Part("Content/Box"))->localScale(), (Vector3{1, 0, 1}))
        << "the show animation starts over";

    rt().RunFor(0.2);
    EventSystem::Current().Tap(kOutside);
    EXPECT_TRUE(view->isShowing()) << "the click guard starts over with the new message";
    rt().RunFor(0.3);
    EventSystem::Current().Tap(kOutside);
    EXPECT_FALSE(view->isShowing());
    // Called directly because both buttons are hidden. An automatic-hide message has no callbacks,
    // so anything counted here would come from the earlier yes-or-no message.
    view->OnConfirmationButtonClick();
    view->OnCancelButtonClick();
    EXPECT_EQ(confirms + dismisses, 0) << "the replaced message's callbacks never run";

    // A pending automatic hide does not hide the manual message that replaced it.
    view->ShowAutoHideMessage("feedback_error", "CONNECTING", 3, false);
    rt().RunFor(1);
    view->ShowManualHideMessage("feedback_connection", "CONNECTING", false);
    // By now 1 + 4 = 5 s have passed since the 3 s automatic hide was requested, so a timer that
    // was still alive would have closed the box.
    rt().RunFor(4);
    EXPECT_TRUE(view->isShowing());
    EXPECT_FALSE(view->hasPendingAutoHide());
}

TEST_F(FeedbackViewTest, ACallbackThatShowsANewMessageKeepsItsCallbacks) {
    int second = 0;
    view->ShowSimpleConfirmationMessage(
        "feedback_alert", "CONNECTING", "OK",
        [&] {
            // Runs while the first message is still handling its tap. The view must have let go of
            // the old callback and closed the old message before this call, or it would wipe out
            // what is stored here.
            view->ShowSimpleConfirmationMessage(
                "feedback_alert", "CONNECTING", "OK", [&] { ++second; }, false);
        },
        false);
    rt().RunFor(0.5);
    EventSystem::Current().Tap(kOutside);
    EXPECT_TRUE(view->isShowing());
    // The second message has its own click guard, so another 0.5 s is needed before its tap
    // counts.
    rt().RunFor(0.5);
    EventSystem::Current().Tap(kOutside);
    EXPECT_EQ(second, 1);
}

TEST_F(FeedbackViewTest, AMessageThatIsNoTermIsShownAsPlainText) {
    view->ShowManualHideMessage("feedback_alert", "Your session expired (code 1001)", false);
    EXPECT_EQ(TextOf(kTitle), "Alert");
    EXPECT_EQ(TextOf(kMessage), "Your session expired (code 1001)");

    // Only the title was set from a term, so only the title follows the language change.
    ASSERT_TRUE(rt().localization().SetCurrentLanguageCode("es").ok());
    EXPECT_EQ(TextOf(kTitle), "Aviso");
    EXPECT_EQ(TextOf(kMessage), "Your session expired (code 1001)")
        << "a language change keeps the plain text instead of an earlier translation";

    // Shows a term after a plain text to check that the same label goes back to translating, then
    // plain text again to check that the translation is dropped. Conectando without dots is not a
    // term, so it stays as it is when the language returns to English.
    view->ShowManualHideMessage("feedback_alert", "CONNECTING", false);
    EXPECT_EQ(TextOf(kMessage), "Conectando...");
    view->ShowManualHideMessage("feedback_alert", "Conectando", false);
    EXPECT_EQ(TextOf(kMessage), "Conectando");
    ASSERT_TRUE(rt().localization().SetCurrentLanguageCode("en").ok());
    EXPECT_EQ(TextOf(kMessage), "Conectando");
}

TEST_F(FeedbackViewTest, LocalizationParametersApplyAtOnceAndOutliveTheMessage) {
    view->ShowManualHideMessage("feedback_connection", "MATCHMAKING", false);
    view->SetLocalizationParameter("matchmakingTime", "3");
    EXPECT_EQ(TextOf(kMessage), "Looking for a rival... 3 s");
    view->SetLocalizationParameter("matchmakingTime", "4");
    EXPECT_EQ(TextOf(kMessage), "Looking for a rival... 4 s");

    view->Hide();
    // The parameter is not set again, so the 4 comes from the value kept from before the Hide.
    view->ShowManualHideMessage("feedback_connection", "MATCHMAKING", false);
    EXPECT_EQ(TextOf(kMessage), "Looking for a rival... 4 s");
}

TEST_F(FeedbackViewTest, ShowAnimationScalesTheBoxThenSlidesTheTitleThenScalesTheButtons) {
    view->ShowSimpleConfirmationMessage("feedback_alert", "CONNECTING", "OK", onConfirm, false);
    auto* box = RectTransform::Of(Part("Content/Box"));
    auto* title = RectTransform::Of(Part("Content/Box/Title"));
    auto* confirm = RectTransform::Of(Part(kConfirm));
    auto* cancel = RectTransform::Of(Part(kCancel));
    // Starting pose: the box is flat, the title sits one full width to the left with anchors from
    // -1 to 0, and both buttons have scale zero.
    EXPECT_EQ(box->localScale(), (Vector3{1, 0, 1}));
    EXPECT_EQ(title->anchorMin().x, -1);
    EXPECT_EQ(title->anchorMax().x, 0);
    EXPECT_EQ(title->anchorMin().y, 1) << "vertical anchors stay";
    EXPECT_EQ(confirm->localScale(), Vector3::Zero());
    EXPECT_EQ(cancel->localScale(), Vector3::Zero());

    struct Sample {
        double at;
        float box, titleMin, button;
    };
    std::vector<Sample> samples;
    double start = rt().time().unscaledTime;
    // Ticks frame by frame instead of using RunFor, because the overshoot is visible only in the
    // frames between start and end. Unscaled time is used for the sample positions.
    while (rt().time().unscaledTime - start < 0.7) {
        rt().Tick();
        samples.push_back({rt().time().unscaledTime - start, box->localScale().y, title->anchorMin().x,
                           confirm->localScale().x});
        EXPECT_FLOAT_EQ(title->anchorMax().x - title->anchorMin().x, 1) << "both title anchors move together";
        EXPECT_EQ(cancel->localScale(), confirm->localScale()) << "the hidden button animates too";
    }
    // Samples within one frame of a phase boundary are left out, since a step may land on either
    // side of it. The title, for example, must be at -1 up to about 0.167 s and moving from about
    // 0.233 s to 0.367 s.
    const double frame = 1.0 / 30;
    float boxPeak = 0, buttonPeak = 0;
    for (const auto& s : samples) {
        SCOPED_TRACE(s.at);
        boxPeak = std::max(boxPeak, s.box);
        buttonPeak = std::max(buttonPeak, s.button);
        EXPECT_LE(s.titleMin, 0) << "OutCubic does not overshoot";
        if (s.at < 0.2 - frame) {
            EXPECT_EQ(s.titleMin, -1);
        } else if (s.at > 0.2 + frame && s.at < 0.4 - frame) {
            // By the time the title moves the box has settled at 1, so the phases follow each
            // other and do not overlap.
            EXPECT_FLOAT_EQ(s.box, 1);
            EXPECT_GT(s.titleMin, -1);
            EXPECT_LT(s.titleMin, 0);
        } else if (s.at > 0.4 + frame) {
            EXPECT_FLOAT_EQ(s.titleMin, 0);
        }
        if (s.at < 0.4 - frame) {
            EXPECT_EQ(s.button, 0);
        } else if (s.at > 0.6 + frame) {
            EXPECT_FLOAT_EQ(s.button, 1);
        }
    }
    EXPECT_GT(boxPeak, 1.05f) << "OutBack overshoots";
    EXPECT_GT(buttonPeak, 1.05f) << "OutBack overshoots";
    EXPECT_FALSE(view->isAnimating());
}

TEST_F(FeedbackViewTest, HideStopsTheAnimationAndKeepsTheCallbacks) {
    view->ShowSimpleConfirmationMessage("feedback_alert", "CONNECTING", "OK", onConfirm, false);
    rt().RunFor(0.1);
    EXPECT_TRUE(view->isAnimating());
    view->Hide();
    EXPECT_FALSE(view->isShowing());
    EXPECT_FALSE(view->isAnimating());
    EXPECT_EQ(confirms, 0) << "Hide runs no callback";
    // Brings the total to 0.6 s, past the click guard, so the guard could not be the reason if the
    // callback failed to run.
    rt().RunFor(0.5);
    view->OnConfirmationButtonClick();
    EXPECT_EQ(confirms, 1) << "the stored callback survives a Hide";
}

TEST_F(FeedbackViewTest, EveryTitleAndCaptionTermIsTranslatedInEveryLanguage) {
    auto& localization = rt().localization();
    for (const auto& language : localization.GetLanguageCodes()) {
        ASSERT_TRUE(localization.SetCurrentLanguageCode(language).ok());
        for (const char* term : {"OK", "CANCEL", "LATER", "YES", "NO", "RECONNECT_BUTTON", "button_unequip",
                                 "feedback_error", "feedback_alert", "feedback_connection",
                                 "feedback_purchase", "feedback_notification", "CONNECTING", "MATCHMAKING"}) {
            SCOPED_TRACE(language + " " + term);
            EXPECT_TRUE(localization.TryGetTranslation(term));
        }
    }
    // Besides fixing the list of languages, this keeps the loop above from passing without
    // checking anything if no language were loaded.
    EXPECT_EQ(localization.GetLanguageCodes(), (std::vector<std::string>{"en", "es"}));
}

TEST_F(FeedbackViewTest, TheCantDoSoundPlaysOnceOnTheBoxsSource) {
    auto* source = root->GetComponent<AudioSource>();
    // The last argument of the show methods decides whether the sound plays; with false the
    // history stays empty.
    view->ShowManualHideMessage("feedback_error", "CONNECTING", false);
    EXPECT_TRUE(source->playHistory().empty());
    view->ShowManualHideMessage("feedback_error", "CONNECTING", true);
    ASSERT_EQ(source->playHistory().size(), 1u);
    EXPECT_EQ(source->playHistory()[0].Clip, "cant_do");
    EXPECT_TRUE(source->playHistory()[0].OneShot);
    // A direct call plays regardless of any message and adds one more entry to the same source.
    view->PlayCantDoSound();
    EXPECT_EQ(source->playHistory().size(), 2u);
}

TEST_F(FeedbackViewTest, DestroyingTheBoxCancelsItsTimers) {
    view->ShowAutoHideMessage("feedback_error", "CONNECTING", 1, false);
    rt().Destroy(root);
    // Runs past the 1 s automatic hide, the moment at which a timer left behind would act on the
    // destroyed view.
    rt().RunFor(2);
    EXPECT_FALSE(rt().FindWithTag("Feedback"));
    EXPECT_EQ(rt().tweens().Count(), 0);
}

} // namespace
