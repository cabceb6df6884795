/*
 * Subscribes handlers to named events, broadcasts those names, and records which handlers ran and
 * what they received. Handlers are removed either through the Connection that Subscribe returns
 * or, for registrations made with a HandlerId, through Unsubscribe. The calls are static, with no
 * broadcaster object to reset between tests, so each test subscribes under an event name of its
 * own.
 */
#include "shell/analytics/EventBroadcaster.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

TEST(EventBroadcaster, SameHandlerTwiceIsCalledTwiceAndEachConnectionRemovesOne) {
    std::vector<std::string> calls;
    auto handler = [&](const std::string& name, EventBroadcaster::Parameters*) { calls.push_back(name); };
    Engine::Connection first = EventBroadcaster::Subscribe("twice_event", handler);
    Engine::Connection second = EventBroadcaster::Subscribe("twice_event", handler);

    EventBroadcaster::Broadcast("twice_event");
    EXPECT_EQ(calls.size(), 2u);

    // Disconnecting one of two identical registrations leaves the other: the total goes from 2 to
    // 3, not to 4, and then stays at 3 once both are gone.
    first.Disconnect();
    EventBroadcaster::Broadcast("twice_event");
    EXPECT_EQ(calls.size(), 3u);

    second.Disconnect();
    EventBroadcaster::Broadcast("twice_event");
    EXPECT_EQ(calls.size(), 3u);
    EXPECT_EQ(EventBroadcaster::HandlerCount("twice_event"), 0u);
}

TEST(EventBroadcaster, ParametersKeepTheirOrderAndALaterHandlerSeesWhatAnEarlierAdded) {
    std::vector<EventBroadcaster::Parameters> seen;
    bool sawNone = false;
    // The writer must subscribe before the reader, because handlers run in subscription order and
    // the reader is expected to see the entry added here.
    Engine::Connection writer =
        EventBroadcaster::Subscribe("order_event", [&](const std::string&, auto* params) {
            if (params == nullptr) {
                sawNone = true;
                return;
            }
            params->push_back({"location", "null"});
        });
    Engine::Connection reader =
        EventBroadcaster::Subscribe("order_event", [&](const std::string&, auto* params) {
            if (params != nullptr)
                seen.push_back(*params);
        });

    // The keys are deliberately not in alphabetical order, so a container that sorted them would
    // fail the comparison below. The second call passes no parameters, and handlers then get a
    // null pointer.
    EventBroadcaster::Broadcast("order_event", {{"z", "1"}, {"a", "2"}});
    EventBroadcaster::Broadcast("order_event");

    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0], (EventBroadcaster::Parameters{{"z", "1"}, {"a", "2"}, {"location", "null"}}));
    EXPECT_TRUE(sawNone);
}

TEST(EventBroadcaster, EmptyNameIsIgnoredAndUnknownNameDoesNothing) {
    int calls = 0;
    Engine::Connection c = EventBroadcaster::Subscribe("", [&](const std::string&, auto*) { ++calls; });
    EXPECT_FALSE(c.connected());
    EventBroadcaster::Broadcast("");
    EventBroadcaster::Broadcast("nobody_listens");
    EXPECT_EQ(calls, 0);
}

TEST(EventBroadcaster, NamedHandlerTwiceIsCalledTwiceAndUnsubscribeRemovesTheLastRegistration) {
    std::vector<std::string> calls;
    int owner = 0;
    // A HandlerId pairs a target's address with an operation name, and both parts must match when
    // unsubscribing.
    EventBroadcaster::HandlerId first{&owner, "OnFirst"};
    EventBroadcaster::Subscribe("named_event", first,
                                [&](const std::string&, auto*) { calls.push_back("a"); });
    EventBroadcaster::Subscribe("named_event", {&owner, "OnOther"},
                                [&](const std::string&, auto*) { calls.push_back("other"); });
    EventBroadcaster::Subscribe("named_event", first,
                                [&](const std::string&, auto*) { calls.push_back("b"); });

    EventBroadcaster::Broadcast("named_event");
    EXPECT_EQ(calls, (std::vector<std::string>{"a", "other", "b"}));

    calls.clear();
    // Three registrations exist in the order a, other, b. The id matches a and b, and the later
    // one goes, leaving a and other.
    EventBroadcaster::Unsubscribe("named_event", first);
    EventBroadcaster::Broadcast("named_event");
    EXPECT_EQ(calls, (std::vector<std::string>{"a", "other"}));

    // Another target with the same operation is another handler.
    int stranger = 0;
    EventBroadcaster::Unsubscribe("named_event", {&stranger, "OnFirst"});
    EventBroadcaster::Unsubscribe("", first);
    EventBroadcaster::Unsubscribe("never_subscribed", first);
    EXPECT_EQ(EventBroadcaster::HandlerCount("named_event"), 2u);

    EventBroadcaster::Unsubscribe("named_event", first);
    EventBroadcaster::Unsubscribe("named_event", {&owner, "OnOther"});
    calls.clear();
    EventBroadcaster::Broadcast("named_event");
    EXPECT_TRUE(calls.empty());
    EXPECT_EQ(EventBroadcaster::HandlerCount("named_event"), 0u);
}

TEST(EventBroadcaster, AHandlerRemovedDuringABroadcastIsNotCalledAfterIt) {
    std::vector<std::string> calls;
    // Declared ahead of the first handler, which captures it by reference and disconnects it while
    // the broadcast is still going through the handlers.
    Engine::Connection second;
    Engine::Connection first = EventBroadcaster::Subscribe("removal_event", [&](const std::string&, auto*) {
        calls.push_back("first");
        second.Disconnect();
    });
    second = EventBroadcaster::Subscribe("removal_event",
                                         [&](const std::string&, auto*) { calls.push_back("second"); });

    EventBroadcaster::Broadcast("removal_event");
    EXPECT_EQ(calls, (std::vector<std::string>{"first"}));
}

TEST(EventBroadcaster, AnExceptionFromAHandlerStopsTheBroadcastAndReachesTheCaller) {
    int later = 0;
    Engine::Connection thrower = EventBroadcaster::Subscribe(
        "throwing_event", [](const std::string&, auto*) { throw std::runtime_error("handler failed"); });
    Engine::Connection after =
        EventBroadcaster::Subscribe("throwing_event", [&](const std::string&, auto*) { ++later; });

    // The exception passes through Broadcast itself, so handlers registered after the throwing one
    // are not reached.
    EXPECT_THROW(EventBroadcaster::Broadcast("throwing_event"), std::runtime_error);
    EXPECT_EQ(later, 0);
}
