#pragma once

#include <algorithm>
#include <cstddef>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace Engine {

// Ends a subscription when it goes out of scope (or on Disconnect).
class Connection {
public:
    Connection() = default;
    explicit Connection(std::function<void()> disconnect) : _disconnect(std::move(disconnect)) {}
    Connection(Connection&& other) noexcept : _disconnect(std::exchange(other._disconnect, nullptr)) {}
    Connection& operator=(Connection&& other) noexcept {
        if (this != &other) {
            Disconnect();
            _disconnect = std::exchange(other._disconnect, nullptr);
        }
        return *this;
    }
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;
    ~Connection() { Disconnect(); }

    void Disconnect() {
        if (auto d = std::exchange(_disconnect, nullptr))
            d();
    }
    // Keeps the subscription for the signal's whole life.
    void Release() { _disconnect = nullptr; }
    bool connected() const { return static_cast<bool>(_disconnect); }

private:
    std::function<void()> _disconnect;
};

// Many listeners. Emission runs over a snapshot: a listener removed during an emit is not
// called afterwards, one added during an emit waits for the next.
template <class... Args> class Signal {
public:
    using Handler = std::function<void(Args...)>;

    Signal() = default;
    Signal(const Signal&) = delete;
    Signal& operator=(const Signal&) = delete;

    [[nodiscard]] Connection Connect(Handler handler) {
        auto slot = std::make_shared<Slot>(Slot{std::move(handler), true});
        _slots.push_back(slot);
        std::weak_ptr<Slot> weak = slot;
        std::weak_ptr<bool> alive = _alive;
        return Connection([this, weak, alive] {
            if (alive.expired())
                return;
            if (auto s = weak.lock())
                Remove(s.get());
        });
    }

    // Walks the slots present when it began, in place: a removed slot is only marked until the
    // outermost emit ends, so emitting allocates nothing.
    void Emit(Args... args) const {
        // Ends the emit even when a handler throws; a listener may destroy the signal itself.
        struct Scope {
            const Signal* signal;
            std::weak_ptr<bool> alive;
            ~Scope() {
                if (!alive.expired())
                    signal->EndEmit();
            }
        } scope{this, _alive};
        const std::size_t count = _slots.size();
        ++_emitting;
        for (std::size_t i = 0; i < count; ++i) {
            std::shared_ptr<Slot> slot = _slots[i]; // kept while its handler runs, even if removed
            if (!slot->live)
                continue;
            slot->handler(args...);
            if (scope.alive.expired())
                return;
        }
    }
    void operator()(Args... args) const { Emit(std::forward<Args>(args)...); }

    void DisconnectAll() {
        for (auto& s : _slots)
            s->live = false;
        if (_emitting > 0)
            _removed = true;
        else
            _slots.clear();
    }
    std::size_t size() const {
        return static_cast<std::size_t>(std::count_if(
            _slots.begin(), _slots.end(), [](const std::shared_ptr<Slot>& s) { return s->live; }));
    }
    bool empty() const { return size() == 0; }

private:
    struct Slot {
        Handler handler;
        bool live;
    };

    void EndEmit() const {
        if (--_emitting == 0 && _removed) {
            _removed = false;
            std::erase_if(_slots, [](const std::shared_ptr<Slot>& s) { return !s->live; });
        }
    }

    void Remove(Slot* slot) {
        for (auto it = _slots.begin(); it != _slots.end(); ++it)
            if (it->get() == slot) {
                (*it)->live = false;
                // An emit in progress walks by index: it erases the marked slots when it ends.
                if (_emitting > 0)
                    _removed = true;
                else
                    _slots.erase(it);
                return;
            }
    }

    mutable std::vector<std::shared_ptr<Slot>> _slots; // erased from by the outermost emit
    mutable int _emitting = 0;
    mutable bool _removed = false;
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};

} // namespace Engine
