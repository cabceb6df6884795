/*
 * Holds shared registrations in one chain per event name, plus a separate chain for observers that
 * hear every name. Emit walks a copy of the name's chain and then a copy of the observers',
 * passing the same parameters pointer along. Removal, by connection or by HandlerId, both erases a
 * registration and marks it dead, which is how a broadcast already under way learns to skip it.
 */
#include "shell/analytics/EventBroadcaster.h"

#include <map>
#include <memory>
#include <optional>

namespace {
struct Registration {
    std::optional<EventBroadcaster::HandlerId> id; // none for a connection-owned handler
    EventBroadcaster::Handler handler;
    // Cleared on removal, because a broadcast's copied chain still holds the registration.
    bool live = true;
};
using Chain = std::vector<std::shared_ptr<Registration>>;
using Events = std::map<std::string, Chain, std::less<>>;

// Never destroyed: connections held by other statics may end after this file's statics would.
Events& AllEvents() {
    static auto* events = new Events();
    return *events;
}

// Creates a missing chain. The reference stays valid as other names are added, since map insertion
// does not move entries.
Chain& ChainOf(std::string_view name) {
    auto& events = AllEvents();
    auto it = events.find(name);
    if (it == events.end())
        it = events.emplace(std::string(name), Chain{}).first;
    return it->second;
}

void Remove(Chain& chain, Chain::iterator it) {
    (*it)->live = false;
    chain.erase(it);
}

Chain& Observers() {
    static auto* observers = new Chain();
    return *observers;
}

void Emit(std::string_view name, EventBroadcaster::Parameters* params) {
    auto& events = AllEvents();
    auto it = events.find(name);
    if (it != events.end() && !it->second.empty()) {
        const std::string& key = it->first; // entries are never erased, so the key outlives the loop
        // The copy lets handlers subscribe and unsubscribe freely during the loop, and keeps a
        // handler that removes itself alive until it returns.
        auto snapshot = it->second;
        for (auto& registration : snapshot)
            if (registration->live)
                registration->handler(key, params);
    }
    // Looked up after the handlers have run, so an observer added by one of them already sees this
    // broadcast.
    if (Observers().empty())
        return;
    // The name may have no map entry to borrow a key from, so observers get their own string.
    const std::string key(name);
    auto observers = Observers();
    for (auto& registration : observers)
        if (registration->live)
            registration->handler(key, params);
}
} // namespace

Engine::Connection EventBroadcaster::Subscribe(std::string_view name, Handler handler) {
    if (name.empty())
        return {};
    auto registration = std::make_shared<Registration>(Registration{std::nullopt, std::move(handler)});
    ChainOf(name).push_back(registration);
    // The connection holds no ownership: once the registration is gone, ending the connection does
    // nothing.
    std::weak_ptr<Registration> weak = registration;
    return Engine::Connection([key = std::string(name), weak] {
        auto target = weak.lock();
        if (!target)
            return;
        auto& chain = ChainOf(key);
        for (auto it = chain.begin(); it != chain.end(); ++it)
            if (*it == target) {
                Remove(chain, it);
                return;
            }
    });
}

void EventBroadcaster::Subscribe(std::string_view name, HandlerId id, Handler handler) {
    if (name.empty())
        return;
    ChainOf(name).push_back(std::make_shared<Registration>(Registration{std::move(id), std::move(handler)}));
}

void EventBroadcaster::Unsubscribe(std::string_view name, const HandlerId& id) {
    if (name.empty())
        return;
    auto& events = AllEvents();
    auto found = events.find(name);
    if (found == events.end())
        return;
    auto& chain = found->second;
    // Searches from the back to drop the newest match. Handlers owned by a connection have no id
    // and never match.
    for (auto it = chain.rbegin(); it != chain.rend(); ++it)
        if ((*it)->id == id) {
            // Turns the reverse iterator into a forward one for the same element; base() alone
            // would point one past it.
            Remove(chain, std::next(it).base());
            return;
        }
}

void EventBroadcaster::Broadcast(std::string_view name) {
    Emit(name, nullptr);
}

void EventBroadcaster::Broadcast(std::string_view name, Parameters params) {
    Emit(name, &params);
}

Engine::Connection EventBroadcaster::Observe(Handler observer) {
    auto registration = std::make_shared<Registration>(Registration{std::nullopt, std::move(observer)});
    Observers().push_back(registration);
    std::weak_ptr<Registration> weak = registration;
    return Engine::Connection([weak] {
        auto target = weak.lock();
        if (!target)
            return;
        auto& chain = Observers();
        for (auto it = chain.begin(); it != chain.end(); ++it)
            if (*it == target) {
                Remove(chain, it);
                return;
            }
    });
}

std::size_t EventBroadcaster::HandlerCount(std::string_view name) {
    auto& events = AllEvents();
    auto it = events.find(name);
    return it == events.end() ? 0 : it->second.size();
}
