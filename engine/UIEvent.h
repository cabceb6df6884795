#pragma once

#include "engine/Object.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace Engine {

using ListenerId = std::uint64_t;

// A widget's event (a button's click, a slider's new value). Listeners stay until removed by the id
// AddListener gave, or all at once. Invoke runs over a snapshot: a listener removed meanwhile is not
// called, one added waits for the next Invoke. A listener given an owner is skipped once it is gone.
template <class... Args> class UIEvent {
public:
    using Listener = std::function<void(Args...)>;

    ListenerId AddListener(Listener listener, const Object* owner = nullptr) {
        auto entry = std::make_shared<Entry>();
        entry->id = _nextId++;
        entry->listener = std::move(listener);
        if (owner) {
            entry->owner = owner->aliveToken();
            entry->hasOwner = true;
        }
        _entries.push_back(entry);
        return entry->id;
    }
    void RemoveListener(ListenerId id) {
        for (auto it = _entries.begin(); it != _entries.end(); ++it)
            if ((*it)->id == id) {
                (*it)->live = false;
                _entries.erase(it);
                return;
            }
    }
    void RemoveAllListeners() {
        for (auto& e : _entries)
            e->live = false;
        _entries.clear();
    }
    std::size_t listenerCount() const { return _entries.size(); }

    void Invoke(Args... args) const {
        auto snapshot = _entries;
        for (auto& e : snapshot) {
            if (!e->live)
                continue;
            if (e->hasOwner) {
                auto alive = e->owner.lock();
                if (!alive || !*alive)
                    continue;
            }
            e->listener(args...);
        }
    }

private:
    struct Entry {
        ListenerId id = 0;
        Listener listener;
        std::weak_ptr<bool> owner;
        bool hasOwner = false;
        bool live = true;
    };

    std::vector<std::shared_ptr<Entry>> _entries;
    ListenerId _nextId = 1;
};

} // namespace Engine
