#pragma once

#include "engine/GameObject.h"
#include "engine/Object.h"

#include <cstdint>
#include <memory>

namespace Platform {
class VelmoraLibrary;
}

namespace Talvex::Velmora {
class Velmora;
class EventDispatcher;
} // namespace Talvex::Velmora

namespace Talvex::Velmora::Internal {

class DispatchQueueExecutor;

// What the bridge keeps for one engine run: the library it talks to, the bridge, the dispatcher
// and the executor. They live for the run; a new run (a new runtime) starts them afresh, so no
// observer or queued notification of an ended run reaches the new one. Main thread only.
class VelmoraSession {
public:
    ~VelmoraSession();

    static VelmoraSession& Current();

    std::uint64_t runtime = 0;
    std::shared_ptr<Platform::VelmoraLibrary> library;
    std::unique_ptr<Velmora> bridge;
    Engine::Ref<Engine::GameObject> helper; // "Velmora Helper", which carries the executor
    std::unique_ptr<EventDispatcher> dispatcher;
    Engine::Ref<DispatchQueueExecutor> executor;

private:
    void Reset(std::uint64_t runtimeId);
};

} // namespace Talvex::Velmora::Internal
