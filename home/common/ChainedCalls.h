#pragma once

#include <concepts>
#include <functional>
#include <memory>
#include <tuple>
#include <utility>
#include <vector>

namespace Nimbrel::Common {

// Runs asynchronous steps strictly one after another. A step is an operation whose last parameter is
// the completion it calls when done; the first step added to an idle chain runs inside AddCall, every
// later one when the previous one has completed. The chain's own completion runs each time it runs out
// of waiting steps. Dropping the chain stops it: completions that arrive later do nothing.
class ChainedCalls {
public:
    using Completion = std::function<void()>;

    explicit ChainedCalls(Completion onComplete = nullptr);
    ChainedCalls(const ChainedCalls&) = delete;
    ChainedCalls& operator=(const ChainedCalls&) = delete;
    ChainedCalls(ChainedCalls&&) = default;
    ChainedCalls& operator=(ChainedCalls&&) = default;
    ~ChainedCalls();

    // op(args..., completion).
    template <class Op, class... Args>
    requires std::invocable<Op&, Args&..., Completion>
    void AddCall(Op op, Args... args);
    // op(arg, completion taking a U, completion taking a V): whichever it calls finishes the step.
    template <class U, class V, class Op, class T>
    requires std::invocable<Op&, T&, std::function<void(U)>, std::function<void(V)>>
    void AddCall(Op op, T arg);

    // Starts the next step when none runs and one waits.
    void ExecuteNext();

    int count() const { return _state->count; }
    int currentIndex() const { return _state->currentIndex; }
    int nextIndex() const { return _state->nextIndex; }

private:
    struct State {
        int count = 0;
        int currentIndex = 0;
        int nextIndex = 0;
        // Each wrapped step receives its completion, already bound to the chain.
        std::vector<std::function<void(Completion)>> calls;
        Completion onComplete;
    };

    void Append(std::function<void(Completion)> call);
    static void ExecuteNext(const std::shared_ptr<State>& state);
    static void ExecutionFinish(const std::weak_ptr<State>& state);

    std::shared_ptr<State> _state;
};

template <class Op, class... Args>
requires std::invocable<Op&, Args&..., ChainedCalls::Completion>
void ChainedCalls::AddCall(Op op, Args... args) {
    Append([op = std::move(op), arguments = std::make_tuple(std::move(args)...)](Completion done) mutable {
        std::apply([&](auto&... a) { op(a..., std::move(done)); }, arguments);
    });
}

template <class U, class V, class Op, class T>
requires std::invocable<Op&, T&, std::function<void(U)>, std::function<void(V)>>
void ChainedCalls::AddCall(Op op, T arg) {
    Append([op = std::move(op), arg = std::move(arg)](Completion done) mutable {
        op(arg, std::function<void(U)>([done](U) { done(); }), std::function<void(V)>([done](V) { done(); }));
    });
}

} // namespace Nimbrel::Common
