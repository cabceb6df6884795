#include "shell/analytics/VelmoraSession.h"

#include "engine/Runtime.h"
#include "platform/VelmoraLibrary.h"
#include "shell/analytics/DispatchQueue.h"
#include "shell/analytics/DispatchQueueExecutor.h"
#include "shell/analytics/EventDispatcher.h"
#include "shell/analytics/Velmora.h"

namespace Talvex::Velmora::Internal {

VelmoraSession::~VelmoraSession() = default;

VelmoraSession& VelmoraSession::Current() {
    // Never destroyed: the bridge exists until the process ends.
    static auto* session = new VelmoraSession();
    auto id = Engine::Runtime::Current().id();
    if (session->runtime != id)
        session->Reset(id);
    return *session;
}

void VelmoraSession::Reset(std::uint64_t runtimeId) {
    // The dispatcher goes first: it unregisters its proxies from the library of the ended run.
    dispatcher.reset();
    bridge.reset();
    executor.reset();
    helper.reset();
    DispatchQueue::Instance().Clear();
    runtime = runtimeId;
    library = Platform::VelmoraLibrary::Instance();
}

} // namespace Talvex::Velmora::Internal
