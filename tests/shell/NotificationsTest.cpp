/*
 * Drives two features from end to end: reminders scheduled from a JSON configuration, and the
 * popup that asks for permission to send push notifications. The reminder tests pass text to
 * Config, then read the scheduler and the id list in the settings, which carries ids from one
 * start to the next. The push tests set up a scene controller, a message box and the initializer,
 * then press buttons and answer prompts on a push service the fixture holds. Effects of the popup
 * and the service show up some frames later, so the push tests run frames between an action and
 * its checks.
 */
#include "content/core/ContentFolder.h"
#include "content/templates/shell/NotificationPermissionTemplate.h"
#include "content/templates/shell/ShellContent.h"
#include "engine/Button.h"
#include "engine/LocalizedText.h"
#include "platform/LocalNotificationScheduler.h"
#include "platform/PushService.h"
#include "shell/scenes/SceneControl.h"
#include "shell/scenes/SceneName.h"
#include "shell/services/LocalNotificationHandler.h"
#include "shell/services/NotificationPermission.h"
#include "shell/services/PushServiceInitializer.h"
#include "shell/ui/FeedbackView.h"

#include "tests/shell/BridgeFixture.h"
#include <algorithm>

#include <chrono>
#include <string>
#include <vector>

using Nimbrel::LocalNotification::LocalNotificationHandler;
using Nimbrel::SceneManagement::SceneName;
using namespace std::chrono_literals;

namespace {

class LocalNotificationTest : public EngineFixture {
protected:
    // The scheduler and the time are declared further down but already initialized here, since
    // member initializers run before the constructor body. Both must be in place before a test
    // calls Config, and the application identifier too, because the channel id is built from it.
    LocalNotificationTest() {
        Platform::LocalNotificationScheduler::Install(scheduler);
        rt().application().identifier = "com.nimbrel.game";
        Engine::WallClock::Override(now);
    }
    // The override is set through a static call and would outlive the fixture, so later tests
    // would still see the fixed time.
    ~LocalNotificationTest() override { Engine::WallClock::ClearOverride(); }

    // The fallback word separates two states: "missing" means the key was never written, while an
    // empty string means a list with no ids was stored.
    std::string Stored() { return rt().settings().GetString("android_notifications", "missing"); }

    // Shared with the installed scheduler, so the tests can inspect what the handler did to it.
    std::shared_ptr<Platform::LocalNotificationScheduler> scheduler =
        std::make_shared<Platform::LocalNotificationScheduler>();
    // A fixed instant lets fire times be compared exactly instead of within a tolerance.
    std::chrono::system_clock::time_point now = std::chrono::system_clock::from_time_t(1'800'000'000);
};

// A fractional day count and a list of texts in one entry: 1.5 days is 36 hours, and one of the
// two texts is to be picked.
const char* const kOneReminder = R"({"config":[{"id":"come_back","title":"reminder_title","ios_subtitle":"",
    "days_to_show":1.5,"text":["reminder_a","reminder_b"]}]})";

} // namespace

TEST_F(LocalNotificationTest, OneReminderAtThirtySixHoursWithOneOfItsTexts) {
    LocalNotificationHandler::Config(kOneReminder);
    ASSERT_EQ(scheduler->channels().size(), 1u);
    EXPECT_EQ(
        scheduler->channels()[0],
        (Platform::NotificationChannel{"com.nimbrel.game.notification_channel", "Nimbrel Channel",
                                       Platform::NotificationImportance::High, "Nimbrel notifications"}));
    // Held in a local because the structured binding below refers to an element inside it.
    auto scheduled = scheduler->scheduled();
    ASSERT_EQ(scheduled.size(), 1u);
    const auto& [id, reminder] = *scheduled.begin();
    // 1.5 days times 24 gives 36 hours, counted from the overridden clock.
    EXPECT_EQ(reminder.FireTime, now + 36h);
    EXPECT_EQ(reminder.Title, "reminder_title");
    // Which text is picked is not fixed, so either passes, and the actual one is printed on
    // failure.
    EXPECT_TRUE(reminder.Text == "reminder_a" || reminder.Text == "reminder_b") << reminder.Text;
    EXPECT_EQ(reminder.LargeIcon, "icon_1");
    EXPECT_EQ(reminder.ChannelId, "com.nimbrel.game.notification_channel");
    EXPECT_EQ(Stored(), std::to_string(id));
}

TEST_F(LocalNotificationTest, IdsAreStoredAndCancelledAtTheNextStart) {
    // Sets the ids the scheduler hands out for the next three reminders. The 0 in the middle
    // stands for a refusal, so of "a", "b" and "c" the first and last are remembered as 7 and 9.
    scheduler->QueueIds({7, 0, 9});
    LocalNotificationHandler::Config(R"({"config":[
        {"id":"a","title":"t1","ios_subtitle":"","days_to_show":1,"text":"x"},
        {"id":"b","title":"t2","ios_subtitle":"","days_to_show":2,"text":"y"},
        {"id":"c","title":"t3","ios_subtitle":"","days_to_show":3,"text":"z"}]})");
    EXPECT_EQ(Stored(), "7,9") << "a refused reminder is not remembered";
    EXPECT_TRUE(scheduler->cancelledIds().empty()) << "nothing was stored before";

    // A second Config call plays the part of the next start: it reads "7,9" from the settings,
    // cancels both ids, and stores the new id 12 in their place.
    scheduler->QueueIds({12});
    LocalNotificationHandler::Config(kOneReminder);
    // Two Config calls have run so far and the count is two, so the blanket cancel is made in
    // addition to the cancelling by id.
    EXPECT_EQ(scheduler->cancelAllCount(), 2);
    EXPECT_EQ(scheduler->cancelledIds(), (std::vector<int>{7, 9}));
    EXPECT_EQ(Stored(), "12");
    EXPECT_EQ(scheduler->scheduled().size(), 1u);

    // The list of cancelled ids keeps growing over the test. After 7 and 9 from before, "12,junk"
    // adds 12 and then 0 for the part that does not parse.
    ASSERT_TRUE(rt().settings().SetString("android_notifications", "12,junk"));
    LocalNotificationHandler::Config(R"({"config":[]})");
    EXPECT_EQ(scheduler->cancelledIds(), (std::vector<int>{7, 9, 12, 0}))
        << "a part that is no number cancels 0";
    // With no reminders configured the key is overwritten with an empty list, so the ids just
    // cancelled are not cancelled again at the following start.
    EXPECT_EQ(Stored(), "");
}

// A configuration has to be read completely before anything is cancelled or scheduled. Otherwise a
// bad one would cost the player the reminders that already exist.
TEST_F(LocalNotificationTest, MalformedConfigurationKeepsTheOldReminders) {
    scheduler->QueueIds({7, 9});
    LocalNotificationHandler::Config(R"({"config":[
        {"id":"a","title":"t1","ios_subtitle":"","days_to_show":1,"text":"x"},
        {"id":"b","title":"t2","ios_subtitle":"","days_to_show":2,"text":"y"}]})");
    ASSERT_EQ(Stored(), "7,9");
    // The valid configuration above has already raised this count, so the loop compares against a
    // snapshot and not against zero.
    int cancelAllBefore = scheduler->cancelAllCount();
    // The inputs fail at different depths: the syntax, the top-level key, an absent or mistyped
    // field, a wrong element inside a text list, and a day count out of range. With a clock of
    // 64-bit nanoseconds, which ends near 9.22 billion seconds, 90000 days are 7.78 billion and
    // fit, but added to 1.8 billion they do not. The last input starts with a valid entry, which
    // must not be scheduled either.
    const char* const broken[] = {
        "not json",
        R"({"reminders":[]})",
        R"({"config":[{"id":"a","title":"t","ios_subtitle":"","text":"x"}]})",
        R"({"config":[{"id":"a","title":"t","ios_subtitle":"","days_to_show":"1","text":"x"}]})",
        R"({"config":[{"id":"a","title":"t","ios_subtitle":"","days_to_show":1,"text":["x",3]}]})",
        R"({"config":[{"id":"a","title":"t","ios_subtitle":"","days_to_show":1e300,"text":"x"}]})",
        // Read as in range once, but now plus this many days is past the clock's end.
        R"({"config":[{"id":"a","title":"t","ios_subtitle":"","days_to_show":90000,"text":"x"}]})",
        R"({"config":[{"id":"a","title":"t","ios_subtitle":"","days_to_show":1,"text":"x"},{"id":"b"}]})",
    };
    for (const char* json : broken) {
        SCOPED_TRACE(json);
        // Without this, the error logged for an earlier input would satisfy the log check of the
        // current one.
        log.Clear();
        LocalNotificationHandler::Config(json);
        EXPECT_EQ(scheduler->scheduled().size(), 2u);
        EXPECT_EQ(scheduler->cancelAllCount(), cancelAllBefore);
        // Nothing was stored when the valid configuration ran, so an id appearing here could only
        // come from a broken one.
        EXPECT_TRUE(scheduler->cancelledIds().empty());
        EXPECT_EQ(Stored(), "7,9");
        EXPECT_TRUE(log.Contains("Error parsing notifications JSON. "));
    }
}

namespace {

// Gives the initial scene a screen for the controller to work with; it adds nothing to its base.
class PlainScreen : public Talvex::SceneManagement::SceneBase<Talvex::SceneManagement::SceneContext> {};

// The root scene with the message box and the scene controller, the push service and the bridge.
class PushTest : public BridgeFixture {
protected:
    // The push service is installed before the initializer becomes active, so the initializer
    // finds this one. Checks in here use EXPECT because the ASSERT macros return from the
    // function, which a constructor does not allow.
    PushTest() {
        Platform::PushService::Install(push);
        Nimbrel::Content::RegisterShellTemplates(rt());
        EXPECT_TRUE(Nimbrel::Content::LoadLocalizationTables(rt()).ok());
        rt().Instantiate(Nimbrel::Content::FeedbackTemplate);
        feedback = rt().FindWithTag("Feedback")->GetComponent<Nimbrel::Feedback::FeedbackView>();

        auto config = std::make_shared<Talvex::SceneManagement::ScenesConfiguration>();
        config->intInitialScene = SceneName::INTRO;
        // The leading numbers, 1 here and 2 for the popup, are the ones the scenes are registered
        // under below, so the two places must be changed together.
        config->scenesConfig[SceneName::INTRO] = {1, Talvex::SceneManagement::SceneType::MAIN, {}, nullptr};
        config->scenesConfig[SceneName::NOTIFICATION_PERMISSION] = {
            2, Talvex::SceneManagement::SceneType::POPUP, {}, nullptr};
        rt().RegisterScene(
            {1, "Intro", [](Engine::Scene& s) { s.CreateObject("Intro").AddComponent<PlainScreen>(); }});
        rt().RegisterScene({2, "NotificationPermission", Nimbrel::Content::BuildNotificationPermissionScene});
        auto& root = Make("Root");
        // Kept inactive while its components are added, so that they start with the configuration
        // and the app id already set and not halfway through this setup.
        root.SetActive(false);
        control = &root.AddComponent<Talvex::SceneManagement::SceneControl>();
        control->_configuration = config;
        initializer = &root.AddComponent<PushServiceInitializer>();
        initializer->appId = "push-app-id";
        root.SetActive(true);
        rt().RunFrames(5);
        // Each launch re-allows the question.
        SettingsStoreUtil_SetAllow(true);
        // Subscribed after the startup frames, so the recorded list holds what the tests
        // themselves cause.
        events = EventBroadcaster::Subscribe("view_push_permission", Record());
        accepts = EventBroadcaster::Subscribe("click_push_permission_accept", Record());
        declines = EventBroadcaster::Subscribe("click_push_permission_decline", Record());
    }
    // The localization is set through a static call and would otherwise stay in force for the
    // tests that follow.
    ~PushTest() override { Engine::LocalizedText::SetLocalization(nullptr); }

    // A failing ASSERT leaves this helper, not the calling test, which carries on with the failure
    // recorded.
    void SettingsStoreUtil_SetAllow(bool allow) {
        ASSERT_TRUE(rt().settings().SetInt("allow_native_push_notification_alert", allow ? 1 : 0));
    }
    // Flattens an event into one line, the name followed by " key=value" for each parameter, as in
    // "click_push_permission_decline screen=Results". The parameters keep their own order, so the
    // expected strings depend on it. The handler needs non-null parameters and captures the
    // fixture, so it must not run after the fixture is gone.
    EventBroadcaster::Handler Record() {
        return [this](const std::string& name, EventBroadcaster::Parameters* p) {
            std::string line = name;
            for (const auto& [k, v] : *p)
                line += " " + k + "=" + v;
            broadcasts.push_back(line);
        };
    }
    // The frames give the popup time to load and then either ask or close itself, so callers can
    // check the outcome at once.
    void OpenPopup() {
        control->LoadPopupScene(SceneName::NOTIFICATION_PERMISSION, nullptr, nullptr);
        rt().RunFrames(3);
    }
    bool PopupOpen() { return control->IsRegistered(SceneName::NOTIFICATION_PERMISSION); }
    // Runs frames first so that events still on their way from the push service are counted.
    std::vector<std::string> TriggerNames() {
        rt().RunFrames(2);
        return library->triggerNames();
    }

    std::shared_ptr<Platform::PushService> push = std::make_shared<Platform::PushService>();
    Nimbrel::Feedback::FeedbackView* feedback = nullptr;
    Talvex::SceneManagement::SceneControl* control = nullptr;
    PushServiceInitializer* initializer = nullptr;
    std::vector<std::string> broadcasts;
    Engine::Connection events, accepts, declines;
};

} // namespace

TEST_F(PushTest, StartsWithConsentStillRequiredAndNoAutomaticPrompt) {
    EXPECT_TRUE(push->started());
    EXPECT_EQ(push->appId(), "push-app-id");
    EXPECT_EQ(push->autoPrompt(), false);
    EXPECT_EQ(push->inFocusDisplay(), Platform::PushInFocusDisplay::Notification);
    EXPECT_TRUE(push->requiresUserPrivacyConsent());
    EXPECT_FALSE(push->logLevels()) << "log levels only in debug builds";
    EXPECT_EQ(push->promptCount(), 0);
}

TEST_F(PushTest, PermissionIsAskedOnlyWhenAllowedAndUnanswered) {
    // The first two flags set the scene; "asks" is the expected outcome for the message box, the
    // popup and the broadcast alike.
    struct Case {
        const char* what;
        bool allowed;
        bool answeredBefore;
        bool asks;
    };
    const Case cases[] = {
        {"allowed and unanswered", true, false, true},
        {"already asked this launch", false, false, false},
        {"the player answered the system before", true, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A new service for each case, since an answer given to one would carry over into the
        // next.
        auto service = std::make_shared<Platform::PushService>();
        Platform::PushService::Install(service);
        if (c.answeredBefore) {
            service->PromptForPushNotificationsWithUserResponse(nullptr);
            // The answer is a refusal, which shows that having answered at all is what rules out
            // another question.
            service->AnswerPermissionPrompt(false);
        }
        SettingsStoreUtil_SetAllow(c.allowed);
        // Starting from 4 makes both outcomes visible: asking raises the count to 5, not asking
        // leaves it at 4.
        ASSERT_TRUE(rt().settings().SetInt("push_permission_count", 4));
        broadcasts.clear();
        OpenPopup();
        EXPECT_EQ(feedback->isShowing(), c.asks);
        EXPECT_EQ(PopupOpen(), c.asks) << "a popup that may not ask closes itself";
        if (c.asks) {
            EXPECT_EQ(broadcasts, std::vector<std::string>{
                                      "view_push_permission screen=Results push_permission_count=5"});
            // Asking uses up the permission to ask, which is what blocks a second question later
            // on.
            EXPECT_EQ(rt().settings().GetInt("allow_native_push_notification_alert", -1), 0);
            feedback->Hide();
            control->UnloadPopupScene(SceneName::NOTIFICATION_PERMISSION);
            rt().RunFrames(3);
        } else {
            EXPECT_TRUE(broadcasts.empty());
            EXPECT_EQ(rt().settings().GetInt("push_permission_count", 0), 4);
        }
    }
    // Once asked, not again in this launch.
    broadcasts.clear();
    SettingsStoreUtil_SetAllow(true);
    // The last case left an already answered service installed, which would suppress the question.
    // The fixture's own has not been prompted yet, so the first opening asks and the second is
    // stopped by the used-up setting alone.
    Platform::PushService::Install(push);
    OpenPopup();
    feedback->Hide();
    control->UnloadPopupScene(SceneName::NOTIFICATION_PERMISSION);
    rt().RunFrames(3);
    OpenPopup();
    EXPECT_FALSE(feedback->isShowing());
    EXPECT_EQ(broadcasts.size(), 1u);
}

TEST_F(PushTest, AcceptingPromptsTheSystemAndTheTokenReachesAnalyticsOnly) {
    push->SetDeviceToken("secret-token-123");
    OpenPopup();
    ASSERT_TRUE(feedback->isShowing());
    rt().RunFor(0.5); // past the message box's click guard
    feedback->_confirmationButton->Click();
    rt().RunFrames(3);
    EXPECT_FALSE(PopupOpen());
    EXPECT_EQ(broadcasts.back(), "click_push_permission_accept screen=Results push_permission_count=1");
    EXPECT_EQ(push->promptCount(), 1);
    EXPECT_TRUE(push->userConsentGiven());
    // Giving consent does not lift the requirement; the two are tracked separately.
    EXPECT_TRUE(push->requiresUserPrivacyConsent());

    // The system's answer comes after the click in the game's own box, and the grant is reported
    // from this point.
    push->AnswerPermissionPrompt(true);
    auto names = TriggerNames();
    EXPECT_EQ(std::count(names.begin(), names.end(), "device_push_token"), 1);
    EXPECT_EQ(std::count(names.begin(), names.end(), "push_permission_granted"), 1);
    // Kept in a local so that the iterator found below and end() belong to the same list.
    auto triggers = library->triggers();
    auto token =
        std::find_if(triggers.begin(), triggers.end(), [](auto& t) { return t.Name == "device_push_token"; });
    ASSERT_NE(token, triggers.end());
    ASSERT_TRUE(token->Data);
    EXPECT_EQ(token->Data->at(0).second,
              (Platform::VelmoraTriggerEntries{{"event_type", "device_token_received"},
                                               {"device_token_string", "secret-token-123"}}));
    EXPECT_TRUE(log.Contains("Push permission prompt answered: accepted"));
    // The token may appear in the trigger's data but in neither log, the engine's or the
    // library's.
    EXPECT_FALSE(log.Contains("secret-token-123"));
    for (const auto& line : library->logLines())
        EXPECT_EQ(line.Text.find("secret-token-123"), std::string::npos);
}

TEST_F(PushTest, DecliningClosesThePopupWithoutPrompting) {
    OpenPopup();
    // Waits out the message box's click guard, as in the accepting test; an earlier click would
    // not count.
    rt().RunFor(0.5);
    feedback->_cancelButton->Click();
    rt().RunFrames(3);
    EXPECT_FALSE(PopupOpen());
    EXPECT_EQ(broadcasts.back(), "click_push_permission_decline screen=Results");
    EXPECT_EQ(push->promptCount(), 0);
    EXPECT_FALSE(push->userConsentGiven());
}

TEST_F(PushTest, OpenedNotificationIsReportedWithItsData) {
    push->OpenNotification({"n1", "Title", "Body", {{"campaign", "spring"}, {"level", "3"}}});
    rt().RunFrames(2);
    auto triggers = library->triggers();
    auto opened = std::find_if(triggers.begin(), triggers.end(),
                               [](auto& t) { return t.Name == "push_notification_open"; });
    ASSERT_NE(opened, triggers.end());
    ASSERT_TRUE(opened->Data);
    // The id, title and body come first and the notification's own data is appended flat behind
    // them, with all values as strings.
    EXPECT_EQ(
        opened->Data->at(0).second,
        (Platform::VelmoraTriggerEntries{
            {"id", "n1"}, {"title", "Title"}, {"body", "Body"}, {"campaign", "spring"}, {"level", "3"}}));
}
