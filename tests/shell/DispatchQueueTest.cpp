/*
 * Queues actions with ExecuteAsync and checks what RunQueue executes, in which order, and the
 * count it returns. The cases cover an action that queues another, an action that throws, and
 * several producer threads feeding one consumer.
 */
#include "shell/analytics/DispatchQueue.h"
#include "tests/support/EngineFixture.h"

#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

using Talvex::Velmora::Internal::DispatchQueue;

namespace {

TEST(DispatchQueue, AnActionQueuedWhileTheQueueRunsWaitsForTheNextRun) {
    DispatchQueue queue;
    std::vector<std::string> ran;
    queue.ExecuteAsync([&] {
        ran.push_back("first");
        queue.ExecuteAsync([&] { ran.push_back("queued by first"); });
    });
    queue.ExecuteAsync([&] { ran.push_back("second"); });

    // Two actions were waiting when the run began, so the result is 2; the nested one stays
    // pending and makes the next result 1.
    EXPECT_EQ(queue.RunQueue(), 2u);
    EXPECT_EQ(ran, (std::vector<std::string>{"first", "second"}));
    EXPECT_EQ(queue.pending(), 1u);

    EXPECT_EQ(queue.RunQueue(), 1u);
    EXPECT_EQ(ran.back(), "queued by first");
    EXPECT_EQ(queue.RunQueue(), 0u);
}

TEST(DispatchQueue, AFailingActionIsLoggedOnceAndTheOthersStillRunOnce) {
    Engine::CapturedLog log;
    DispatchQueue queue;
    int failing = 0;
    int after = 0;
    queue.ExecuteAsync([&] {
        ++failing;
        throw std::runtime_error("boom");
    });
    queue.ExecuteAsync([&] { ++after; });

    // The throwing action counts as run, which gives 2, and it is gone afterwards rather than
    // retried, which gives 0.
    EXPECT_EQ(queue.RunQueue(), 2u);
    EXPECT_EQ(queue.RunQueue(), 0u);
    EXPECT_EQ(failing, 1);
    EXPECT_EQ(after, 1);
    EXPECT_EQ(log.lines(), (std::vector<Engine::CapturedLog::Line>{
                               {Engine::LogLevel::Error, "DispatchQueue: an action failed: boom"}}));
}

TEST(DispatchQueue, ActionsFromManyThreadsAllArriveInEachThreadsOrder) {
    DispatchQueue queue;
    constexpr int kThreads = 4;
    constexpr int kEach = 500;
    std::vector<std::vector<int>> seen(kThreads);
    std::vector<std::thread> producers;
    for (int t = 0; t < kThreads; ++t)
        producers.emplace_back([&, t] {
            for (int i = 0; i < kEach; ++i)
                queue.ExecuteAsync([&seen, t, i] { seen[t].push_back(i); });
        });
    // The loop ends only once 4 * 500 = 2000 actions have been counted, so a lost action shows as
    // a hang here, not as a failed expectation.
    std::size_t ran = 0;
    // Runs while the producers append, as frames would.
    while (ran < kThreads * kEach)
        ran += queue.RunQueue();
    for (auto& p : producers)
        p.join();
    for (int t = 0; t < kThreads; ++t) {
        SCOPED_TRACE(t);
        ASSERT_EQ(seen[t].size(), static_cast<std::size_t>(kEach));
        for (int i = 0; i < kEach; ++i)
            ASSERT_EQ(seen[t][i], i);
    }
}

} // namespace
