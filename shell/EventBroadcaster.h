#pragma once

#include "engine/Signal.h"

#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// The app-wide event bus: a name and text parameters, any number of handlers per name.
// Parameters are an ordered list because analytics sends them in the order they were added.
class EventBroadcaster {
public:
    using Parameters = std::vector<std::pair<std::string, std::string>>;
    // params is null for a broadcast without parameters; a handler may add to them for the ones after it.
    using Handler = std::function<void(const std::string& name, Parameters* params)>;

    // An empty name is ignored (the connection is empty). The handler stays until the connection ends.
    [[nodiscard]] static Engine::Connection Subscribe(std::string_view name, Handler handler);
    // Calls the name's handlers in registration order, synchronously.
    static void Broadcast(std::string_view name);
    static void Broadcast(std::string_view name, Parameters params);

    static std::size_t HandlerCount(std::string_view name);
};
