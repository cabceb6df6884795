/*
 * Builds the library bridge on first use, together with the helper object whose component drains
 * the dispatch queue.
 */
#include "shell/Velmora.h"

#include "engine/Runtime.h"
#include "shell/DispatchQueueExecutor.h"
#include "shell/VelmoraAndroidAPI.h"
#include "shell/VelmoraSession.h"

namespace Talvex::Velmora {

Velmora& Velmora::Instance() {
    auto& session = Internal::VelmoraSession::Current();
    if (!session.bridge) {
        auto& helper = Engine::Runtime::Current().CreateObject("Velmora Helper");
        session.helper = &helper;
        helper.AddComponent<Internal::DispatchQueueExecutor>();
        // Set last, so nothing run by AddComponent may call Instance(), which would start building
        // again.
        session.bridge = std::make_unique<Internal::VelmoraAndroidAPI>(session.library);
    }
    return *session.bridge;
}

} // namespace Talvex::Velmora
