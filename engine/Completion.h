#pragma once

#include "engine/Routine.h"

#include <memory>
#include <optional>
#include <type_traits>
#include <utility>

namespace Engine {

namespace Detail {
template <class T> struct CompletionValue {
    std::optional<T> value;
    template <class... A> void Set(A&&... args) { value.emplace(std::forward<A>(args)...); }
};
template <> struct CompletionValue<void> {
    template <class... A> void Set(A&&...) {}
};

template <class T> struct CompletionState : CompletionValue<T> {
    bool done = false;
    bool refused = false; // its routine's owner had stopped it when the callback came
    Routine::Handle waiter;
};

// Resumes the routine chain of h in the caller's frame; false when its owner no longer runs it.
bool ResumeWaiting(Routine::Handle h);
} // namespace Detail

// A one-shot event that a routine waits on and a callback sets, so that a step algorithm reads
// straight through "call the backend, wait for its answer, go on":
//     Completion<std::variant<Answer, Error>> answer;
//     client.Call(request, answer.Callback(), answer.Callback());
//     auto& result = co_await answer;
// The awaiting routine resumes inside the callback. A callback after the first is ignored, and so
// is one that comes after the routine (and so this completion) is gone: a routine stopped with its
// owner is never resumed. A callback that never comes leaves the routine waiting until its owner
// stops it.
template <class T = void> class Completion {
public:
    Completion() : _state(std::make_shared<State>()) {}
    Completion(const Completion&) = delete;
    Completion& operator=(const Completion&) = delete;

    // A callable to hand to whoever answers; it takes what T is built from (anything, for void).
    auto Callback() const {
        return [state = std::weak_ptr<State>(_state)](auto&&... args) {
            if (auto s = state.lock())
                Complete(*s, std::forward<decltype(args)>(args)...);
        };
    }
    // Completes it directly; ignored when already complete.
    template <class... A> void Complete(A&&... args) { Complete(*_state, std::forward<A>(args)...); }
    bool done() const { return _state->done; }

    bool await_ready() const noexcept { return _state->done; }
    void await_suspend(Routine::Handle h) {
        _state->waiter = h;
        RoutineWait wait;
        wait.kind = RoutineWait::Kind::Completion;
        wait.predicate = [state = std::weak_ptr<State>(_state)] {
            auto s = state.lock();
            return s && s->done && !s->refused;
        };
        h.promise().wait = std::move(wait);
    }
    decltype(auto) await_resume() noexcept {
        _state->waiter = {};
        if constexpr (!std::is_void_v<T>)
            return (*_state->value);
    }

private:
    using State = Detail::CompletionState<T>;

    template <class... A> static void Complete(State& s, A&&... args) {
        if (s.done)
            return;
        s.Set(std::forward<A>(args)...);
        s.done = true;
        // An owner destroyed this frame still steps its routines until the frame ends; the
        // refusal keeps that step from resuming this one.
        if (auto waiter = std::exchange(s.waiter, {}); waiter && !Detail::ResumeWaiting(waiter))
            s.refused = true;
    }

    std::shared_ptr<State> _state;
};

} // namespace Engine
