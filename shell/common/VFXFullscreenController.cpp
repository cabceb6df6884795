/*
 * Runs one full-screen effect at a time inside _VFXContainer. Each play first removes what is
 * running and collects the finish callbacks of unfinished transitions, then spawns its own effect,
 * and calls the collected callbacks last. A transition's end arrives through its dispatcher's
 * onComplete, and the done flag in its Pending record lets it be reported once, whether it
 * completes or is cut short.
 */
#include "shell/common/VFXFullscreenController.h"

#include "engine/Canvas.h"
#include "engine/GameObject.h"
#include "engine/Runtime.h"
#include "shell/common/VFXEventDispatcher.h"

#include <cassert>
#include <utility>

void VFXFullscreenController::Awake() {
    _canvas = gameObject().GetComponent<Engine::Canvas>();
    assert(_canvas && "the transition layer sits on a full-screen canvas");
    assert(_VFXContainer && "the transition layer's template sets its effect container");
}

void VFXFullscreenController::SetSorting(bool overMenuBar) {
    _canvas->sortingOrder = overMenuBar ? SortingOrderOverMenuBar : SortingOrderUnderMenuBar;
}

Engine::GameObject* VFXFullscreenController::Spawn(FullscreenVFXType type) {
    const int id = static_cast<int>(type);
    assert(id >= 0 && static_cast<std::size_t>(id) < _vfxTemplates.size() &&
           "no effect template with that id");
    Engine::GameObject* instance = Engine::Runtime::Current().Instantiate(
        _vfxTemplates[static_cast<std::size_t>(id)], _VFXContainer, false);
    assert(instance && instance->GetComponentInChildren<VFXEventDispatcher>(true) &&
           "every effect template carries a VFXEventDispatcher");
    return instance;
}

void VFXFullscreenController::TransitionIn(FullscreenVFXType transition, bool overMenuBar,
                                           std::function<void()> onFinished) {
    Transition(transition, overMenuBar, std::move(onFinished), false);
}

void VFXFullscreenController::TransitionOut(FullscreenVFXType transition, bool overMenuBar,
                                            std::function<void()> onFinished) {
    Transition(transition, overMenuBar, std::move(onFinished), true);
}

void VFXFullscreenController::Transition(FullscreenVFXType transition, bool overMenuBar,
                                         std::function<void()> onFinished, bool revealing) {
    SetSorting(overMenuBar);
    // Removal must come before Spawn and before the new record is added, or the new transition
    // would be destroyed and reported as interrupted.
    Finishes interrupted = RemoveRunning();
    Engine::GameObject* instance = Spawn(transition);
    auto pending = std::make_shared<Pending>();
    pending->onFinished = std::move(onFinished);
    _pending.push_back(pending);
    // The connection is released, so the callback can outlive this controller; the checked handle
    // lets it notice that.
    Engine::Ref<VFXFullscreenController> self(this);
    auto* dispatcher = instance->GetComponentInChildren<VFXEventDispatcher>(true);
    dispatcher->onComplete
        .Connect([self, pending, revealing] {
            if (pending->done)
                return;
            // Marking it done and taking the callback out first keeps the RemoveRunning call below
            // from collecting this same transition and finishing it twice.
            pending->done = true;
            auto finished = std::exchange(pending->onFinished, nullptr);
            // Effects are removed before finished() runs, since that callback may start a new
            // transition whose effect must survive. A covering transition skips this, so its
            // effect stays on screen.
            if (revealing && self)
                RunAll(self->RemoveRunning());
            if (finished)
                finished();
        })
        .Release();
    // Run last, so that a callback starting another play finds this transition registered and can
    // interrupt it properly.
    RunAll(std::move(interrupted));
}

void VFXFullscreenController::AddVFX(FullscreenVFXType vfxType, bool overMenuBar) {
    Finishes interrupted = RemoveRunning();
    SetSorting(overMenuBar);
    Engine::Ref<Engine::GameObject> instance = Spawn(vfxType);
    auto* dispatcher = instance->GetComponentInChildren<VFXEventDispatcher>(true);
    // The checked handle gives null if another play has already destroyed the effect.
    dispatcher->onComplete.Connect([instance] { Engine::Runtime::Current().Destroy(instance.get()); })
        .Release();
    RunAll(std::move(interrupted));
}

void VFXFullscreenController::RemoveAllVFX() {
    RunAll(RemoveRunning());
}

VFXFullscreenController::Finishes VFXFullscreenController::RemoveRunning() {
    auto& runtime = Engine::Runtime::Current();
    for (Engine::GameObject* child : runningEffects())
        runtime.Destroy(child);
    // A transition cut short by another play still reports its end, or the scene change that
    // waits for it would hang on a covered screen.
    Finishes finishes;
    // The list is emptied before it is walked. Covering transitions that completed are still in
    // it, marked done, and are dropped here without a second report.
    for (auto& pending : std::exchange(_pending, {}))
        if (!pending->done) {
            pending->done = true;
            if (pending->onFinished)
                finishes.push_back(std::exchange(pending->onFinished, nullptr));
        }
    return finishes;
}

void VFXFullscreenController::RunAll(Finishes finishes) {
    for (auto& finish : finishes)
        finish();
}

std::vector<Engine::GameObject*> VFXFullscreenController::runningEffects() const {
    std::vector<Engine::GameObject*> out;
    // Destroyed children may still be listed under the container, so they are filtered out.
    for (Engine::GameObject* child : _VFXContainer->children())
        if (!child->destroyed())
            out.push_back(child);
    return out;
}
