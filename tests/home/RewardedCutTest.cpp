/*
 * Plays rewarded videos that shorten the wait for the next key, from the tap on the chest rack to
 * the server's answer. The tests set the keys by a server script and restart the game so that it
 * loads them. They then post the ad library's events as JSON and read the rack's timer, the
 * message and the loading view. The server decides whether a cut is granted, and the client's
 * events merely ask for it.
 */
#include "tests/home/ChestRun.h"

#include "backend/PlayFabKeys.h"
#include "engine/Button.h"
#include "engine/CanvasGroup.h"
#include "engine/GameObject.h"
#include "home/chests/ReduceKeyTimerView.h"
#include "shell/services/RaveloEvents.h"
#include "shell/ui/LoadingViewHandler.h"

using namespace std::chrono_literals;
using Nimbrel::PlayFab::NimbrelPlayFabErrorCode;
using Nimbrel::PlayFab::UpdateKeysResponse;
using Talvex::RewardedVideo::RaveloEvents;

namespace {

// The offer must start the ad under this name, and the posted events carry it back, so the two
// sides have to agree.
constexpr const char* kTrigger = "cut_keytimer_rewarded_video";

class RewardedCut : public ChestRun {
protected:
    // Waits until the library has delivered the event and then runs a frame, so callers can check
    // the result at once.
    void Post(const char* type, const std::string& attributes) {
        library->PostAdEvent(type, attributes);
        ASSERT_TRUE(library->WaitUntilIdle());
        Frames(1);
    }
    void AdReady(bool ready) {
        Post(RaveloEvents::ON_CHECK_REWARDED_VIDEO_AVAILABILITY,
             std::string("{\"isAdReady\":") + (ready ? "true" : "false") + "}");
    }
    // Posts the start and the end of a video. The presentation succeeds in both variants, so the
    // reward flag alone separates a watched video from one that was left early.
    void Watch(bool reward) {
        Post(RaveloEvents::WILL_PRESENT_AD, std::string("{\"adFormat\":\"rewarded\",\"triggerName\":\"") +
                                                kTrigger + "\",\"isAdReady\":true}");
        Post(RaveloEvents::ON_AD_PRESENTATION_FINISHED,
             std::string("{\"adFormat\":\"rewarded\",\"triggerName\":\"") + kTrigger +
                 "\",\"adPlacement\":\"arena\",\"presentationSuccess\":true,\"shouldReward\":" +
                 (reward ? "true" : "false") + "}");
    }
    bool Loading() const {
        auto* tagged = runtime->FindWithTag(Nimbrel::Common::LoadingViewHandler::Tag);
        return tagged && tagged->GetComponent<Nimbrel::Common::LoadingViewHandler>()->isShowing();
    }
    // Counts over the library's whole list, so the result covers everything since it was created
    // and not just the last step.
    int Triggers(const std::string& name) const {
        int count = 0;
        for (const auto& trigger : library->triggers())
            count += trigger.Name == name ? 1 : 0;
        return count;
    }
    // Taps the rack's video button and then the offer's, as a player starting a video.
    void StartVideo(ChestContainer& rack) {
        TapOn(rack._rewardedVideoButton->gameObject());
        Frames(1);
        // The second button belongs to the offer, so the offer must be open before it can be
        // tapped.
        ASSERT_TRUE(rack._reduceKeyTimerView->gameObject().activeSelf());
        TapOn(rack._reduceKeyTimerView->_rewardedVideoButton->gameObject());
        Frames(1);
    }
};

} // namespace

TEST_F(RewardedCut, AWatchedVideoCutsTheTimerOnTheServerOncePerInterval) {
    StartService();
    StartGame();
    // One key that has just been set leaves the timer running from its start. The restart makes
    // the game load this state.
    RunScript("TestSetKeys", R"({"keys":1,"agoMs":0})");
    RestartGame();
    auto& rack = ReadyRack();
    AdReady(true);
    EXPECT_TRUE(rack._rewardedVideoEnable->activeSelf());
    EXPECT_FALSE(rack._rewardedVideoDisabled->activeSelf());
    EXPECT_EQ(rack._rewardedVideoButtonContentGroup->alpha, 1);

    StartVideo(rack);
    EXPECT_EQ(Triggers(kTrigger), 1);
    EXPECT_FALSE(rack._reduceKeyTimerView->gameObject().activeSelf());
    auto closed = EventsNamed("app_popup_close");
    ASSERT_FALSE(closed.empty());
    EXPECT_EQ(closed.back(), (Params{{"name", "rewarded_video_offer"},
                                     {"location", "lobby"},
                                     {"dismissed", "FALSE"},
                                     {"action", "start_rewarded_video"}}));
    Watch(true);
    // The loading view has to be gone as well. The cut timer must lie within a minute of two
    // hours, which leaves room for the time the test itself takes.
    ASSERT_TRUE(Pump([&] { return rack.nextKey() < 2h + 1min && !Loading(); })) << Message();
    EXPECT_GT(rack.nextKey(), 2h - 1min);
    EXPECT_EQ(rack.keys(), 1);

    // The server allows one cut an hour, whatever the client says it watched.
    AdReady(true);
    StartVideo(rack);
    Watch(true);
    ASSERT_TRUE(Pump([&] { return Message() == "RV_ERROR_GENERIC"; }));
    EXPECT_FALSE(Loading());
    // The timer is still near two hours, so the refused request took nothing off it.
    EXPECT_GT(rack.nextKey(), 2h - 1min);
}

TEST_F(RewardedCut, TheVideoButtonExplainsWhyThereIsNoVideo) {
    struct Case {
        const char* name;
        const char* keysJson;
        bool adReady;
        const char* message;
    };
    // With three keys there is no timer left to cut, so that reason is given even though an ad is
    // ready.
    const Case cases[] = {
        {"the keys are full", R"({"keys":3,"agoMs":0})", true, "RV_ERROR_FULL-KEYS"},
        {"no ad is ready", R"({"keys":1,"agoMs":0})", false, "RV_ERROR_NO-VIDEO"},
    };
    StartService();
    StartGame();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        RunScript("TestSetKeys", c.keysJson);
        RestartGame();
        auto& rack = ReadyRack();
        AdReady(c.adReady);
        // The button is dimmed but still reacts to taps, because the tap is what brings up the
        // explanation.
        EXPECT_EQ(rack._rewardedVideoButtonContentGroup->alpha, 0.6f);
        TapOn(rack._rewardedVideoButton->gameObject());
        Frames(1);
        EXPECT_EQ(Message(), c.message);
        EXPECT_FALSE(rack._reduceKeyTimerView->gameObject().activeSelf());
        EXPECT_EQ(Triggers(kTrigger), 0);
    }
}

TEST_F(RewardedCut, AVideoLeftBeforeItsEndCutsNothing) {
    StartService();
    StartGame();
    RunScript("TestSetKeys", R"({"keys":1,"agoMs":0})");
    RestartGame();
    auto& rack = ReadyRack();
    // Taken before the video, to compare with the timer afterwards.
    const auto before = rack.nextKey();
    AdReady(true);
    StartVideo(rack);
    Watch(false);
    Frames(3);
    EXPECT_EQ(Message(), "RV_ERROR_USER-CANCELED");
    EXPECT_FALSE(Loading());
    // The timer also runs down by itself, so up to a second may be missing. A cut would take far
    // more.
    EXPECT_LE(before - rack.nextKey(), 1s);
}
