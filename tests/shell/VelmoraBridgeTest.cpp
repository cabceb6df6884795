/*
 * Tests the bridge between the game and the Velmora library in both directions. Outgoing triggers
 * are turned into the library's own payload text and are checked against a parser as well as
 * against fixed strings. Incoming events pass through a proxy registered with the library into a
 * queue, and a helper object empties that queue on the main thread once a frame, so tests wait for
 * the library to be idle and then run a tick. The last group covers banner events, which also
 * change the game's time scale and screen orientation and put them back later.
 */
#include "platform/VelmoraTriggerPayload.h"
#include "shell/analytics/DictionaryExtension.h"
#include "shell/analytics/DispatchQueueExecutor.h"
#include "shell/analytics/EventDispatcher.h"
#include "shell/analytics/EventDispatcherAndroid.h"
#include "shell/analytics/IEventObserver.h"
#include "shell/analytics/Velmora.h"
#include "shell/analytics/VelmoraInternalEvent.h"
#include "tests/shell/BridgeFixture.h"

#include <string>
#include <thread>
#include <vector>

using namespace Talvex::Velmora;
using Internal::DictionaryExtension;

namespace {

// Outer keys are written bare, and each inner pair becomes an object of its own with key and value
// in quotes. So step 1 and type x under one key give two objects in one array, not one object with
// two members. An empty inner map still keeps its key, with an empty array, while an empty outer
// map gives just the brackets.
TEST(DictionaryExtension, WritesTheLibrarysPayloadText) {
    struct Case {
        const char* label;
        TriggerData data;
        std::string text;
    };
    const Case cases[] = {
        {"two entries",
         {{"analyticsbroker", {{"step", "1"}, {"type", "x"}}}},
         "[{ analyticsbroker : [{ \"step\":\"1\" },{ \"type\":\"x\" }] } ]"},
        {"empty inner map", {{"analyticsbroker", {}}}, "[{ analyticsbroker : [] } ]"},
        {"empty outer map", {}, "[]"},
        {"two outer keys",
         {{"analyticsbroker", {{"a", "1"}}}, {"ravelo", {}}},
         "[{ analyticsbroker : [{ \"a\":\"1\" }] } ,{ ravelo : [] } ]"},
        {"quote and backslash escaped",
         {{"ravelo", {{"say \"hi\"", "C:\\dir"}}}},
         "[{ ravelo : [{ \"say \\\"hi\\\"\":\"C:\\\\dir\" }] } ]"},
        {"control characters escaped",
         {{"ravelo", {{"m", "a\nb\tc\x01"}}}},
         "[{ ravelo : [{ \"m\":\"a\\nb\\tc\\u0001\" }] } ]"},
        {"braces and commas inside text stay as they are",
         {{"ravelo", {{"m", "} ,{ x : [] "}}}},
         "[{ ravelo : [{ \"m\":\"} ,{ x : [] \" }] } ]"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        EXPECT_EQ(DictionaryExtension::ToVelmoraJsonArrayString(c.data), c.text);
    }
}

TEST(DictionaryExtension, TheLibraryReadsBackExactlyWhatWasSentWhateverTheText) {
    // The texts contain quotes, backslashes and a piece that looks like the payload's own syntax.
    // The one with a zero byte passes its length, 3 + 1 + 4 = 8, because a string made from the
    // bare literal would end at that byte.
    const std::string texts[] = {
        "",
        "plain",
        "\"",
        "\\",
        "\\\"",
        "\" }] } ,{ evil : [{ \"k\":\"v\" }] } ",
        "line\nbreak\r\ttab",
        std::string("nul\0byte", 8),
        "ünïcödé ✓",
    };
    for (const auto& text : texts) {
        SCOPED_TRACE(text);
        // Each text serves as key and as value, and more entries follow it. Text that broke out of
        // its quotes would damage those entries too, and the comparison of the whole map would
        // fail.
        TriggerData data = {{"analyticsbroker", {{text, text}, {"after", "1"}}}, {"ravelo", {{"k", text}}}};
        auto parsed =
            Platform::ParseVelmoraTriggerPayload(DictionaryExtension::ToVelmoraJsonArrayString(data));
        ASSERT_TRUE(parsed) << parsed.error().Message;
        EXPECT_EQ(*parsed, data);
    }
}

// A game observer that keeps what reached it and on which thread.
class RecordingObserver : public IEventObserver {
public:
    // One delivered event. Attributes without a value mean that the event carried no map, which is
    // not the same as an empty one.
    struct Seen {
        std::string type;
        std::optional<std::string> attributes; // compact JSON
        std::thread::id thread;
    };
    void notifyEvent(const VelmoraEvent& event) override {
        // The attributes are turned into text during the call, so the record does not depend on
        // the event object afterwards.
        seen.push_back({event.Type(),
                        event.Attributes() ? std::optional(event.Attributes()->Dump()) : std::nullopt,
                        std::this_thread::get_id()});
    }
    std::vector<std::string> types() const {
        std::vector<std::string> out;
        for (auto& s : seen)
            out.push_back(s.type);
        return out;
    }
    std::vector<Seen> seen;
};

class VelmoraBridgeTest : public BridgeFixture {
protected:
    EventDispatcher& dispatcher() { return EventDispatcher::Instance(); }
    // Taken while the fixture is constructed, which happens on the thread that runs the test and
    // its ticks.
    const std::thread::id mainThread = std::this_thread::get_id();
};

TEST_F(VelmoraBridgeTest, FirstUseMakesOnePersistentHelperThatRunsTheQueue) {
    Velmora& first = Velmora::Instance();
    EXPECT_EQ(&Velmora::Instance(), &first);
    auto* helper = rt().Find("Velmora Helper");
    ASSERT_NE(helper, nullptr);
    EXPECT_EQ(helper->scene().name(), "DontDestroyOnLoad");
    ASSERT_NE(Internal::DispatchQueueExecutor::Instance(), nullptr);
    // The executor that empties the queue sits on the helper, and the helper lies in the
    // persistent scene, so a scene change does not stop deliveries.
    EXPECT_EQ(&Internal::DispatchQueueExecutor::Instance()->gameObject(), helper);

    // A second executor gives way to the first.
    auto& extra = Make("Another");
    // The surplus executor takes its whole object with it, so it must not be added to an object
    // that has other work to do.
    extra.AddComponent<Internal::DispatchQueueExecutor>();
    rt().Tick();
    EXPECT_EQ(rt().Find("Another"), nullptr);
    EXPECT_EQ(&Internal::DispatchQueueExecutor::Instance()->gameObject(), helper);
}

TEST_F(VelmoraBridgeTest, TriggersAreLoggedAndReachTheLibraryInOrder) {
    Velmora::Instance().ExecuteTrigger("Ravelo_Initialize");
    Velmora::Instance().ExecuteTrigger("CheckRewardedVideoAvailability", {{"ravelo", {{"screen", "chest"}}}});

    auto triggers = library->triggers();
    ASSERT_EQ(triggers.size(), 2u);
    // A trigger without data reaches the library with no payload at all, not with the text for an
    // empty map.
    EXPECT_EQ(triggers[0], (Platform::VelmoraTriggerRecord{"Ravelo_Initialize", std::nullopt, std::nullopt,
                                                           std::nullopt}));
    EXPECT_EQ(triggers[1].Name, "CheckRewardedVideoAvailability");
    EXPECT_EQ(triggers[1].Payload, "[{ ravelo : [{ \"screen\":\"chest\" }] } ]");

    auto lines = library->logLines();
    // Searched for and not compared by position, so other log lines may come before or after it.
    EXPECT_NE(std::find(lines.begin(), lines.end(),
                        Platform::VelmoraLogLine{"Velmora/U", "VelmoraAndroidAPI",
                                                 "executeTrigger: Ravelo_Initialize"}),
              lines.end());
}

TEST_F(VelmoraBridgeTest, TheReadyEventIsPostedATenthOfASecondAfterTheBridgeStarts) {
    Velmora::Instance();
    // The checks lie on either side of the tenth of a second: nothing after 0.06 s, and the event
    // is there by 0.16 s.
    rt().RunFor(0.06);
    EXPECT_TRUE(library->postedEvents().empty());
    rt().RunFor(0.1);
    auto posted = library->postedEvents();
    ASSERT_EQ(posted.size(), 1u);
    EXPECT_EQ(posted[0].Type, VelmoraInternalEvent::HostAppReady);
    EXPECT_NE(posted[0].SenderId, 0u);
    EXPECT_TRUE(library->WaitUntilIdle());
}

TEST_F(VelmoraBridgeTest, LibraryEventsArriveOnTheMainThreadInTheOrderTheyWereSent) {
    RecordingObserver observer;
    dispatcher().AddObserver("RaveloEvent_WillPresentAd", &observer);
    dispatcher().AddObserver("RaveloEvent_OnAdPresentation", &observer);

    // The types alternate while the number in the attributes keeps counting, so the check below
    // proves one order across both types and not merely within each.
    for (int i = 0; i < 20; ++i)
        library->PostAdEvent(i % 2 ? "RaveloEvent_OnAdPresentation" : "RaveloEvent_WillPresentAd",
                             "{\"i\":" + std::to_string(i) + "}");
    // No observer is registered for this type. It must neither reach the game nor disturb the 20
    // events around it.
    library->PostAdEvent("RaveloEvent_Unobserved");
    // Waits for the library's side to finish, so the empty list proves that the events are held
    // back and not just late.
    ASSERT_TRUE(library->WaitUntilIdle());
    EXPECT_TRUE(observer.seen.empty()); // nothing reaches the game off the main thread's frame

    rt().Tick();
    ASSERT_EQ(observer.seen.size(), 20u);
    for (int i = 0; i < 20; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(observer.seen[i].attributes, "{\"i\":" + std::to_string(i) + "}");
        EXPECT_EQ(observer.seen[i].thread, mainThread);
    }
    EXPECT_TRUE(library->logLines().size() > 0);

    // Events that come between two runs of the queue wait for the next one.
    library->PostAdEvent("RaveloEvent_WillPresentAd", "{\"i\":20}");
    library->PostAdEvent("RaveloEvent_OnAdPresentation", "{\"i\":21}");
    ASSERT_TRUE(library->WaitUntilIdle());
    EXPECT_EQ(observer.seen.size(), 20u);
    rt().Tick();
    ASSERT_EQ(observer.seen.size(), 22u);
    EXPECT_EQ(observer.seen[20].attributes, "{\"i\":20}");
    EXPECT_EQ(observer.seen[21].attributes, "{\"i\":21}");

    // The dispatcher was given the address of a local variable, so both registrations have to end
    // before the test returns.
    dispatcher().RemoveObserver("RaveloEvent_WillPresentAd", &observer);
    dispatcher().RemoveObserver("RaveloEvent_OnAdPresentation", &observer);
}

TEST_F(VelmoraBridgeTest, AnObserverAddedTwiceHasOneProxyAndOneRemovalStopsIt) {
    RecordingObserver observer;
    dispatcher().AddObserver("RaveloEvent_WillPresentAd", &observer);
    dispatcher().AddObserver("RaveloEvent_WillPresentAd", &observer);
    // Counted on the library's side: the second AddObserver creates no further proxy there, which
    // is why one event is delivered once and one removal is enough.
    EXPECT_EQ(library->GetDispatcher()->ObserverCount("RaveloEvent_WillPresentAd"), 1u);

    library->PostAdEvent("RaveloEvent_WillPresentAd");
    DeliverLibraryEvents();
    EXPECT_EQ(observer.types(), (std::vector<std::string>{"RaveloEvent_WillPresentAd"}));
    // An event posted without text arrives without a map.
    EXPECT_FALSE(observer.seen[0].attributes.has_value());

    dispatcher().RemoveObserver("RaveloEvent_WillPresentAd", &observer);
    EXPECT_EQ(library->GetDispatcher()->ObserverCount("RaveloEvent_WillPresentAd"), 0u);
    library->PostAdEvent("RaveloEvent_WillPresentAd");
    DeliverLibraryEvents();
    EXPECT_EQ(observer.seen.size(), 1u);

    // Removing a type that has no list changes nothing.
    dispatcher().RemoveObserver("RaveloEvent_Never", &observer);
}

TEST_F(VelmoraBridgeTest, ANotificationQueuedBeforeTheObserverLeftIsNotDelivered) {
    // Held by pointer so that the test can delete it while a delivery is still queued.
    auto observer = std::make_unique<RecordingObserver>();
    dispatcher().AddObserver("RaveloEvent_WillPresentAd", observer.get());
    library->PostAdEvent("RaveloEvent_WillPresentAd");
    // The order of these steps is the point of the test: the event has left the library and waits
    // in the queue before the observer is removed. Removing it earlier would merely test that no
    // proxy is left.
    ASSERT_TRUE(library->WaitUntilIdle()); // queued for the main thread, not yet run

    dispatcher().RemoveObserver("RaveloEvent_WillPresentAd", observer.get());
    observer.reset();
    rt().Tick(); // would reach a deleted observer (ASan) if the queued delivery still ran
}

TEST_F(VelmoraBridgeTest, AttributesThatAreNoObjectGiveNoMap) {
    RecordingObserver observer;
    dispatcher().AddObserver("RaveloEvent_RewardedVideoAvailability", &observer);
    // An array, broken text, a string and an object. All four events are delivered, but just the
    // object can become a map.
    for (const char* text : {"[1,2]", "not json", "\"text\"", "{\"ready\":true,\"nested\":{\"a\":\"b\"}}"})
        library->PostAdEvent("RaveloEvent_RewardedVideoAvailability", text);
    DeliverLibraryEvents();
    ASSERT_EQ(observer.seen.size(), 4u);
    EXPECT_FALSE(observer.seen[0].attributes.has_value());
    EXPECT_FALSE(observer.seen[1].attributes.has_value());
    EXPECT_FALSE(observer.seen[2].attributes.has_value());
    EXPECT_EQ(observer.seen[3].attributes, "{\"ready\":true,\"nested\":{\"a\":\"b\"}}");

    auto lines = library->logLines();
    auto has = [&](const std::string& text) {
        return std::any_of(lines.begin(), lines.end(), [&](auto& l) { return l.Text == text; });
    };
    EXPECT_TRUE(has("VelmoraEvent Constructor. EventType: RaveloEvent_RewardedVideoAvailability"));
    EXPECT_TRUE(has("VelmoraEvent Attributes null"));
    // The log takes values apart: the boolean appears as text, and the pair inside the nested
    // object gets a line of its own under its inner key.
    EXPECT_TRUE(has("VelmoraEvent Attributes > [key= ready], [value= true]"));
    EXPECT_TRUE(has("VelmoraEvent Attributes > [key= a], [value= b]"));
    dispatcher().RemoveObserver("RaveloEvent_RewardedVideoAvailability", &observer);
}

class BannerTest : public VelmoraBridgeTest {
protected:
    // Using the dispatcher here also creates it before the test body starts, so changes the body
    // makes to time scale or orientation come after its creation.
    BannerTest() {
        for (const char* type :
             {Platform::VelmoraLibrary::BannerPresentScreen, Platform::VelmoraLibrary::BannerDismissScreen,
              Platform::VelmoraLibrary::BannerAdsResult})
            dispatcher().AddObserver(type, &observer);
    }
    // Removes the same three types that the constructor added, so the lists must stay alike. This
    // runs before the base fixture is torn down, while the dispatcher still holds the observer's
    // address.
    ~BannerTest() override {
        for (const char* type :
             {Platform::VelmoraLibrary::BannerPresentScreen, Platform::VelmoraLibrary::BannerDismissScreen,
              Platform::VelmoraLibrary::BannerAdsResult})
            dispatcher().RemoveObserver(type, &observer);
    }
    Engine::Application& app() { return rt().application(); }
    RecordingObserver observer;
};

TEST_F(BannerTest, ABannerPausesTheGameAndItsDismissalRestoresScaleAndOrientation) {
    // A scale other than 1 shows that the dismissal brings back the earlier value and not simply
    // normal speed: 0.5 goes to 0 and returns to 0.5.
    rt().SetTimeScale(0.5f);
    app().orientation = Engine::ScreenOrientation::Portrait;

    // The orientation changes as soon as an ad is reported ready, before the banner is presented.
    // The pause waits for the presentation.
    library->PostBannerAdsResult(true);
    DeliverLibraryEvents();
    EXPECT_EQ(app().orientation, Engine::ScreenOrientation::AutoRotation);
    EXPECT_TRUE(log.Contains("AdsResult - Will change ScreenOrientation to AutoRotation"));

    library->PostBannerPresentScreen();
    DeliverLibraryEvents();
    EXPECT_EQ(rt().time().timeScale, 0.0f);
    EXPECT_TRUE(log.Contains("Banner Present - Will change TimeScale to 0"));

    library->PostBannerDismissScreen();
    DeliverLibraryEvents();
    EXPECT_EQ(rt().time().timeScale, 0.5f);
    EXPECT_EQ(app().orientation, Engine::ScreenOrientation::Portrait);
    EXPECT_TRUE(log.Contains("Banner Dismiss - Will change TimeScale to 0.5"));
    EXPECT_TRUE(log.Contains("Banner Dismiss - Will change ScreenOrientation to Portrait"));
    // The dispatcher's own handling does not use the events up: the observer still gets all three.
    EXPECT_EQ(observer.types().size(), 3u);
}

TEST_F(BannerTest, AnAdThatIsNotReadyLeavesTheOrientation) {
    app().orientation = Engine::ScreenOrientation::LandscapeLeft;
    library->PostBannerAdsResult(false);
    // A result without the expected entry is treated like an ad that is not ready.
    library->PostAdEvent(Platform::VelmoraLibrary::BannerAdsResult, "{\"other\":1}");
    DeliverLibraryEvents();
    EXPECT_EQ(app().orientation, Engine::ScreenOrientation::LandscapeLeft);
    EXPECT_FALSE(log.Contains("AdsResult"));
}

// When the second presentation arrives the scale is already 0 and the orientation already rotates.
// Saving those values again would make the dismissal restore 0 and AutoRotation, so the values
// from before the first event must be kept: scale 1 and Portrait.
TEST_F(BannerTest, ASecondPresentationOrAdResultDoesNotLeaveTheGameFrozenOrRotating) {
    app().orientation = Engine::ScreenOrientation::Portrait;
    library->PostBannerAdsResult(true);
    library->PostBannerPresentScreen();
    library->PostBannerAdsResult(true);
    library->PostBannerPresentScreen();
    DeliverLibraryEvents();
    EXPECT_EQ(rt().time().timeScale, 0.0f);

    library->PostBannerDismissScreen();
    DeliverLibraryEvents();
    EXPECT_EQ(rt().time().timeScale, 1.0f);
    EXPECT_EQ(app().orientation, Engine::ScreenOrientation::Portrait);
}

TEST_F(BannerTest, ADismissalWithoutPresentationRestoresWhatTheDispatcherFirstSaw) {
    // The dispatcher was made at normal speed in portrait; the game changed both since.
    rt().SetTimeScale(2.0f);
    app().orientation = Engine::ScreenOrientation::LandscapeRight;
    // Nothing was saved by a presentation, so the dispatcher falls back on the values from its
    // creation. The game's current 2.0 and LandscapeRight are overwritten by 1.0 and Portrait.
    library->PostBannerDismissScreen();
    DeliverLibraryEvents();
    EXPECT_EQ(rt().time().timeScale, 1.0f);
    EXPECT_EQ(app().orientation, Engine::ScreenOrientation::Portrait);
}

} // namespace
