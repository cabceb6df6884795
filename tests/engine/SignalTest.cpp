#include "engine/Signal.h"
#include "engine/MainThreadQueue.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

using namespace Engine;

TEST(Signal, ListenerRemovedDuringEmitIsNotCalledAndAddedOneWaits) {
    Signal<int> signal;
    std::vector<std::string> calls;
    Connection second;
    Connection added;
    Connection first = signal.Connect([&](int v) {
        calls.push_back("first " + std::to_string(v));
        second.Disconnect();
        if (!added.connected())
            added = signal.Connect([&](int w) { calls.push_back("added " + std::to_string(w)); });
    });
    second = signal.Connect([&](int v) { calls.push_back("second " + std::to_string(v)); });

    signal.Emit(1);
    EXPECT_EQ(calls, (std::vector<std::string>{"first 1"}));
    signal.Emit(2);
    EXPECT_EQ(calls, (std::vector<std::string>{"first 1", "first 2", "added 2"}));
}

TEST(Signal, ConnectionEndsWithItsOwnerAndOutlivingTheSignalIsSafe) {
    int calls = 0;
    Connection outlives;
    {
        Signal<> signal;
        {
            Connection c = signal.Connect([&] { ++calls; });
            signal.Emit();
        }
        signal.Emit();
        outlives = signal.Connect([&] { ++calls; });
    }
    outlives.Disconnect(); // the signal is gone: must not touch it
    EXPECT_EQ(calls, 1);
}

TEST(MainThreadQueue, PostsFromAnotherThreadWhileDrainingArriveInOrder) {
    MainThreadQueue queue;
    std::vector<int> seen;
    std::atomic<bool> done{false};
    std::thread producer([&] {
        for (int i = 0; i < 2000; ++i)
            queue.Post([&seen, i] { seen.push_back(i); });
        done = true;
    });
    while (!done || queue.pending() > 0)
        queue.Drain();
    producer.join();
    queue.Drain();
    ASSERT_EQ(seen.size(), 2000u);
    for (int i = 0; i < 2000; ++i)
        ASSERT_EQ(seen[i], i);
}

TEST(MainThreadQueue, ActionQueuedByAnActionWaitsForTheNextDrain) {
    MainThreadQueue queue;
    std::vector<std::string> seen;
    queue.Post([&] {
        seen.push_back("outer");
        queue.Post([&] { seen.push_back("inner"); });
    });
    EXPECT_EQ(queue.Drain(), 1u);
    EXPECT_EQ(seen, (std::vector<std::string>{"outer"}));
    EXPECT_EQ(queue.Drain(), 1u);
    EXPECT_EQ(seen, (std::vector<std::string>{"outer", "inner"}));
}
