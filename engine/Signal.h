#pragma once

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

    void Emit(Args... args) const {
        auto snapshot = _slots;
        for (auto& slot : snapshot)
            if (slot->live)
                slot->handler(args...);
    }
    void operator()(Args... args) const { Emit(std::forward<Args>(args)...); }

    void DisconnectAll() {
        for (auto& s : _slots)
            s->live = false;
        _slots.clear();
    }
    std::size_t size() const { return _slots.size(); }
    bool empty() const { return _slots.empty(); }

private:
    struct Slot {
        Handler handler;
        bool live;
    };

    void Remove(Slot* slot) {
        for (auto it = _slots.begin(); it != _slots.end(); ++it)
            if (it->get() == slot) {
                (*it)->live = false;
                _slots.erase(it);
                return;
            }
    }

    std::vector<std::shared_ptr<Slot>> _slots;
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};

} // namespace Engine
