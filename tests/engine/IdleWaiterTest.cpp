/*
 * Calls BetweenFrames by hand, as a frame loop would, and checks when an IdleWaiter holds the loop
 * and what ends the hold. The waiter and the test share a MainThreadQueue: a post lets the next
 * frame run on or ends a wait in progress. One test walks a fixed sequence of frames, the other
 * posts from a second thread.
 */
#include "engine/IdleWaiter.h"
#include "engine/MainThreadQueue.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

using namespace Engine;
using namespace std::chrono_literals;

namespace {

using SteadyClock = std::chrono::steady_clock;

} // namespace

// What the frame loop does between frames, and whether the waiter held it there.
TEST(IdleWaiter, HoldsOnlyQuietFramesAndStopsHoldingWhenNothingCame) {
    enum class Frame { Quiet, Busy, Posted };
    struct Step {
        Frame frame;
        bool waits;
        const char* why;
    };
    const std::vector<Step> steps = {
        {Frame::Quiet, false, "the first quiet frame runs on: what a frame starts gets the next"},
        {Frame::Quiet, true, "the second waits, and its wait passes with nothing posted"},
        {Frame::Quiet, false, "nothing was on its way: the loop runs freely"},
        {Frame::Quiet, false, "still nothing"},
        {Frame::Posted, false, "a post is news from the network: that frame runs on"},
        {Frame::Quiet, false, "one quiet frame again"},
        {Frame::Quiet, true, "the second waits again"},
        {Frame::Busy, false, "timed work never waits"},
        {Frame::Busy, false, "nor does more of it"},
        {Frame::Quiet, false, "quiet frames count anew after it"},
        {Frame::Quiet, true, "and the second waits again"},
    };
    MainThreadQueue queue;
    // A wait lasts up to 5 ms and starts at the second quiet frame in a row. One waiter serves all
    // steps, so their order matters.
    IdleWaiter waiter(queue, 5ms, 2);
    for (std::size_t i = 0; i < steps.size(); ++i) {
        const Step& step = steps[i];
        SCOPED_TRACE(std::to_string(i) + ": " + step.why);
        bool asked = false;
        auto busy = [&] {
            asked = true;
            return step.frame == Frame::Busy;
        };
        const bool posted = step.frame == Frame::Posted;
        if (posted) {
            queue.Post([] {});
            queue.Drain(); // the frame ran it
        }
        EXPECT_EQ(waiter.BetweenFrames(busy), step.waits);
        EXPECT_EQ(asked, !posted) << "after a post there is no need to ask about timed work";
    }
    EXPECT_EQ(waiter.waits(), 0);
    // The three waiting steps all ran out; waits() counts those a post ended.
    EXPECT_EQ(waiter.timeouts(), 3);
}

TEST(IdleWaiter, AnswerFromTheNetworkEndsTheWaitAtOnce) {
    MainThreadQueue queue;
    // With a count of 1 the first quiet frame already waits. The 10 s limit lies above the 5 s
    // bound below, so a missed post fails the test.
    IdleWaiter waiter(queue, 10s, 1);
    const auto start = SteadyClock::now();
    std::thread network([&] {
        std::this_thread::sleep_for(20ms);
        queue.Post([] {});
    });
    EXPECT_TRUE(waiter.BetweenFrames([] { return false; }));
    EXPECT_LT(SteadyClock::now() - start, 5s);
    network.join();
    EXPECT_EQ(waiter.waits(), 1);
    EXPECT_EQ(waiter.timeouts(), 0);
}
