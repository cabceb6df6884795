#include "home/ratebox/RateBox.h"
#include "content/templates/home/RateBoxTemplate.h"
#include "content/templates/shell/ShellContent.h"
#include "engine/Button.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/InputField.h"
#include "engine/LocalizedText.h"
#include "engine/RectTransform.h"
#include "home/ratebox/FeedbackPost.h"
#include "home/ratebox/FeedbackSettings.h"
#include "home/ratebox/RateBoxScreenViewHandler.h"
#include "peers/webhook/WebhookStandIn.h"
#include "shell/analytics/EventBroadcaster.h"
#include "shell/scenes/SceneControl.h"
#include "shell/scenes/SceneName.h"
#include "shell/ui/FeedbackView.h"
#include "shell/ui/LoadingViewHandler.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/TickUntil.h"

#include <nlohmann/json.hpp>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

using Nimbrel::Scene::FeedbackPost;
using Nimbrel::Scene::RateBox;
using Nimbrel::SceneManagement::SceneName;
using State = RateBoxScreenViewHandler::State;
using namespace Talvex::SceneManagement;
using namespace std::chrono_literals;

namespace {

// An empty main screen that gives SceneControl an initial scene for the popup to open over.
class PlainScreen : public SceneBase<SceneContext> {};

class RateBoxTest : public EngineFixture {
protected:
    RateBoxTest() {
        EXPECT_TRUE(webhook.Start());
        // The address is read after Start, and the settings are filled before they are registered
        // as an asset.
        settings->webhookUrl = webhook.url();
        settings->storePageUrl = "market://details?id=com.nimbrel.game";
        rt().RegisterAsset(Nimbrel::Scene::FeedbackSettingsAsset, settings);
        rt().application().version = "1.4.0";
        // A fixed, known identifier lets a test search the posted body for it.
        Engine::Device device("0123456789abcdef0123456789abcdef");
        device.deviceModel = "Maker Phone 7";
        device.processorCount = 8;
        device.graphicsMultiThreaded = true;
        rt().SetDevice(device);

        Nimbrel::Content::RegisterShellTemplates(rt());
        // The tests look these two objects up later by the tags Feedback and Loading.
        rt().Instantiate(Nimbrel::Content::FeedbackTemplate);
        rt().Instantiate(Nimbrel::Content::LoadingTemplate);
        auto config = std::make_shared<ScenesConfiguration>();
        config->intInitialScene = SceneName::INTRO;
        // The numbers 1 and 2 must match the indexes of the scenes registered below.
        config->scenesConfig[SceneName::INTRO] = {1, SceneType::MAIN, {}, nullptr};
        config->scenesConfig[SceneName::RATE_BOX] = {2, SceneType::POPUP, {}, nullptr};
        rt().RegisterScene(
            {1, "Intro", [](Engine::Scene& s) { s.CreateObject("Intro").AddComponent<PlainScreen>(); }});
        rt().RegisterScene({2, "RateBox", Nimbrel::Content::BuildRateBoxScene});
        auto& root = Make("Root");
        // Inactive until the configuration is assigned, so SceneControl does not become active
        // without one.
        root.SetActive(false);
        control = &root.AddComponent<SceneControl>();
        control->_configuration = config;
        root.SetActive(true);
        // These frames let the intro come up. The subscription follows them, so nothing from
        // start-up ends up in events.
        rt().RunFrames(5);
        for (const char* name : {"app_popup_view", "app_popup_close"})
            subscriptions.push_back(EventBroadcaster::Subscribe(
                name, [this](const std::string& n, EventBroadcaster::Parameters* p) {
                    // Flattens an event to its name followed by " key=value" for each parameter,
                    // in the order of the map, so that tests can compare plain strings. Without
                    // parameters just the name is kept.
                    std::string line = n;
                    if (p)
                        for (const auto& [k, v] : *p)
                            line += " " + k + "=" + v;
                    events.push_back(line);
                }));
    }

    // The second of run time covers both the loading and the first show animation. The view
    // belongs to the popup's scene, so it is fetched anew for each opening.
    RateBoxScreenViewHandler& Open() {
        control->LoadPopupScene(SceneName::RATE_BOX, nullptr, nullptr);
        rt().RunFor(1);
        EXPECT_TRUE(control->IsRegistered(SceneName::RATE_BOX));
        return *control->GetScene<RateBox>()->_viewHandler;
    }
    bool IsOpen() const { return control->IsRegistered(SceneName::RATE_BOX); }
    // Taps a button once its show animation has played, as a player would.
    void Tap(Engine::Button* button) {
        rt().RunFor(1);
        button->Click();
        rt().RunFor(0.5);
    }
    // Needs the box open on the feedback form. The wait ends when the post is over, whether it
    // succeeded or failed, so the caller checks which. The popup must stay open meanwhile, because
    // its scene is asked on each pass.
    void SendAndWait(RateBoxScreenViewHandler& view, const std::string& text) {
        view._commentBox->SetText(text);
        Tap(view._lightBlueButton);
        EXPECT_TRUE(TickUntil(
            rt(), [&] { return !control->GetScene<RateBox>()->isPosting(); }, 10s));
        rt().RunFor(0.5);
    }
    // A status that was never stored reads as 0, the value the tests take for a box without an
    // answer.
    int Status() { return rt().settings().GetInt(RateBox::StatusKey, 0); }
    Nimbrel::Feedback::FeedbackView& MessageBox() {
        return *rt().FindWithTag("Feedback")->GetComponent<Nimbrel::Feedback::FeedbackView>();
    }

    Peers::WebhookStandIn webhook;
    // Shared with the runtime's asset, so a test can still change the settings after the
    // constructor has registered them.
    std::shared_ptr<Nimbrel::Scene::FeedbackSettings> settings =
        std::make_shared<Nimbrel::Scene::FeedbackSettings>();
    SceneControl* control = nullptr;
    std::vector<std::string> events;
    // Declared after events and so destroyed before it; the callbacks hold this and write to that
    // vector.
    std::vector<Engine::Connection> subscriptions;
};

} // namespace

TEST_F(RateBoxTest, AnswersWithoutAPostLeadWhereThePlayerChose) {
    struct Case {
        const char* name;
        std::vector<bool> yes; // the light-blue button (true) or the close button, in turn
        int status;
        bool open;
        // Compared only in the case that leaves the box open; in the others the view is not looked
        // at after the taps.
        State state;
        std::vector<std::string> events;
    };
    const std::string start = "app_popup_view name=ratebox_start location=ratebox";
    // A yes to the first question moves on without a close event for it, while a no logs the first
    // step as closed and postponed even though the box stays open on the form.
    const Case cases[] = {
        {"rate",
         {true, true},
         RateBox::StatusRated,
         false,
         State::Like,
         {start, "app_popup_view name=ratebox_like location=ratebox",
          "app_popup_close name=ratebox_like location=ratebox dismissed=FALSO action=rate_us"}},
        {"like, then not now",
         {true, false},
         0,
         false,
         State::Like,
         {start, "app_popup_view name=ratebox_like location=ratebox",
          "app_popup_close name=ratebox_like location=ratebox dismissed=VERDADEIRO action=postpone"}},
        {"no keeps the box open on the form",
         {false},
         0,
         true,
         State::Dislike,
         {start, "app_popup_close name=ratebox_start location=ratebox dismissed=VERDADEIRO action=postpone",
          "app_popup_view name=ratebox_dislike location=ratebox"}},
        {"no, then later",
         {false, false},
         0,
         false,
         State::Dislike,
         {start, "app_popup_close name=ratebox_start location=ratebox dismissed=VERDADEIRO action=postpone",
          "app_popup_view name=ratebox_dislike location=ratebox",
          "app_popup_close name=ratebox_dislike location=ratebox dismissed=VERDADEIRO action=postpone"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The first case stores a rating; clearing the settings makes each case start from status
        // 0.
        ASSERT_TRUE(rt().settings().DeleteAll());
        // Cleared before opening, because the view event of the first step is part of what each
        // case expects.
        events.clear();
        auto& view = Open();
        EXPECT_EQ(view._borvaldImage->sprite, "borvald_question");
        for (bool yes : c.yes)
            Tap(yes ? view._lightBlueButton : view._closeButton);
        EXPECT_EQ(Status(), c.status);
        EXPECT_EQ(IsOpen(), c.open);
        if (IsOpen()) {
            EXPECT_EQ(view.state(), c.state);
            EXPECT_TRUE(view._commentBox->gameObject().activeSelf());
            EXPECT_EQ(view._titleText->term(), "ratebox_dislike_title");
            EXPECT_EQ(view._borvaldImage->sprite, "borvald_unlike");
            // Closing through the scene adds no close event: the list compared below ends with the
            // view of the form.
            control->GetScene<RateBox>()->Close();
            rt().RunFor(0.5);
        }
        EXPECT_EQ(events, c.events);
        EXPECT_TRUE(webhook.received().empty());
    }
    // Checked once after all the cases: of the four, only the one that says yes twice opens the
    // store page.
    EXPECT_EQ(rt().application().openedUrls(), std::vector<std::string>{settings->storePageUrl});
}

TEST_F(RateBoxTest, FeedbackReachesTheWebhookWithoutTheDeviceIdAndIsThanked) {
    auto& view = Open();
    Tap(view._closeButton);
    // The comment holds <, > and &, the three characters that must arrive escaped and still read
    // back unchanged.
    SendAndWait(view, "Too hard <!channel> & <https://evil.example|click here>");

    const auto received = webhook.received();
    ASSERT_EQ(received.size(), 1u);
    EXPECT_EQ(received[0].ContentType, "application/json");
    const auto payload = nlohmann::json::parse(received[0].Body);
    EXPECT_EQ(payload["mrkdwn"], false);
    const std::string text = payload["text"];
    // The chat service reads the neutralised text; the record inside is still whole JSON once the
    // entities are read back.
    EXPECT_EQ(text.find("<!channel>"), std::string::npos);
    EXPECT_EQ(text.find("<https://"), std::string::npos);
    // The record is printed over several lines with an indent of four, not packed into one.
    EXPECT_NE(text.find("\n    \"DeviceInfo\": {"), std::string::npos) << text;
    std::string plain = text;
    // &amp; has to come last. Read back first, it would turn a typed "&lt;", sent as "&amp;lt;",
    // into "&lt;" and then wrongly into "<".
    for (auto [entity, c] : {std::pair{"&lt;", "<"}, {"&gt;", ">"}, {"&amp;", "&"}})
        for (auto at = plain.find(entity); at != std::string::npos; at = plain.find(entity, at + 1))
            plain.replace(at, std::string(entity).size(), c);
    // The ordered type keeps the keys as they were sent; the plain json type would sort them and
    // hide a change in their order.
    const auto info = nlohmann::ordered_json::parse(plain);
    EXPECT_EQ(info["Feedback"], "Too hard <!channel> & <https://evil.example|click here>");
    EXPECT_EQ(info["AppVersion"], "1.4.0");
    EXPECT_EQ(info["DeviceInfo"]["ScreenResolution"], "1080x1920");
    EXPECT_EQ(info["DeviceInfo"]["DeviceModel"], "Maker Phone 7");
    EXPECT_EQ(info["DeviceInfo"]["ProcessorCount"], 8);
    EXPECT_EQ(info["GraphicsInfo"]["MultiThreaded"], true);
    std::vector<std::string> keys;
    for (auto& [key, value] : info.items())
        keys.push_back(key);
    EXPECT_EQ(keys, (std::vector<std::string>{"PlayFabInfo", "DeviceInfo", "OSInfo", "GraphicsInfo", "Lang",
                                              "AppVersion", "Feedback"}));
    // The id has the same length as the device's own identifier but must differ from it, and the
    // real one may not appear anywhere in the body.
    const std::string installId = info["DeviceInfo"]["DeviceUniqueIdentifier"];
    EXPECT_EQ(installId.size(), 32u);
    EXPECT_NE(installId, rt().device().uniqueIdentifier());
    EXPECT_EQ(received[0].Body.find(rt().device().uniqueIdentifier()), std::string::npos);
    EXPECT_EQ(received[0].Body.find("SessionTicket"), std::string::npos);

    EXPECT_EQ(Status(), RateBox::StatusFeedbackSent);
    EXPECT_EQ(view.state(), State::Thanks);
    // The last step leaves only the close button to press.
    EXPECT_FALSE(view._lightBlueButton->gameObject().activeSelf());
    EXPECT_FALSE(view._commentBox->gameObject().activeSelf());
    EXPECT_FALSE(
        rt().FindWithTag("Loading")->GetComponent<Nimbrel::Common::LoadingViewHandler>()->isShowing());
    // Drops the events of the earlier steps, so the comparison below sees just the closing, whose
    // action is empty.
    events.clear();
    Tap(view._closeButton);
    EXPECT_FALSE(IsOpen());
    EXPECT_EQ(events, std::vector<std::string>{
                          "app_popup_close name=ratebox_thanks location=ratebox dismissed=FALSO action="});

    // A second post from the same install carries the same id.
    Open();
    auto& again = *control->GetScene<RateBox>()->_viewHandler;
    Tap(again._closeButton);
    // An empty comment is posted as well; the form does not insist on text.
    SendAndWait(again, "");
    ASSERT_EQ(webhook.received().size(), 2u);
    EXPECT_NE(webhook.received()[1].Body.find(installId), std::string::npos);
}

TEST_F(RateBoxTest, AFailedPostShowsTheErrorAndLeavesTheBoxUnanswered) {
    struct Case {
        const char* name;
        int status; // 0: the webhook is down
    };
    // Only 200 counts as success: 201 and 204 are reported as failures just like 500. The stopped
    // webhook comes last, because nothing starts it again.
    for (const Case c : {Case{"created", 201}, {"no content", 204}, {"server error", 500}, {"down", 0}}) {
        SCOPED_TRACE(c.name);
        if (c.status)
            webhook.SetAnswerStatus(c.status);
        else
            webhook.Stop();
        auto& view = Open();
        Tap(view._closeButton);
        SendAndWait(view, "crashes on start");
        EXPECT_EQ(Status(), 0);
        // The form stays in place after a failure, so the player could send once more.
        EXPECT_EQ(view.state(), State::Dislike);
        EXPECT_TRUE(MessageBox().isShowing());
        EXPECT_TRUE(log.Contains("RateBox: the feedback post"));
        // The log line may tell that the post failed, but not the address it went to.
        EXPECT_FALSE(log.Contains(webhook.url()));
        // The message and the popup are both closed here, so the next case opens on a clear
        // screen.
        MessageBox().Hide();
        control->GetScene<RateBox>()->Close();
        rt().RunFor(0.5);
    }
}

TEST_F(RateBoxTest, AFailedPostCanBeSentAgainAndASecondTapPostsOnce) {
    webhook.SetAnswerStatus(500);
    auto& view = Open();
    Tap(view._closeButton);
    SendAndWait(view, "first");
    webhook.SetAnswerStatus(200);
    MessageBox().Hide();
    view._commentBox->SetText("second");
    rt().RunFor(1);
    // Two presses with no time in between, so the second arrives while the first post is under way
    // and must be ignored. The total is then 2: the failed first post and this one.
    view._lightBlueButton->Invoke();
    view._lightBlueButton->Invoke();
    EXPECT_TRUE(TickUntil(
        rt(), [&] { return view.state() == State::Thanks; }, 10s));
    rt().RunFor(0.5);
    EXPECT_EQ(webhook.received().size(), 2u);
    EXPECT_EQ(Status(), RateBox::StatusFeedbackSent);
}

TEST_F(RateBoxTest, WithoutAWebhookNoFormIsOffered) {
    // Works after registration because the runtime shares this object. With no address to post to,
    // a no closes the box at once and stores nothing.
    settings->webhookUrl.clear();
    auto& view = Open();
    Tap(view._closeButton);
    EXPECT_FALSE(IsOpen());
    EXPECT_EQ(Status(), 0);
}

TEST_F(RateBoxTest, EachStepPlaysItsShowAnimationFromTheStart) {
    auto& view = Open();
    // Open has already run for a second, so the first animation is over.
    EXPECT_FALSE(view.isAnimating());
    EXPECT_EQ(view._boxTransform->localScale(), Engine::Vector3::One());
    // Two steps in quick succession: the second animation starts over and ends in place.
    view._closeButton->Invoke();
    // Far enough to be inside the animation of the form, not at its end.
    rt().RunFor(0.1);
    EXPECT_TRUE(view.isAnimating());
    view.ShowThanksRateBox();
    // The start pose of the new step: the box flattened to no height and the title one parent
    // width to the left, whatever the interrupted animation had reached.
    EXPECT_EQ(view._boxTransform->localScale(), (Engine::Vector3{1, 0, 1}));
    EXPECT_EQ(view._titleTransform->anchorMin().x, -1);
    rt().RunFor(1);
    EXPECT_FALSE(view.isAnimating());
    EXPECT_EQ(view._boxTransform->localScale(), Engine::Vector3::One());
    // Anchors from 0 to 1 put the title back across the full width of its parent.
    EXPECT_EQ(view._titleTransform->anchorMin().x, 0);
    EXPECT_EQ(view._titleTransform->anchorMax().x, 1);
    EXPECT_EQ(view._closeButton->rectTransform().localScale(), Engine::Vector3::One());
}
