#pragma once

#include <coroutine>
#include <functional>
#include <utility>

namespace Engine {

// What a suspended routine is waiting for. The scheduler checks it once per frame.
struct RoutineWait {
    enum class Kind { None, NextFrame, Seconds, RealSeconds, Until, Completion };
    Kind kind = Kind::None;
    long long frame = 0; // the frame on which the wait began
    double until = 0;    // for Seconds (scaled time) and RealSeconds (real time)
    std::function<bool()> predicate;
};

// A step-by-step algorithm written as a C++20 coroutine, owned by a component:
//     Routine Blink() { co_await WaitSeconds(0.2); ...; co_await NextFrame(); }
// Routines start at once (running to their first wait) and stop with their owner.
class [[nodiscard]] Routine {
public:
    struct promise_type {
        RoutineWait wait;
        std::coroutine_handle<promise_type> child;  // a nested routine being awaited
        std::coroutine_handle<promise_type> parent; // the routine awaiting this one, if nested

        Routine get_return_object() {
            return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : _handle(h) {}
    Routine(Routine&& o) noexcept : _handle(std::exchange(o._handle, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            Reset();
            _handle = std::exchange(o._handle, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { Reset(); }

    bool valid() const { return static_cast<bool>(_handle); }
    bool done() const { return !_handle || _handle.done(); }
    Handle release() { return std::exchange(_handle, {}); }

    // Awaiting a routine runs it as a child; the parent resumes when it finishes.
    bool await_ready() const noexcept { return done(); }
    bool await_suspend(Handle parent);
    void await_resume() const noexcept {}

    // Runs until the next wait; true when the routine is still waiting afterwards.
    static bool Advance(Handle h);
    // Whether the innermost wait of h is over at this moment.
    static bool Ready(Handle h);
    // The outermost routine of the chain that h is nested in (h itself when it is not nested).
    static Handle Root(Handle h);

private:
    void Reset() {
        if (_handle)
            _handle.destroy();
        _handle = {};
    }
    Handle _handle;
};

struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};

// Waits on scaled game time.
struct WaitSeconds {
    double seconds;
    explicit WaitSeconds(double s) : seconds(s) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};

// Waits on real time, unaffected by the time scale.
struct WaitRealSeconds {
    double seconds;
    explicit WaitRealSeconds(double s) : seconds(s) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};

// Checked once per frame from the next frame on. g++ 12 destroys a capturing lambda in a
// temporary awaitable twice, so hold it in a named local:
//     WaitUntil ready([p] { return p->done; });
//     co_await ready;
struct WaitUntil {
    std::function<bool()> predicate;
    explicit WaitUntil(std::function<bool()> p) : predicate(std::move(p)) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h);
    void await_resume() const noexcept {}
};

} // namespace Engine
