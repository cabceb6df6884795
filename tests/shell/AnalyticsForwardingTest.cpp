/*
 * Broadcasts events on the static EventBroadcaster bus and checks what the Triggers component
 * makes of them: the trigger recorded by the library, the line written to the log and the event
 * handed to the social SDK. AnalyticsForwardingTest adds the component and then wipes what its
 * start produced, so its tests see just their own broadcasts. Triggers either forwards an event,
 * under its own or another name, or throws std::invalid_argument out of Broadcast when the
 * parameters break a rule. TriggersStartTest and PluginInitializerTest start from the bare
 * BridgeFixture instead, because there the start itself is under test.
 */
#include "shell/analytics/PluginInitializer.h"
#include "shell/analytics/Triggers.h"
#include "tests/shell/BridgeFixture.h"

#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

using Nimbrel::Velmora::Triggers;
using Parameters = EventBroadcaster::Parameters;
using Talvex::Analytics::AnalyticsHub;

namespace {

// Names in the order of Triggers::ForwardedEvents, which the first test compares element by
// element. A new forwarded event needs an entry at the same position here and a new value for the
// 54 asserted there.
const char* const kAnalyticsNames[] = {
    "app_initialize",
    "app_close",
    "app_external_link",
    "app_setting_change",
    "intro_skip",
    "view_logo_train",
    "view_splash_screen",
    "view_loading_screen",
    "view_config_screen",
    "view_hub_screen",
    "view_hangar_screen",
    "view_fleet_screen",
    "view_match_screen",
    "view_results_screen",
    "view_ranking_screen",
    "view_onboard_basics",
    "view_onboard_special",
    "view_onboard_select_team",
    "view_unlock_screen",
    "view_push_permission",
    "click_select_play_mode",
    "click_hangar",
    "click_matchmaking_bot",
    "click_matchmaking_cancel",
    "click_stage",
    "click_push_permission_accept",
    "click_push_permission_decline",
    "on_connect",
    "join_room",
    "find_match",
    "match_info",
    "matchmaking_bot_takeover",
    "game_match_start",
    "game_match_end",
    "game_match_turn",
    "game_save_decks",
    "onboard_stage_start",
    "onboard_quest_start",
    "onboard_quest_rebel",
    "onboard_quest_complete",
    "onboard_stage_complete",
    "onboard_all_clear",
    "onboard_skip",
    "purchase_request",
    "purchase_success",
    "purchase_fail",
    "collection_complete",
    "game_resource_update",
    "playfab_request_failed",
    "game_tutorial_step",
    "app_menu_open",
    "app_menu_close",
    "app_popup_view",
    "app_popup_close",
};

class AnalyticsForwardingTest : public BridgeFixture {
protected:
    // Adding the component already sends app_initialize and logs it, so both recordings are
    // cleared afterwards. Without that, OnlyTrigger would count two triggers and the exact
    // comparisons of log texts would fail.
    AnalyticsForwardingTest() {
        Make("Analytics").AddComponent<Triggers>();
        library->ClearTriggers();
        log.Clear();
    }

    // The one trigger the last broadcast produced.
    Platform::VelmoraTriggerRecord OnlyTrigger() {
        // A copy, since the library's list is cleared before the function returns. Clearing lets a
        // test broadcast again and call this once more, so each call covers what was sent since
        // the previous one.
        auto all = library->triggers();
        EXPECT_EQ(all.size(), 1u);
        library->ClearTriggers();
        // The size check above does not stop the function, so an empty list yields a default
        // record here instead of reaching front().
        return all.empty() ? Platform::VelmoraTriggerRecord{} : all.front();
    }
};

TEST_F(AnalyticsForwardingTest, EveryNameOfTheTableReachesTheLibraryUnderItsForwardedName) {
    struct Row {
        std::string sentAs;
        std::string payload;
    };
    // The two parameters become one single-entry object each, in the order they were given, inside
    // a list under the analyticsbroker key.
    const std::string plain = "[{ analyticsbroker : [{ \"step\":\"2\" },{ \"context\":\"hub\" }] } ]";
    // Three outcomes: four bus names share game_event, playfab_request_failed becomes app_error
    // and gains a location entry at the end, and the others keep their name. For example join_room
    // with step and context is sent as game_event with the plain payload.
    auto expected = [&](const std::string& name) -> Row {
        if (name == "on_connect" || name == "join_room" || name == "find_match" || name == "match_info")
            return {"game_event", plain};
        if (name == "playfab_request_failed")
            return {"app_error", "[{ analyticsbroker : [{ \"step\":\"2\" },{ \"context\":\"hub\" },{ "
                                 "\"location\":\"null\" }] } ]"};
        return {name, plain};
    };

    // Guards the loop: a name dropped from the table would otherwise just go untested.
    ASSERT_EQ(std::size(kAnalyticsNames), 54u);
    for (const char* name : kAnalyticsNames) {
        SCOPED_TRACE(name);
        // A second handler on a name would send its trigger twice.
        EXPECT_EQ(EventBroadcaster::HandlerCount(name), 1u);
        // The exception leaves Broadcast before a trigger is recorded, so this name must skip the
        // OnlyTrigger call below, which expects exactly one.
        if (std::string(name) == "game_match_end") { // neither key is one of the twelve it needs
            EXPECT_THROW(EventBroadcaster::Broadcast(name, {{"step", "2"}, {"context", "hub"}}),
                         std::invalid_argument);
            EXPECT_TRUE(library->triggers().empty());
            continue;
        }
        EventBroadcaster::Broadcast(name, {{"step", "2"}, {"context", "hub"}});
        auto trigger = OnlyTrigger();
        Row row = expected(name);
        EXPECT_EQ(trigger.Name, row.sentAs);
        // Stops the test here if there is no payload, because the next line dereferences it.
        ASSERT_TRUE(trigger.Payload.has_value());
        EXPECT_EQ(*trigger.Payload, row.payload);
        // Equal text is not enough: the library must also have turned the payload into Data. If it
        // has not, its own error is printed with the failure.
        EXPECT_TRUE(trigger.Data.has_value()) << trigger.PayloadError.value_or("");
    }
    // Compares order as well as content, so swapping two entries in one of the lists fails even
    // though the loop above passes.
    EXPECT_EQ(std::vector<std::string>(Triggers::ForwardedEvents.begin(), Triggers::ForwardedEvents.end()),
              std::vector<std::string>(std::begin(kAnalyticsNames), std::end(kAnalyticsNames)));
}

TEST_F(AnalyticsForwardingTest, BusEventsOutsideTheTableAreNotForwarded) {
    // The last two, app_error and game_event, are names that forwarding produces. Broadcast
    // directly on the bus they lead to no trigger, so a renamed event must start from its bus
    // name.
    for (const char* name :
         {"click_matchmaking_start", "login_succeeded", "onboard_training_clear", "server_matchmaking_start",
          "server_disconnect", "server_error", "app_error", "game_event"}) {
        SCOPED_TRACE(name);
        EventBroadcaster::Broadcast(name, {{"k", "v"}});
        EXPECT_TRUE(library->triggers().empty());
    }
}

// A missing parameter map differs from an empty one: here there is no payload at all and the log
// line ends after the name, while an empty map is logged with an empty Params block.
TEST_F(AnalyticsForwardingTest, ABroadcastWithoutParametersIsATriggerWithoutData) {
    EventBroadcaster::Broadcast("app_close");
    auto trigger = OnlyTrigger();
    EXPECT_EQ(trigger.Name, "app_close");
    EXPECT_FALSE(trigger.Payload.has_value());
    EXPECT_EQ(log.texts(), (std::vector<std::string>{"[Analytics Event] (Name): app_close"}));

    // Renaming does not depend on parameters: join_room still goes out as game_event.
    EventBroadcaster::Broadcast("join_room");
    trigger = OnlyTrigger();
    EXPECT_EQ(trigger.Name, "game_event");
    EXPECT_FALSE(trigger.Payload.has_value());
}

// The log shows the forwarded name, so find_match appears as game_event. Parameters keep the
// broadcaster's order: b stays before a rather than being sorted.
TEST_F(AnalyticsForwardingTest, EachForwardedEventIsLoggedWithItsParametersInOrder) {
    EventBroadcaster::Broadcast("view_hub_screen", {{"b", "2"}, {"a", "1"}});
    EventBroadcaster::Broadcast("find_match", {{"room", "r1"}});
    // The braces pass an empty map, not a missing one, which is why the expected line has a Params
    // block with nothing in it.
    EventBroadcaster::Broadcast("app_menu_open", {});
    EXPECT_EQ(log.texts(), (std::vector<std::string>{
                               "[Analytics Event] (Name): view_hub_screen (Params): {\nb: 2\na: 1\n }",
                               "[Analytics Event] (Name): game_event (Params): {\nroom: r1\n }",
                               "[Analytics Event] (Name): app_menu_open (Params): {\n }",
                           }));
}

// Fourteen keys go in and twelve come out, rearranged: loser_ids is first in the broadcast and
// last in the trigger. The log line, in contrast, is built from the full map in the broadcaster's
// order.
TEST_F(AnalyticsForwardingTest, MatchEndIsLoggedWithAllKeysAndSendsTheTwelveInTheirOrder) {
    // The broadcaster's own order, with its context and location, which are not sent.
    Parameters params = {
        {"loser_ids", "p2"},     {"context", "battle"},    {"match_id", "m-9"},    {"winner_id", "p1"},
        {"initiating_id", "p1"}, {"challenger_ids", "p2"}, {"single_player", "0"}, {"type", "pvp"},
        {"player_count", "2"},   {"game_team_id", "t"},    {"bot_count", "0"},     {"turn_number", "14"},
        {"round_number", "7"},   {"location", "arena"},
    };
    EventBroadcaster::Broadcast("game_match_end", params);

    auto trigger = OnlyTrigger();
    EXPECT_EQ(trigger.Name, "game_match_end");
    Platform::VelmoraTriggerEntries sent = {
        {"initiating_id", "p1"}, {"challenger_ids", "p2"}, {"single_player", "0"}, {"type", "pvp"},
        {"player_count", "2"},   {"game_team_id", "t"},    {"bot_count", "0"},     {"match_id", "m-9"},
        {"winner_id", "p1"},     {"turn_number", "14"},    {"round_number", "7"},  {"loser_ids", "p2"},
    };
    ASSERT_TRUE(trigger.Data.has_value());
    EXPECT_EQ(*trigger.Data, (Platform::VelmoraTriggerData{{"analyticsbroker", sent}}));

    // Must hold before element 0 is read below, and it also shows that a complete match end logs
    // one line and no error.
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_EQ(log.lines()[0].Text, Triggers::AnalyticsLogLine("game_match_end", &params));
    EXPECT_NE(log.lines()[0].Text.find("context: battle\n"), std::string::npos);
    EXPECT_NE(log.lines()[0].Text.find("location: arena\n"), std::string::npos);
}

// The error message lists the absent keys in the order of the twelve, whatever order the given
// ones had. In the first case winner_id and match_id are present, so the other ten are named, with
// turn_number following bot_count directly.
TEST_F(AnalyticsForwardingTest, MatchEndWithMissingKeysIsAnErrorAndIsNotSent) {
    struct Case {
        const char* name;
        std::optional<Parameters> params;
        const char* missing;
    };
    const Case cases[] = {
        {"two of twelve", Parameters{{"winner_id", "p1"}, {"match_id", "m"}},
         "initiating_id, challenger_ids, single_player, type, player_count, game_team_id, bot_count, "
         "turn_number, round_number, loser_ids"},
        {"all but one",
         Parameters{{"initiating_id", "p1"},
                    {"challenger_ids", "p2"},
                    {"single_player", "0"},
                    {"type", "pvp"},
                    {"player_count", "2"},
                    {"game_team_id", "t"},
                    {"bot_count", "0"},
                    {"match_id", "m"},
                    {"winner_id", "p1"},
                    {"turn_number", "3"},
                    {"round_number", "2"}},
         "loser_ids"},
        {"no parameters", std::nullopt,
         "initiating_id, challenger_ids, single_player, type, player_count, game_team_id, bot_count, "
         "match_id, winner_id, turn_number, round_number, loser_ids"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case must produce its own message; a line left from the previous case could
        // otherwise satisfy the check.
        log.Clear();
        bool laterHandlerCalled = false;
        // Subscribed after the component's own handler, so it would run after it. The flag staying
        // false shows that the exception ends the broadcast for the remaining handlers too.
        Engine::Connection later = EventBroadcaster::Subscribe(
            "game_match_end", [&](const std::string&, Parameters*) { laterHandlerCalled = true; });
        // nullopt has to use the overload without a map, since passing an empty map would be a
        // different case.
        if (c.params)
            EXPECT_THROW(EventBroadcaster::Broadcast("game_match_end", *c.params), std::invalid_argument);
        else
            EXPECT_THROW(EventBroadcaster::Broadcast("game_match_end"), std::invalid_argument);
        EXPECT_TRUE(library->triggers().empty());
        EXPECT_FALSE(laterHandlerCalled) << "the error stops the broadcast";
        EXPECT_TRUE(log.Contains(std::string("[Analytics Event] game_match_end is missing: ") + c.missing));
    }
}

// Handlers receive a pointer to one shared parameter map. Triggers appends location to that map,
// so a handler subscribed later sees three entries where the broadcaster passed two.
TEST_F(AnalyticsForwardingTest, AppErrorAddsTheLocationToTheBroadcastersMapForLaterHandlers) {
    Parameters seenLater;
    // Copies the map, as the pointer refers to the broadcast's own parameters and the comparison
    // happens after the broadcast has ended. Dereferencing is fine here because this test always
    // broadcasts with parameters.
    Engine::Connection later = EventBroadcaster::Subscribe(
        "playfab_request_failed", [&](const std::string&, Parameters* params) { seenLater = *params; });

    EventBroadcaster::Broadcast("playfab_request_failed",
                                {{"error_type", "InsufficientGold"}, {"error_message", "m"}});

    // The added location comes last, and its value is the four-letter text null, not an absent
    // value.
    Parameters expected = {{"error_type", "InsufficientGold"}, {"error_message", "m"}, {"location", "null"}};
    EXPECT_EQ(seenLater, expected);
    auto trigger = OnlyTrigger();
    EXPECT_EQ(trigger.Name, "app_error");
    EXPECT_EQ(*trigger.Data, (Platform::VelmoraTriggerData{{"analyticsbroker", expected}}));
    EXPECT_EQ(log.texts().front(), Triggers::AnalyticsLogLine("app_error", &expected));
}

// The location is appended, never overwritten: a broadcaster that supplies its own, here shop,
// gets an exception, and the error line replaces the usual event line.
TEST_F(AnalyticsForwardingTest, AppErrorThatAlreadyHasALocationIsAnErrorAndIsNotSent) {
    EXPECT_THROW(EventBroadcaster::Broadcast("playfab_request_failed", {{"location", "shop"}}),
                 std::invalid_argument);
    EXPECT_TRUE(library->triggers().empty());
    EXPECT_TRUE(log.Contains("[Analytics Event] playfab_request_failed already has a location"));
    EXPECT_FALSE(log.Contains("[Analytics Event] (Name): app_error"));

    // With no map at all there is nothing to collide with, so the event is sent with location as
    // its single entry. This differs from app_close, which without parameters has no payload.
    EXPECT_NO_THROW(EventBroadcaster::Broadcast("playfab_request_failed"));
    auto trigger = OnlyTrigger();
    EXPECT_EQ(*trigger.Data, (Platform::VelmoraTriggerData{{"analyticsbroker", {{"location", "null"}}}}));
}

TEST_F(AnalyticsForwardingTest, OutsideTextCannotChangeTheStructureOfThePayload) {
    // Holds the characters that have a meaning in the payload: quotes, closing brackets followed
    // by a second ravelo block, a backslash and a line break.
    const std::string hostile = "bad \"quote\" }] } ,{ ravelo : [{ \"x\":\"y\" }] } \\ end\nline";
    EventBroadcaster::Broadcast("playfab_request_failed",
                                {{"error_type", "Net\"work"}, {"error_message", hostile}});

    auto trigger = OnlyTrigger();
    ASSERT_TRUE(trigger.Data.has_value()) << trigger.PayloadError.value_or("");
    // The text must come back from the parsed payload unchanged and as one value. If a quote ended
    // the value early, a ravelo entry could appear beside analyticsbroker or the parse could fail.
    EXPECT_EQ(*trigger.Data,
              (Platform::VelmoraTriggerData{
                  {"analyticsbroker",
                   {{"error_type", "Net\"work"}, {"error_message", hostile}, {"location", "null"}}}}));
    // Looks at the raw text as well: the quote inside Net"work is written with a backslash before
    // it.
    EXPECT_NE(trigger.Payload->find("{ \"error_type\":\"Net\\\"work\" }"), std::string::npos);
}

// Steps through the conditions: r1 is sent with the SDK neither switched on nor initialised, r2
// with it initialised but switched off, and r3 with both. Just the events after the switch arrive,
// and the earlier ones are not sent on later.
TEST_F(AnalyticsForwardingTest, TheSocialSdkGetsEventsOnlyWhenSwitchedOnAndInitialised) {
    EventBroadcaster::Broadcast("find_match", {{"room", "r1"}});
    social->MarkInitialized();
    EventBroadcaster::Broadcast("find_match", {{"room", "r2"}});
    EXPECT_TRUE(social->appEvents().empty());

    // A static flag shared by all tests in the process; BridgeFixture sets it back to false before
    // and after each one.
    AnalyticsHub::useSocialSDK = true;
    EventBroadcaster::Broadcast("find_match", {{"room", "r3"}});
    EventBroadcaster::Broadcast("app_close");

    using Event = Platform::SocialAppEvent;
    EXPECT_EQ(social->appEvents(),
              (std::vector<Event>{
                  Event{"game_event", std::nullopt, Platform::SocialParameters{{"room", "r3"}}},
                  Event{"app_close", std::nullopt, std::nullopt},
              }));
    // The library gets all four events, so the switch affects the social SDK alone.
    EXPECT_EQ(library->triggerNames(),
              (std::vector<std::string>{"game_event", "game_event", "game_event", "app_close"}));
}

// The remaining combination, switched on but not initialised. The event is dropped for the social
// SDK without holding back the library's trigger.
TEST_F(AnalyticsForwardingTest, TheSocialSdkNotYetInitialisedGetsNothing) {
    AnalyticsHub::useSocialSDK = true;
    EventBroadcaster::Broadcast("app_close");
    EXPECT_TRUE(social->appEvents().empty());
    EXPECT_EQ(library->triggerNames(), (std::vector<std::string>{"app_close"}));
}

class TriggersStartTest : public BridgeFixture {};

TEST_F(TriggersStartTest, CountsTheLaunchAndAnnouncesTheAppStart) {
    // A stored count other than zero shows that the start adds to the saved value: 4 becomes 5,
    // where a plain reset would give 1.
    ASSERT_TRUE(rt().settings().SetInt("player_return_count", 4));
    auto& object = Make("Analytics");
    // No frame is run before the checks below, so counting and announcing must both happen while
    // the component is being added.
    object.AddComponent<Triggers>();

    EXPECT_EQ(rt().settings().GetInt("player_return_count"), 5);
    auto triggers = library->triggers();
    // Stops the test before element 0 is read if nothing was sent.
    ASSERT_EQ(triggers.size(), 1u);
    EXPECT_EQ(triggers[0].Name, "app_initialize");
    EXPECT_EQ(triggers[0].Payload,
              "[{ analyticsbroker : [{ \"open_method\":\"default\" },{ \"backgrounded\":\"FALSE\" },{ "
              "\"step\":\"1\" },"
              "{ \"context\":\"foreground\" },{ \"location\":\"main\" },{ \"type\":\"velmora_start\" },"
              "{ \"subtype\":\"null\" }] } ]");
    // The first analytics event brought the bridge up with its helper.
    ASSERT_NE(rt().Find("Velmora Helper"), nullptr);

    // The bus is static and outlives the object, so a destroyed component must leave no handler
    // behind. The frame is run first so that the destruction has taken effect when the handlers
    // are counted.
    rt().Destroy(&object);
    rt().Tick();
    EXPECT_EQ(EventBroadcaster::HandlerCount("app_close"), 0u);
}

class PluginInitializerTest : public BridgeFixture {};

TEST_F(PluginInitializerTest, SetsLinearEasingAndActivatesTheSdkOnceInitialised) {
    // Starts from a different ease, so that finding Linear afterwards proves the component set it.
    rt().tweens().SetDefaultEase(Engine::Ease::OutBounce);
    Make("Plugins").AddComponent<PluginInitializer>();
    rt().Tick(); // Start
    EXPECT_EQ(rt().tweens().DefaultEase(), Engine::Ease::Linear);
    EXPECT_EQ(social->initCalls(), 1);
    // Initialisation completes a frame after it was requested, and activation has to wait for that
    // completion.
    rt().Tick(); // the SDK's completion
    EXPECT_TRUE(social->IsInitialized());
    EXPECT_EQ(social->activations(), 1);
}

TEST_F(PluginInitializerTest, AnInitialisedSdkIsActivatedWithoutInitialisingAgain) {
    social->MarkInitialized();
    Make("Plugins").AddComponent<PluginInitializer>();
    // Two frames cover the start and a possible completion, the same span the previous test needs,
    // so an unwanted initialisation would show up in initCalls.
    rt().RunFrames(2);
    EXPECT_EQ(social->initCalls(), 0);
    EXPECT_EQ(social->activations(), 1);
}

TEST_F(PluginInitializerTest, AFailedInitialisationIsLoggedAndNothingIsActivated) {
    social->SetInitSucceeds(false);
    Make("Plugins").AddComponent<PluginInitializer>();
    // The first frame makes the request and the second delivers its failure, which must lead to a
    // log line and no activation.
    rt().RunFrames(2);
    EXPECT_EQ(social->activations(), 0);
    EXPECT_TRUE(log.Contains("Failed to Initialize the social-network SDK"));
}

} // namespace
