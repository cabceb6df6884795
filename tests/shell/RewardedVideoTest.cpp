/*
 * Follows a rewarded video from the request to its end, and checks what the ad does to sound and
 * game speed meanwhile. The tests post JSON events on the library and deliver them through the
 * bridge to the observers: the video handler, and in the audio tests also the ad guard. The
 * handler holds one pending request and passes outcomes to its callbacks, while the guard changes
 * the mixer's levels when a presentation starts and puts them back when it finishes. The events
 * are independent of each other, so repeated, unmatched and unreadable ones are tested as well.
 */
#include "engine/AudioMixer.h"
#include "platform/VelmoraLibrary.h"
#include "shell/analytics/EventDispatcher.h"
#include "shell/analytics/EventDispatcherAndroid.h"
#include "shell/analytics/IEventObserver.h"
#include "shell/audio/AudioMixerInitializer.h"
#include "shell/services/AdAudioGuard.h"
#include "shell/services/RaveloEvents.h"
#include "shell/services/RewardedVideoHandler.h"
#include "tests/shell/BridgeFixture.h"

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

using namespace Talvex::RewardedVideo;

namespace {

constexpr const char* kTrigger = "cut_keytimer_rewarded_video";

// The trigger and format go into the JSON unescaped, so they must not contain quotes or
// backslashes.
std::string WillPresent(const std::string& trigger, bool ready, const char* format = "rewarded") {
    return std::string("{\"adFormat\":\"") + format + "\",\"triggerName\":\"" + trigger +
           "\",\"isAdReady\":" + (ready ? "true" : "false") + "}";
}

// Success says whether the video was shown and reward whether the player earned something; a video
// shown but closed early has the first without the second.
std::string Finished(const std::string& trigger, bool success, bool reward, const char* format = "rewarded") {
    return std::string("{\"adFormat\":\"") + format + "\",\"triggerName\":\"" + trigger +
           "\",\"adPlacement\":\"chest\",\"presentationSuccess\":" + (success ? "true" : "false") +
           ",\"shouldReward\":" + (reward ? "true" : "false") + "}";
}

// A rewarded-video handler on its object, and what reached the requester.
class RewardedVideoTest : public BridgeFixture {
protected:
    RewardedVideoTest() {
        handlerObject = &Make("Ads");
        handler = &handlerObject->AddComponent<RewardedVideoHandler>();
    }

    // Each callback adds a readable line to the shared list, so one comparison covers which
    // callbacks ran, in what order and with what values. The tag tells two requests apart and is
    // copied into the callbacks, because they run after this function has returned.
    void Request(const std::string& trigger, const std::string& screen, const std::string& tag = "") {
        handler->ShowRewardedVideo(
            trigger, screen,
            [this, tag](const std::string& name, bool ready) {
                calls.push_back(tag + "willPresent " + name + (ready ? " ready" : " not ready"));
            },
            [this, tag](const std::string& name, bool reward) {
                calls.push_back(tag + "finished " + name + (reward ? " reward" : " no reward"));
            },
            [this, tag](const std::string& name) { calls.push_back(tag + "error " + name); });
    }
    // Posting alone does not reach the handler; the delivery step does, so checks may follow
    // directly. No attributes at all is a different input from unreadable ones, hence the
    // optional.
    void Post(const char* type, std::optional<std::string> attributes) {
        library->PostAdEvent(type, std::move(attributes));
        DeliverLibraryEvents();
    }

    Engine::GameObject* handlerObject = nullptr;
    RewardedVideoHandler* handler = nullptr;
    std::vector<std::string> calls;
};

TEST_F(RewardedVideoTest, AvailabilityIsAskedWithoutDataAndAnsweredToEveryListener) {
    std::vector<bool> answers;
    auto listener = handler->OnCheckAdAvailabilityDone.Connect([&](bool ready) { answers.push_back(ready); });
    handler->ChekRewardedVideoAvailability();
    ASSERT_EQ(library->triggers().size(), 1u);
    EXPECT_EQ(library->triggers()[0].Name, "CheckRewardedVideoAvailability");
    EXPECT_FALSE(library->triggers()[0].Payload.has_value());

    Post(RaveloEvents::ON_CHECK_REWARDED_VIDEO_AVAILABILITY, "{\"isAdReady\":true}");
    // One question was asked but two answers arrive, and both are passed on: the handler does not
    // pair answers with questions.
    Post(RaveloEvents::ON_CHECK_REWARDED_VIDEO_AVAILABILITY, "{\"isAdReady\":false}");
    EXPECT_EQ(answers, (std::vector<bool>{true, false}));
    EXPECT_TRUE(log.Contains(
        "[RewardedVideoHandler] EventType: RaveloEvent_RewardedVideoAvailability - isAdReady: True"));

    // Unreadable answers reach nobody.
    Post(RaveloEvents::ON_CHECK_REWARDED_VIDEO_AVAILABILITY, "{\"isAdReady\":\"yes\"}");
    Post(RaveloEvents::ON_CHECK_REWARDED_VIDEO_AVAILABILITY, std::nullopt);
    EXPECT_EQ(answers.size(), 2u);
    EXPECT_TRUE(
        log.Contains("[RewardedVideoHandler] EventType: RaveloEvent_RewardedVideoAvailability - unreadable"));
}

TEST_F(RewardedVideoTest, AVideoStartsRewardsAndClosesWithItsRequestEnded) {
    Request(kTrigger, "chest_details");
    auto triggers = library->triggers();
    ASSERT_EQ(triggers.size(), 1u);
    EXPECT_EQ(triggers[0].Name, kTrigger);
    // The screen name given with the request goes out as the click source.
    EXPECT_EQ(triggers[0].Data,
              (Platform::VelmoraTriggerData{{"ravelo", {{"click_source", "chest_details"}}}}));

    Post(RaveloEvents::WILL_PRESENT_AD, WillPresent(kTrigger, true));
    EXPECT_EQ(calls, (std::vector<std::string>{"willPresent cut_keytimer_rewarded_video ready"}));
    EXPECT_TRUE(handler->rewardedVideo.has_value()) << "the announcement leaves the request pending";
    EXPECT_TRUE(log.Contains("[RewardedVideoHandler] EventType: RaveloEvent_WillPresentAd - triggerName: "
                             "cut_keytimer_rewarded_video - isAdReady: True - adPlacement: "));

    // The request is cleared at the end of the presentation, which is what keeps a repeated event
    // from rewarding twice.
    Post(RaveloEvents::ON_AD_PRESENTATION_FINISHED, Finished(kTrigger, true, true));
    EXPECT_EQ(calls.back(), "finished cut_keytimer_rewarded_video reward");
    EXPECT_FALSE(handler->rewardedVideo.has_value());
    EXPECT_TRUE(
        log.Contains("[RewardedVideoHandler] EventType: RaveloEvent_OnAdPresentationFinished - "
                     "triggerName: cut_keytimer_rewarded_video - shouldReward: True - adPlacement: chest"));

    // The request has ended: a repeated close rewards nothing.
    Post(RaveloEvents::ON_AD_PRESENTATION_FINISHED, Finished(kTrigger, true, true));
    EXPECT_EQ(calls.size(), 2u);
}

// Each case makes a request and then posts an announcement and an end. An event is matched by
// format first and by trigger second, and the two mismatches differ: another format leaves the
// request pending, while another trigger ends it without telling the requester.
TEST_F(RewardedVideoTest, TheEndOfAPresentationReachesOnlyItsOwnRequest) {
    struct Case {
        const char* label;
        std::string willPresent;
        std::string finished;
        std::vector<std::string> calls;
        // Whether the request is still held after both events, which the list of calls alone would
        // not show.
        bool stillPending;
    };
    // When the presentation failed, the error callback takes the place of the finished one. The
    // unreadable end lacks the reward field; it is dropped rather than read as "no reward", so the
    // request stays open.
    const Case cases[] = {
        {"shown and rewarded",
         WillPresent(kTrigger, true),
         Finished(kTrigger, true, true),
         {"willPresent cut_keytimer_rewarded_video ready", "finished cut_keytimer_rewarded_video reward"},
         false},
        {"shown but closed early",
         WillPresent(kTrigger, true),
         Finished(kTrigger, true, false),
         {"willPresent cut_keytimer_rewarded_video ready", "finished cut_keytimer_rewarded_video no reward"},
         false},
        {"failed",
         WillPresent(kTrigger, false),
         Finished(kTrigger, false, false),
         {"willPresent cut_keytimer_rewarded_video not ready", "error cut_keytimer_rewarded_video"},
         false},
        {"another trigger's video ends the request unheard",
         WillPresent("other_video", true),
         Finished("other_video", true, true),
         {},
         false},
        {"another format changes nothing",
         WillPresent(kTrigger, true, "interstitial"),
         Finished(kTrigger, true, true, "interstitial"),
         {},
         true},
        {"an unreadable end changes nothing",
         WillPresent(kTrigger, true),
         "{\"adFormat\":\"rewarded\",\"triggerName\":\"cut_keytimer_rewarded_video\",\"presentationSuccess\":"
         "true}",
         {"willPresent cut_keytimer_rewarded_video ready"},
         true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        calls.clear();
        // Some cases leave their request pending; this one replaces it, so nothing carries over
        // into the next case.
        Request(kTrigger, "arena");
        Post(RaveloEvents::WILL_PRESENT_AD, c.willPresent);
        Post(RaveloEvents::ON_AD_PRESENTATION_FINISHED, c.finished);
        EXPECT_EQ(calls, c.calls);
        EXPECT_EQ(handler->rewardedVideo.has_value(), c.stillPending);
    }
    // This line has no reward part, unlike the one logged when a video was shown and rewarded.
    EXPECT_TRUE(log.Contains("[RewardedVideoHandler] EventType: RaveloEvent_OnAdPresentationFinished - "
                             "triggerName: cut_keytimer_rewarded_video - adPlacement: chest"));
}

TEST_F(RewardedVideoTest, ANewRequestReplacesTheOldOneAndTheHandlerLeavesWithItsObject) {
    Request(kTrigger, "arena", "first ");
    Request(kTrigger, "chest_details", "second ");
    // A single pair of events follows the two requests. The first requester hears nothing, not
    // even an error.
    Post(RaveloEvents::WILL_PRESENT_AD, WillPresent(kTrigger, true));
    Post(RaveloEvents::ON_AD_PRESENTATION_FINISHED, Finished(kTrigger, true, true));
    EXPECT_EQ(calls, (std::vector<std::string>{"second willPresent cut_keytimer_rewarded_video ready",
                                               "second finished cut_keytimer_rewarded_video reward"}));

    // The observer count is read through the Android dispatcher type. The cast is unchecked, so it
    // relies on that being the dispatcher in use.
    auto& dispatcher = static_cast<Talvex::Velmora::Internal::EventDispatcherAndroid&>(
        Talvex::Velmora::EventDispatcher::Instance());
    for (const char* type : {RaveloEvents::ON_CHECK_REWARDED_VIDEO_AVAILABILITY,
                             RaveloEvents::WILL_PRESENT_AD, RaveloEvents::ON_AD_PRESENTATION_FINISHED})
        EXPECT_EQ(dispatcher.ObserverCount(type), 1u) << type;
    // The observers must be gone once the object is, or the dispatcher would later notify a
    // destroyed handler.
    rt().Destroy(handlerObject);
    rt().Tick();
    for (const char* type : {RaveloEvents::ON_CHECK_REWARDED_VIDEO_AVAILABILITY,
                             RaveloEvents::WILL_PRESENT_AD, RaveloEvents::ON_AD_PRESENTATION_FINISHED})
        EXPECT_EQ(dispatcher.ObserverCount(type), 0u) << type;
}

// The game's mixer as the player set it (music off, sound on), with the ad guard beside the initializer.
class AdAudioTest : public RewardedVideoTest {
protected:
    AdAudioTest() {
        EXPECT_TRUE(rt().settings().SetInt("bgm_muted", 0)); // 1 means on
        auto& audio = Make("Audio");
        // The initializer and the guard share one mixer, so the guard works on the levels the
        // initializer has applied.
        audio.AddComponent<AudioMixerInitializer>().audioMixer = mixer;
        guard = &audio.AddComponent<AdAudioGuard>();
        guard->_audioMixer = mixer;
        rt().Tick(); // Start: levels applied, guard registered
    }
    std::pair<float, float> Levels() const {
        // Starting from 1, a level no test expects, keeps a failed read from passing for a real
        // level.
        float bgm = 1, sfx = 1;
        EXPECT_TRUE(mixer->GetFloat("BGMVolume", bgm));
        EXPECT_TRUE(mixer->GetFloat("SFXVolume", sfx));
        return {bgm, sfx};
    }
    void PostPresentation(const char* format = "rewarded") {
        Post(RaveloEvents::ON_AD_PRESENTATION, std::string("{\"adFormat\":\"") + format + "\"}");
    }

    // Both levels begin at 0, so the -80 for the music shows that the stored switch was applied.
    std::shared_ptr<Engine::AudioMixer> mixer = std::make_shared<Engine::AudioMixer>(
        "Main", std::map<std::string, float>{{"BGMVolume", 0}, {"SFXVolume", 0}}, std::vector<std::string>{});
    AdAudioGuard* guard = nullptr;
    // Music is off and effects are on, so the two levels differ. Restoring both to 0 after an ad
    // would therefore be noticed.
    const std::pair<float, float> playerLevels{-80.0f, 0.0f};
    const std::pair<float, float> silent{-80.0f, -80.0f};
};

TEST_F(AdAudioTest, ARewardedVideoIsSilentAndThePlayersLevelsComeBackAfterIt) {
    ASSERT_EQ(Levels(), playerLevels);
    Request(kTrigger, "arena");
    Post(RaveloEvents::WILL_PRESENT_AD, WillPresent(kTrigger, true));
    // An announced video may still fail to appear, so the sound stays on until the presentation
    // itself.
    EXPECT_EQ(Levels(), playerLevels) << "the announcement does not mute yet";
    PostPresentation();
    EXPECT_EQ(Levels(), silent);
    Post(RaveloEvents::ON_AD_PRESENTATION_FINISHED, Finished(kTrigger, true, true));
    EXPECT_EQ(Levels(), playerLevels);
    EXPECT_EQ(calls.back(), "finished cut_keytimer_rewarded_video reward");
}

// Starts and finishes may arrive unpaired. The guard must save the levels at the first
// presentation only and restore them only if it had saved some.
TEST_F(AdAudioTest, AnAdEventWithoutItsCounterpartLeavesThePlayersLevels) {
    struct Case {
        const char* label;
        int presentations;
        const char* format;
        int finishes;
        std::pair<float, float> levels;
    };
    const Case cases[] = {
        {"a finish with no presentation does not turn the music on", 0, "rewarded", 1, {-80, 0}},
        {"a repeated presentation does not save the muted levels", 2, "rewarded", 1, {-80, 0}},
        {"any format is silenced", 1, "interstitial", 0, {-80, -80}},
        {"and given back", 1, "interstitial", 1, {-80, 0}},
        {"a second finish changes nothing", 1, "rewarded", 2, {-80, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        for (int i = 0; i < c.presentations; ++i)
            PostPresentation(c.format);
        for (int i = 0; i < c.finishes; ++i)
            Post(RaveloEvents::ON_AD_PRESENTATION_FINISHED, Finished(kTrigger, true, false, c.format));
        // Checked before the closing event below, because the case without a finish should still
        // be silent at this point.
        EXPECT_EQ(Levels(), c.levels);
        // Each case ends with the ad over.
        Post(RaveloEvents::ON_AD_PRESENTATION_FINISHED, Finished(kTrigger, true, false, c.format));
        EXPECT_EQ(Levels(), playerLevels);
    }
}

// Something watching the banners, so the library reports them to the bridge.
class BannerWatcher : public Talvex::Velmora::IEventObserver {
public:
    void notifyEvent(const Talvex::Velmora::VelmoraEvent&) override {}
};

// A banner that covers the screen stops game time, and here no event reports its dismissal. The
// end of the rewarded video has to bring the time scale back instead.
TEST_F(AdAudioTest, ABannerWhoseDismissalNeverComesEndsWithTheAd) {
    // Registered by address and living on the stack, so it is removed from the dispatcher at the
    // end of the test.
    BannerWatcher watcher;
    auto& dispatcher = Talvex::Velmora::EventDispatcher::Instance();
    dispatcher.AddObserver(Platform::VelmoraLibrary::BannerPresentScreen, &watcher);
    dispatcher.AddObserver(Platform::VelmoraLibrary::BannerAdsResult, &watcher);
    // A speed other than 1 shows whether the saved value is restored or merely reset to normal.
    rt().SetTimeScale(0.5f); // the player's own speed, from the debug panel
    rt().application().orientation = Engine::ScreenOrientation::Portrait;

    Request(kTrigger, "arena");
    library->PostBannerAdsResult(true);
    library->PostBannerPresentScreen();
    // The second event can arrive when time already stands still. Saving the scale again would
    // store 0, and the game would stay frozen after the ad.
    library->PostBannerPresentScreen();
    DeliverLibraryEvents();
    PostPresentation();
    EXPECT_EQ(rt().time().timeScale, 0.0f);
    EXPECT_EQ(Levels(), silent);

    Post(RaveloEvents::ON_AD_PRESENTATION_FINISHED, Finished(kTrigger, true, true));
    EXPECT_EQ(rt().time().timeScale, 0.5f);
    EXPECT_EQ(rt().application().orientation, Engine::ScreenOrientation::Portrait);
    EXPECT_EQ(Levels(), playerLevels);
    EXPECT_TRUE(log.Contains("Ad Finished - Will change TimeScale to 0.5"));

    // A later ad's end without any banner leaves the player's speed alone.
    rt().SetTimeScale(2.0f);
    Post(RaveloEvents::ON_AD_PRESENTATION_FINISHED, Finished(kTrigger, true, true));
    EXPECT_EQ(rt().time().timeScale, 2.0f);

    dispatcher.RemoveObserver(Platform::VelmoraLibrary::BannerPresentScreen, &watcher);
    dispatcher.RemoveObserver(Platform::VelmoraLibrary::BannerAdsResult, &watcher);
}

} // namespace
