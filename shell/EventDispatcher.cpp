/*
 * Creates the dispatcher on first request and keeps it in the current session.
 */
#include "shell/EventDispatcher.h"

#include "shell/EventDispatcherAndroid.h"
#include "shell/Velmora.h"
#include "shell/VelmoraSession.h"

namespace Talvex::Velmora {

EventDispatcher& EventDispatcher::Instance() {
    // Called for its side effect: the bridge must exist before the dispatcher.
    Velmora::Instance();
    auto& session = Internal::VelmoraSession::Current();
    if (!session.dispatcher)
        session.dispatcher = std::make_unique<Internal::EventDispatcherAndroid>(session.library);
    return *session.dispatcher;
}

} // namespace Talvex::Velmora
