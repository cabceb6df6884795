#pragma once

#include "engine/Component.h"
#include "engine/Signal.h"
#include "shell/analytics/EventBroadcaster.h"

#include <array>
#include <string>
#include <vector>

namespace Nimbrel::Velmora {

// Forwards the analytics events of the bus to AnalyticsHub, each logged first. An event that breaks
// its contract (a match end without its twelve keys, an error that already has a location) is
// logged, not sent, and raised to the broadcaster as std::invalid_argument; a library that fails
// to send is logged.
class Triggers : public Engine::Component {
public:
    using Parameters = EventBroadcaster::Parameters;

    // Subscribed in this order.
    static const std::array<const char*, 54> ForwardedEvents;
    // What "game_match_end" sends, in this order.
    static const std::array<const char*, 12> MatchEndKeys;

    // The debug-log line of a forwarded event.
    static std::string AnalyticsLogLine(const std::string& name, const Parameters* params);

protected:
    void Awake() override;

private:
    static void EventsHandler(const std::string& name, Parameters* params);
    static void GameEventHandler(const std::string& name, Parameters* params);
    static void MatchEnd(const std::string& name, Parameters* params);
    static void AppErrorHandler(const std::string& name, Parameters* params);
    static void DebugAnalytics(const std::string& name, const Parameters* params);

    // Held for the component's life, which is the run's: the root scene keeps it.
    std::vector<Engine::Connection> _subscriptions;
};

} // namespace Nimbrel::Velmora
