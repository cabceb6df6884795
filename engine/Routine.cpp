/*
 * Drives coroutines from one wait to the next. A wait object records in the promise what must come
 * true, Ready tests that record against the current runtime's time, and Advance resumes the frame.
 * Nested routines are linked both ways, so a scheduler can go down to the innermost wait or up
 * through Root.
 */
#include "engine/Routine.h"

#include "engine/Completion.h"

#include "engine/Log.h"
#include "engine/Runtime.h"

#include <exception>

namespace Engine {

// The exception ends here once it is logged: the coroutine then reaches its final suspend and
// counts as done, so a parent awaiting it carries on as after a normal finish.
void Routine::promise_type::unhandled_exception() {
    try {
        throw;
    } catch (const std::exception& e) {
        Log::Error(std::string("routine failed: ") + e.what());
    } catch (...) {
        Log::Error("routine failed");
    }
}

bool Routine::await_suspend(Handle parent) {
    // The child runs at once, as a nested step would; only a waiting child suspends the parent.
    if (!Advance(_handle))
        return false;
    parent.promise().child = _handle;
    // The parent has no wait of its own now; the child's wait decides, and the parent resumes once
    // the child is done.
    parent.promise().wait = {};
    _handle.promise().parent = parent;
    return true;
}

bool Routine::Advance(Handle h) {
    if (!h || h.done())
        return false;
    h.promise().wait = {};
    h.resume();
    return !h.done();
}

bool Routine::Ready(Handle h) {
    const auto& w = h.promise().wait;
    const auto& t = Runtime::Current().time();
    switch (w.kind) {
    case RoutineWait::Kind::None:
        return true;
    case RoutineWait::Kind::NextFrame:
        return t.frameCount > w.frame;
    case RoutineWait::Kind::Seconds:
        // Both tests must hold: WaitSeconds(0) begun in frame 10 is ready in frame 11 at the
        // earliest. The 1e-9 absorbs rounding in the summed time.
        return t.frameCount > w.frame && t.time >= w.until - 1e-9;
    case RoutineWait::Kind::RealSeconds:
        return t.frameCount > w.frame && t.realtimeSinceStartup >= w.until - 1e-9;
    case RoutineWait::Kind::Until:
        return t.frameCount > w.frame && (!w.predicate || w.predicate());
    case RoutineWait::Kind::Completion:
        // A completion may come in the frame its wait began; it is ready as soon as it has come.
        return !w.predicate || w.predicate();
    }
    return true;
}

Routine::Handle Routine::Root(Handle h) {
    while (h && h.promise().parent)
        h = h.promise().parent;
    return h;
}

namespace {
RoutineWait MakeWait(RoutineWait::Kind kind, double until = 0) {
    RoutineWait w;
    w.kind = kind;
    w.frame = Runtime::Current().time().frameCount;
    w.until = until;
    return w;
}
} // namespace

void NextFrame::await_suspend(Routine::Handle h) const {
    h.promise().wait = MakeWait(RoutineWait::Kind::NextFrame);
}

void WaitSeconds::await_suspend(Routine::Handle h) const {
    h.promise().wait = MakeWait(RoutineWait::Kind::Seconds, Runtime::Current().time().time + seconds);
}

void WaitRealSeconds::await_suspend(Routine::Handle h) const {
    h.promise().wait =
        MakeWait(RoutineWait::Kind::RealSeconds, Runtime::Current().time().realtimeSinceStartup + seconds);
}

void WaitUntil::await_suspend(Routine::Handle h) {
    auto w = MakeWait(RoutineWait::Kind::Until);
    w.predicate = std::move(predicate);
    h.promise().wait = std::move(w);
}

namespace Detail {
bool ResumeWaiting(Routine::Handle h) {
    return Runtime::Current().ResumeRoutine(h);
}
} // namespace Detail

} // namespace Engine
