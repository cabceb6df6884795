#include "home/common/ChainedCalls.h"

namespace Nimbrel::Common {

ChainedCalls::ChainedCalls(Completion onComplete) : _state(std::make_shared<State>()) {
    _state->onComplete = std::move(onComplete);
}

ChainedCalls::~ChainedCalls() = default;

void ChainedCalls::Append(std::function<void(Completion)> call) {
    ++_state->count;
    _state->calls.push_back(std::move(call));
    ExecuteNext();
}

void ChainedCalls::ExecuteNext() {
    if (_state)
        ExecuteNext(_state);
}

void ChainedCalls::ExecuteNext(const std::shared_ptr<State>& state) {
    if (state->currentIndex != state->nextIndex || state->currentIndex >= state->count)
        return;
    state->nextIndex = state->currentIndex + 1;
    // A step completes once; a second call of the same completion would skip the next step.
    auto finished = std::make_shared<bool>(false);
    Completion done = [weak = std::weak_ptr<State>(state), finished] {
        if (*finished)
            return;
        *finished = true;
        ExecutionFinish(weak);
    };
    // A copy: the step may add calls, growing the list under us.
    auto call = state->calls[static_cast<std::size_t>(state->currentIndex)];
    call(std::move(done));
}

void ChainedCalls::ExecutionFinish(const std::weak_ptr<State>& weak) {
    auto state = weak.lock();
    if (!state)
        return; // the chain was dropped
    ++state->currentIndex;
    if (state->currentIndex < state->count) {
        ExecuteNext(state);
    } else if (state->onComplete) {
        auto onComplete = state->onComplete;
        onComplete();
    }
}

} // namespace Nimbrel::Common
