/*
 * Gives access to the current session's dispatcher, creating it from the session's library when
 * there is none yet.
 */
#include "shell/analytics/EventDispatcher.h"

#include "shell/analytics/EventDispatcherAndroid.h"
#include "shell/analytics/Velmora.h"
#include "shell/analytics/VelmoraSession.h"

namespace Talvex::Velmora {

EventDispatcher& EventDispatcher::Instance() {
    // Ensures the bridge and its queue-draining helper come first.
    Velmora::Instance();
    auto& session = Internal::VelmoraSession::Current();
    if (!session.dispatcher)
        session.dispatcher = std::make_unique<Internal::EventDispatcherAndroid>(session.library);
    return *session.dispatcher;
}

} // namespace Talvex::Velmora
