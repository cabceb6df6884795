/*
 * Keeps one signal per event name in a map shared by the whole process. Subscribing creates the
 * signal on demand, while broadcasting and counting look it up without creating anything.
 */
#include "shell/EventBroadcaster.h"

#include <map>
#include <memory>

namespace {
using Chain = Engine::Signal<const std::string&, EventBroadcaster::Parameters*>;

// Each chain lives behind a pointer so connections keep a stable address to remove themselves from.
std::map<std::string, std::unique_ptr<Chain>, std::less<>>& Events() {
    // Built on first use, so other statics may subscribe during their own initialisation.
    static std::map<std::string, std::unique_ptr<Chain>, std::less<>> events;
    return events;
}

void Emit(std::string_view name, EventBroadcaster::Parameters* params) {
    auto& events = Events();
    auto it = events.find(name);
    if (it == events.end() || it->second->empty())
        return;
    it->second->Emit(it->first, params);
}
} // namespace

Engine::Connection EventBroadcaster::Subscribe(std::string_view name, Handler handler) {
    if (name.empty())
        return {};
    auto& events = Events();
    auto it = events.find(name);
    if (it == events.end())
        it = events.emplace(std::string(name), std::make_unique<Chain>()).first;
    return it->second->Connect(std::move(handler));
}

void EventBroadcaster::Broadcast(std::string_view name) {
    Emit(name, nullptr);
}

// Handlers share this call's own copy of the list, so what they add never reaches the caller's.
void EventBroadcaster::Broadcast(std::string_view name, Parameters params) {
    Emit(name, &params);
}

std::size_t EventBroadcaster::HandlerCount(std::string_view name) {
    auto& events = Events();
    auto it = events.find(name);
    return it == events.end() ? 0 : it->second->size();
}
