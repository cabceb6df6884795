#pragma once

#include "engine/Signal.h"

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// The app-wide event bus: a name and text parameters, any number of handlers per name. Main thread only.
// Parameters are an ordered list because analytics sends them in the order they were added.
class EventBroadcaster {
public:
    using Parameters = std::vector<std::pair<std::string, std::string>>;
    // params is null for a broadcast without parameters; a handler may add to them for the ones after it.
    using Handler = std::function<void(const std::string& name, Parameters* params)>;

    // Who handles and with what, so a handler can be removed later by naming it again.
    struct HandlerId {
        const void* Target = nullptr;
        std::string Operation;
        bool operator==(const HandlerId&) const = default;
    };

    // An empty name is ignored (the connection is empty). The handler stays until the connection ends.
    [[nodiscard]] static Engine::Connection Subscribe(std::string_view name, Handler handler);
    // Appends a named handler to the name's chain; an empty name is ignored. The same id may be
    // subscribed more than once and is then called once per registration.
    static void Subscribe(std::string_view name, HandlerId id, Handler handler);
    // Removes the last registration of id under the name; nothing for an empty or unknown name.
    static void Unsubscribe(std::string_view name, const HandlerId& id);

    // Calls the name's handlers in registration order, synchronously. A handler removed during the
    // broadcast is not called after it; one added waits for the next broadcast. An exception from a
    // handler stops the broadcast and reaches the caller.
    static void Broadcast(std::string_view name);
    static void Broadcast(std::string_view name, Parameters params);

    static std::size_t HandlerCount(std::string_view name);

    // Sees every broadcast, after its handlers and with the parameters they left, whatever its
    // name: the run's trace listens here. Counted by no HandlerCount.
    [[nodiscard]] static Engine::Connection Observe(Handler observer);
};
