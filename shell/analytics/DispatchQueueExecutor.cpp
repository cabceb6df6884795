/*
 * Drives the dispatch queue from the frame update and announces the game to the library shortly
 * after start. The session remembers which executor is in charge.
 */
#include "shell/analytics/DispatchQueueExecutor.h"

#include "engine/Runtime.h"
#include "shell/analytics/DispatchQueue.h"
#include "shell/analytics/EventDispatcher.h"
#include "shell/analytics/LoggerAndroid.h"
#include "shell/analytics/VelmoraInternalEvent.h"
#include "shell/analytics/VelmoraSession.h"

namespace Talvex::Velmora::Internal {

DispatchQueueExecutor* DispatchQueueExecutor::Instance() {
    return VelmoraSession::Current().executor.get();
}

void DispatchQueueExecutor::Awake() {
    auto& runtime = Engine::Runtime::Current();
    auto& session = VelmoraSession::Current();
    // A second executor removes its whole game object and returns before the timer is set, so it
    // posts no HostAppReady of its own.
    if (auto* existing = session.executor.get(); existing && existing != this) {
        runtime.Destroy(&gameObject());
        return;
    }
    session.executor = this;
    // A child object is left alone here, so its lifetime follows its parent's.
    if (!gameObject().parent())
        runtime.DontDestroyOnLoad(gameObject());
    runtime.DelayedCall(
        0.1, Engine::TimeBase::Scaled,
        [] {
            LoggerAndroid::For("DispatchQueueExecutor")
                ->Verbose("Dispatching {0}", {VelmoraInternalEvent::HostAppReady});
            EventDispatcher::Instance().PostEvent(VelmoraInternalEvent::HostAppReady);
        },
        this);
}

void DispatchQueueExecutor::Update() {
    DispatchQueue::Instance().RunQueue();
}

} // namespace Talvex::Velmora::Internal
