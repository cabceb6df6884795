/*
 * Subscribes one handler per listed event name and passes what arrives to AnalyticsHub under the
 * same or a substituted name. Awake picks the handler by name, and the handlers share the log
 * line, the parameter lookup and the guard around sending. Contract checks run outside that guard,
 * so their exception reaches the broadcaster, while a failure inside it ends as an error line.
 * Awake announces the start of the app after subscribing, so that event has its handler in place.
 */
#include "shell/analytics/Triggers.h"

#include "engine/Log.h"
#include "shell/analytics/AnalyticsHub.h"
#include "shell/common/SettingsStoreUtil.h"

#include <algorithm>
#include <exception>
#include <stdexcept>
#include <string_view>

namespace Nimbrel::Velmora {

using Talvex::Analytics::AnalyticsHub;

// The array size must match the number of names: a larger size would leave null entries, which
// Awake would turn into string views.
const std::array<const char*, 54> Triggers::ForwardedEvents = {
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

const std::array<const char*, 12> Triggers::MatchEndKeys = {
    "initiating_id", "challenger_ids", "single_player", "type",        "player_count", "game_team_id",
    "bot_count",     "match_id",       "winner_id",     "turn_number", "round_number", "loser_ids",
};

namespace {
// Returns the first entry with the key, so a duplicate further on is ignored. The pointer leads
// into the list and is valid until the list changes.
const std::string* Find(const EventBroadcaster::Parameters& params, std::string_view key) {
    auto it = std::find_if(params.begin(), params.end(), [&](const auto& p) { return p.first == key; });
    return it == params.end() ? nullptr : &it->second;
}

// Logged and raised to the broadcaster, which sent an event that breaks its contract.
[[noreturn]] void ContractError(const std::string& message) {
    Engine::Log::Error(message);
    throw std::invalid_argument(message);
}

// A failing library must not break whoever announced the event.
template <class F> void Guarded(const std::string& name, F&& forward) {
    // Whatever the callable throws stops here. A contract error raised inside it would be
    // swallowed too, which is why the handlers check before calling this.
    try {
        forward();
    } catch (const std::exception& e) {
        Engine::Log::Error("[Analytics Event] " + name + " could not be sent: " + e.what());
    } catch (...) {
        Engine::Log::Error("[Analytics Event] " + name + " could not be sent");
    }
}
} // namespace

void Triggers::Awake() {
    for (const char* name : ForwardedEvents) {
        std::string_view n = name;
        EventBroadcaster::Handler handler = EventsHandler;
        // These four names share one handler, which renames them; names not matched by this chain
        // keep the plain handler set above.
        if (n == "on_connect" || n == "join_room" || n == "find_match" || n == "match_info")
            handler = GameEventHandler;
        else if (n == "game_match_end")
            handler = MatchEnd;
        else if (n == "playfab_request_failed")
            handler = AppErrorHandler;
        // The connection is stored because the subscription is held through it.
        _subscriptions.push_back(EventBroadcaster::Subscribe(n, std::move(handler)));
    }

    SettingsStoreUtil::Increment("player_return_count");

    // Must follow the loop: broadcast earlier, this event would find no subscription of this
    // component.
    EventBroadcaster::Broadcast("app_initialize", {
                                                      {"open_method", "default"},
                                                      {"backgrounded", "FALSE"},
                                                      {"step", "1"},
                                                      {"context", "foreground"},
                                                      {"location", "main"},
                                                      {"type", "velmora_start"},
                                                      {"subtype", "null"},
                                                  });
}

std::string Triggers::AnalyticsLogLine(const std::string& name, const Parameters* params) {
    std::string line = "[Analytics Event] (Name): " + name;
    // A null list gives the name alone, while an empty list still prints its braces. For
    // "join_room" with room = 7 the line reads "[Analytics Event] (Name): join_room (Params): {",
    // then "room: 7", then " }".
    if (params) {
        line += " (Params): {\n";
        for (const auto& [key, value] : *params)
            line += key + ": " + value + "\n";
        line += " }";
    }
    return line;
}

void Triggers::DebugAnalytics(const std::string& name, const Parameters* params) {
    Engine::Log::Info(AnalyticsLogLine(name, params));
}

void Triggers::EventsHandler(const std::string& name, Parameters* params) {
    // Logging sits inside the guard as well, so an exception from it is handled like one from
    // sending.
    Guarded(name, [&] {
        DebugAnalytics(name, params);
        AnalyticsHub::SendEvent(name, params);
    });
}

void Triggers::GameEventHandler(const std::string& name, Parameters* params) {
    // A "join_room" is logged and sent as "game_event" with its parameters unchanged; its own name
    // appears just in the error line when sending fails.
    Guarded(name, [&] {
        DebugAnalytics("game_event", params);
        AnalyticsHub::SendEvent("game_event", params);
    });
}

void Triggers::MatchEnd(const std::string& name, Parameters* params) {
    // Logged before the check, so the log shows what arrived even when the event is then rejected.
    DebugAnalytics(name, params);
    Parameters sent;
    std::string missing;
    // Builds a new list in key order, which drops extra parameters and leaves the broadcaster's
    // list untouched. All gaps are gathered before failing: without winner_id and loser_ids, the
    // message ends in "winner_id, loser_ids". A null list counts as lacking all the keys.
    for (const char* key : MatchEndKeys) {
        const std::string* value = params ? Find(*params, key) : nullptr;
        if (!value) {
            missing += missing.empty() ? key : std::string(", ") + key;
            continue;
        }
        sent.emplace_back(key, *value);
    }
    // The broadcaster broke the event's contract: its own error, not something to send half of.
    if (!missing.empty())
        ContractError("[Analytics Event] " + name + " is missing: " + missing);
    // Reached with a complete list of twelve entries.
    Guarded(name, [&] { AnalyticsHub::SendEvent(name, &sent); });
}

void Triggers::AppErrorHandler(const std::string& name, Parameters* params) {
    // Stands in for a null list, so the event still goes out with its location.
    Parameters none;
    Parameters* sent = params ? params : &none;
    // Checked before the append below, which would otherwise put a second entry under the same
    // key.
    if (Find(*sent, "location"))
        ContractError("[Analytics Event] " + name + " already has a location");
    // Appended before logging, so the log line matches what is sent. A list passed in by the
    // broadcaster is extended in place.
    sent->emplace_back("location", "null");
    Guarded(name, [&] {
        DebugAnalytics("app_error", sent);
        AnalyticsHub::SendEvent("app_error", sent);
    });
}

} // namespace Nimbrel::Velmora
