/*
 * Creates the bridge lazily and keeps it in the session, so later calls in the same run return the
 * same object.
 */
#include "shell/analytics/Velmora.h"

#include "engine/Runtime.h"
#include "shell/analytics/DispatchQueueExecutor.h"
#include "shell/analytics/VelmoraAndroidAPI.h"
#include "shell/analytics/VelmoraSession.h"

namespace Talvex::Velmora {

Velmora& Velmora::Instance() {
    auto& session = Internal::VelmoraSession::Current();
    // The bridge is stored last, so a non-null one means the helper and its executor exist. The
    // session drops it when the runtime changes, so callers should not keep the reference across
    // runs.
    if (!session.bridge) {
        auto& helper = Engine::Runtime::Current().CreateObject("Velmora Helper");
        session.helper = &helper;
        helper.AddComponent<Internal::DispatchQueueExecutor>();
        session.bridge = std::make_unique<Internal::VelmoraAndroidAPI>(session.library);
    }
    return *session.bridge;
}

} // namespace Talvex::Velmora
