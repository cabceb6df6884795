/*
 * Tests how signals behave when listeners change them during an emit, and how a queue carries
 * actions from other threads to the thread that drains it. The signal cases add, remove, nest,
 * throw and even destroy the signal from inside a listener, and a log or counter shows who was
 * called. The queue cases rely on posted actions running only inside Drain, on the draining
 * thread.
 */
#include "engine/Signal.h"
#include "engine/MainThreadQueue.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

using namespace Engine;
using namespace std::chrono_literals;

TEST(Signal, ListenerRemovedDuringEmitIsNotCalledAndAddedOneWaits) {
    Signal<int> signal;
    std::vector<std::string> calls;
    // Declared before the first listener so that it can capture them by reference; they are
    // assigned later.
    Connection second;
    Connection added;
    Connection first = signal.Connect([&](int v) {
        calls.push_back("first " + std::to_string(v));
        second.Disconnect();
        // Connects once only; the second emit finds the connection alive and leaves it.
        if (!added.connected())
            added = signal.Connect([&](int w) { calls.push_back("added " + std::to_string(w)); });
    });
    second = signal.Connect([&](int v) { calls.push_back("second " + std::to_string(v)); });

    signal.Emit(1);
    EXPECT_EQ(calls, (std::vector<std::string>{"first 1"}));
    // Now the listener added during the first emit takes part, after the older one.
    signal.Emit(2);
    EXPECT_EQ(calls, (std::vector<std::string>{"first 1", "first 2", "added 2"}));
}

TEST(Signal, ConnectionEndsWithItsOwnerAndOutlivingTheSignalIsSafe) {
    int calls = 0;
    Connection outlives;
    {
        Signal<> signal;
        {
            // The connection dies with the inner block and takes its listener along, so the next
            // emit leaves the count at 1.
            Connection c = signal.Connect([&] { ++calls; });
            signal.Emit();
        }
        signal.Emit();
        outlives = signal.Connect([&] { ++calls; });
    }
    outlives.Disconnect(); // the signal is gone: must not touch it
    EXPECT_EQ(calls, 1);
}

TEST(Signal, RemovalsDuringNestedEmitsTakeEffectAtOnceAndLeaveNoSlotBehind) {
    Signal<int> signal;
    std::vector<std::string> calls;
    Connection a, b, c;
    a = signal.Connect([&](int depth) {
        calls.push_back("a" + std::to_string(depth));
        if (depth == 0) {
            // The nested emit calls a and b, and b removes c before its turn. Back in the outer
            // emit b still runs but c no longer does, which gives a0, a1, b1, b0.
            signal.Emit(1); // nested: b removes c there
            EXPECT_EQ(signal.size(), 2u) << "c is gone even while the outer emit runs";
        }
    });
    b = signal.Connect([&](int depth) {
        calls.push_back("b" + std::to_string(depth));
        c.Disconnect();
    });
    c = signal.Connect([&](int depth) { calls.push_back("c" + std::to_string(depth)); });
    signal.Emit(0);
    EXPECT_EQ(calls, (std::vector<std::string>{"a0", "a1", "b1", "b0"}));
    EXPECT_EQ(signal.size(), 2u);
    signal.DisconnectAll();
    EXPECT_TRUE(signal.empty());
    a.Disconnect(); // after DisconnectAll: harmless
    signal.Emit(2);
    // Still the four calls from before: the last emit reached nobody.
    EXPECT_EQ(calls.size(), 4u);
}

TEST(Signal, AListenerMayDestroyTheSignalItHearsAndOneThatThrowsLeavesItWorking) {
    auto owned = std::make_unique<Signal<>>();
    int later = 0;
    // Destroys the signal while its Emit is still on the call stack, so Emit must not touch the
    // signal once this listener returns.
    Connection first = owned->Connect([&] { owned.reset(); });
    Connection second = owned->Connect([&] { ++later; });
    owned->Emit();
    EXPECT_EQ(owned, nullptr);
    EXPECT_EQ(later, 0) << "nothing runs on a destroyed signal";

    Signal<> signal;
    bool fail = true;
    Connection thrower = signal.Connect([&] {
        if (fail)
            throw std::runtime_error("listener failed");
    });
    Connection removed = signal.Connect([] {});
    // The exception passes through Emit to the caller. The removal that follows shows that an emit
    // cut short does not block later changes.
    EXPECT_THROW(signal.Emit(), std::runtime_error);
    removed.Disconnect();
    EXPECT_EQ(signal.size(), 1u);
    fail = false;
    signal.Emit();
    EXPECT_EQ(signal.size(), 1u);
}

TEST(MainThreadQueue, PostsFromAnotherThreadWhileDrainingArriveInOrder) {
    MainThreadQueue queue;
    // Needs no lock: the producer only posts, and the actions that write here run on this thread.
    std::vector<int> seen;
    std::atomic<bool> done{false};
    std::thread producer([&] {
        for (int i = 0; i < 2000; ++i)
            queue.Post([&seen, i] { seen.push_back(i); });
        done = true;
    });
    // done is read before pending. Once it is true no further post can come, so an empty queue is
    // then final.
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
    // Drain returns how many actions it ran: 1, because "inner" was queued while it was running.
    EXPECT_EQ(queue.Drain(), 1u);
    EXPECT_EQ(seen, (std::vector<std::string>{"outer"}));
    EXPECT_EQ(queue.Drain(), 1u);
    EXPECT_EQ(seen, (std::vector<std::string>{"outer", "inner"}));
}

TEST(MainThreadQueue, WaitForPostReturnsWhenSomethingIsQueuedOrTheTimeOutPasses) {
    MainThreadQueue queue;
    const auto before = std::chrono::steady_clock::now();
    EXPECT_FALSE(queue.WaitForPost(20ms));
    EXPECT_GE(std::chrono::steady_clock::now() - before, 20ms);

    queue.Post([] {});
    EXPECT_TRUE(queue.WaitForPost(10s)) << "something already queued ends the wait at once";
    EXPECT_EQ(queue.Drain(), 1u);

    // A post from another thread wakes the wait long before its time-out.
    const auto start = std::chrono::steady_clock::now();
    std::thread network([&] {
        std::this_thread::sleep_for(20ms);
        queue.Post([] {});
    });
    // A missed wake-up would last the full 10 s and break the 5 s limit below.
    EXPECT_TRUE(queue.WaitForPost(10s));
    EXPECT_LT(std::chrono::steady_clock::now() - start, 5s);
    // The thread uses the local queue and must be over before the queue is destroyed.
    network.join();
    // Counts posts made, not posts waiting: the first has already been drained.
    EXPECT_EQ(queue.posted(), 2u);
}
