#include "shell/EventBroadcaster.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

TEST(EventBroadcaster, SameHandlerTwiceIsCalledTwiceAndEachConnectionRemovesOne) {
    std::vector<std::string> calls;
    auto handler = [&](const std::string& name, EventBroadcaster::Parameters*) { calls.push_back(name); };
    Engine::Connection first = EventBroadcaster::Subscribe("twice_event", handler);
    Engine::Connection second = EventBroadcaster::Subscribe("twice_event", handler);

    EventBroadcaster::Broadcast("twice_event");
    EXPECT_EQ(calls.size(), 2u);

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
