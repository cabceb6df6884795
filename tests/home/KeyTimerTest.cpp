#include "tests/home/ChestRun.h"

#include "engine/Button.h"
#include "engine/GameObject.h"
#include "engine/LocalizationParams.h"
#include "engine/RectTransform.h"
#include "engine/Text.h"
#include "home/chests/ChestView.h"
#include "home/chests/ReduceKeyTimerView.h"

#include <chrono>

using namespace std::chrono_literals;
using Nimbrel::PlayFab::UpdateKeysResponse;

namespace {

class KeyTimer : public ChestRun {
protected:
    std::string RewardedHours() const {
        for (const auto& [name, value] : Rack()._rewardedVideoReduceTime->parameters())
            if (name == "rewardedTime")
                return value;
        return "<none>";
    }
    std::size_t Failures() const { return EventsNamed("playfab_request_failed").size(); }
};

} // namespace

TEST_F(KeyTimer, CountsDownOnTheGamesClockThroughAnOutageAndARestartFromTheServersCount) {
    StartService();
    StartGame();
    // One key short, the next one due in 20 s by the server's stored times.
    RunScript("TestSetKeys", R"({"keys":2,"agoMs":10780000})");
    RestartGame();
    auto& rack = ReadyRack();
    EXPECT_EQ(KeysLabel(), "2");
    EXPECT_EQ(TimeLabel().substr(0, 6), "00:00:");
    EXPECT_LE(rack.nextKey(), 20s);
    EXPECT_GT(rack.nextKey(), 10s);

    // The countdown runs on frames, not on the wall clock.
    const auto before = rack.nextKey();
    Frames(30);
    EXPECT_NEAR(std::chrono::duration<double>(before - rack.nextKey()).count(), 1.0, 0.05);

    // The backend goes down before the key is due: the rack asks once, then again after each
    // failed answer, never with two requests out and never more than every 0.5 s.
    service->SetFault("ExecuteCloudScript", {NimbrelBackend::FaultKind::ServerError});
    service->AdvanceClock(20s);
    ASSERT_TRUE(Pump([&] { return rack.updatingKeys(); }, 60s));
    EXPECT_EQ(TimeLabel(), "00:00:00");
    const std::size_t failuresAtZero = Failures();
    // At least 6 s of game time, and on until a second failure has come back (answers take wall time).
    int outageFrames = 0;
    const auto giveUp = std::chrono::steady_clock::now() + 60s;
    while ((outageFrames < 30 * 6 || Failures() - failuresAtZero < 2) &&
           std::chrono::steady_clock::now() < giveUp) {
        Frames(1);
        ++outageFrames;
        EXPECT_TRUE(rack.updatingKeys());
    }
    const std::size_t failed = Failures() - failuresAtZero;
    EXPECT_GE(failed, 2u) << "it keeps asking";
    // One retry per 0.5 s (15 frames) at most, plus the request out at zero.
    EXPECT_LE(failed, static_cast<std::size_t>(outageFrames / 15 + 2)) << "one request at a time";
    EXPECT_EQ(KeysLabel(), "2");
    EXPECT_EQ(TimeLabel(), "00:00:00");

    // Back up: the server's count, which went on while it was down.
    service->ClearFaults();
    ASSERT_TRUE(Pump([&] { return !rack.updatingKeys(); }));
    EXPECT_EQ(rack.keys(), 3);
    EXPECT_EQ(KeysLabel(), "3");
    EXPECT_EQ(TimeLabel(), "MAX");

    // A key spent, an hour with the game closed: the next launch shows what the server counted.
    RunScript("TestSetKeys", R"({"keys":1,"agoMs":0})");
    StopGame();
    service->AdvanceClock(1h);
    StartGame();
    auto& again = ReadyRack();
    EXPECT_EQ(again.keys(), 1);
    EXPECT_LE(again.nextKey(), 2h);
    EXPECT_GT(again.nextKey(), 2h - 30s);
    EXPECT_EQ(TimeLabel().substr(0, 3), "01:");
}

TEST_F(KeyTimer, LabelsShowTheHoursMinutesAndSecondsAndTheWholeHoursAVideoCuts) {
    struct Case {
        UpdateKeysResponse response;
        const char* keys;
        const char* time;
        const char* hours;
        const char* amount; // of the key event, "" when none is sent
    };
    const Case cases[] = {
        {{1, 3, 26h + 3min + 4s, 3h, 7199}, "1", "02:03:04", "1", "-2"},
        {{1, 3, 59s, 3h, 7200}, "1", "00:00:59", "2", ""},
        {{3, 3, 3h, 3h, 3600}, "3", "MAX", "1", "2"},
    };
    StartService();
    StartGame();
    auto& rack = ReadyRack();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.time);
        const auto before = EventsNamed("game_resource_update").size();
        rack.UpdateKeysAndAnimate(c.response);
        EXPECT_EQ(KeysLabel(), c.keys);
        EXPECT_EQ(TimeLabel(), c.time);
        EXPECT_EQ(RewardedHours(), c.hours);
        auto events = EventsNamed("game_resource_update");
        if (*c.amount) {
            ASSERT_EQ(events.size(), before + 1);
            EXPECT_EQ(events.back(), (Params{{"name", "key"},
                                             {"type", "item"},
                                             {"subtype", "key"},
                                             {"amount", c.amount},
                                             {"new_total", c.keys},
                                             {"context", "undefined"},
                                             {"location", "undefined"},
                                             {"value", "null"}}));
        } else {
            EXPECT_EQ(events.size(), before);
        }
    }
}

TEST_F(KeyTimer, BeforeTheFirstAnswerTheRackShowsNoConnectionAndIgnoresTaps) {
    StartService();
    StartGame([&] { service->SetFault("ExecuteCloudScript", {NimbrelBackend::FaultKind::ServerError}); });
    auto& rack = Rack();
    rack.SetEndAnimationState();
    rack.SetClickEnabled(true);
    Frames(40);
    EXPECT_FALSE(rack.hasKeyInformation());
    EXPECT_EQ(TimeLabel(), "No connection. Try again later.");
    TapOn(rack._rewardedVideoButton->gameObject());
    TapOn(rack.GetChestDisplay(FirstChestId())->gameObject());
    Frames(5);
    EXPECT_EQ(Message(), "");
    EXPECT_EQ(Details(), nullptr);
    EXPECT_FALSE(rack._reduceKeyTimerView->gameObject().activeSelf());

    // The first request is repeated without a message until one succeeds.
    service->ClearFaults();
    ASSERT_TRUE(Pump([&] { return rack.hasKeyInformation(); }));
    EXPECT_EQ(TimeLabel(), "MAX");
    EXPECT_EQ(Message(), "");
}

TEST_F(KeyTimer, TheChestPanelAnimatesInOnceForEveryCallerAndAtOnceWhenIn) {
    StartService();
    StartGame();
    auto& rack = Rack();
    auto* panel = rack.GetChestContainerTransform();
    EXPECT_EQ(panel->localScale().y, 0);
    int first = 0, second = 0, late = 0;
    rack.AnimateChestContainerIn([&] { ++first; });
    Frames(3);
    rack.AnimateChestContainerIn([&] { ++second; });
    Frames(6);
    EXPECT_GT(panel->localScale().y, 0.5f);
    EXPECT_EQ(first + second, 0);
    Frames(10);
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 1);
    EXPECT_FLOAT_EQ(panel->localScale().y, 1);
    rack.AnimateChestContainerIn([&] { ++late; });
    EXPECT_EQ(late, 1) << "at once, the panel is in";

    // The keys and video panels slide in from either side and land on their places.
    rack.SetEndAnimationState();
    const auto keysHome = rack._keysContainer->anchoredPosition();
    bool keysIn = false;
    rack.SetInitAnimationState();
    EXPECT_LT(rack._keysContainer->anchoredPosition().x, keysHome.x);
    rack.AnimateKeysAndRewardedVideoIn([&] { keysIn = true; });
    Frames(15);
    EXPECT_TRUE(keysIn);
    EXPECT_EQ(rack._keysContainer->anchoredPosition(), keysHome);
    EXPECT_FLOAT_EQ(rack._rewardedVideoContainer->localScale().y, 1);
}
