/*
 * Keeps the shared SDK object in a slot guarded by one mutex, and its flags, counters and recorded
 * events under another in the object itself. Init counts the call at once but settles success and
 * runs the completion in a task on the main-thread queue.
 */
#include "platform/SocialSdk.h"

#include "engine/Runtime.h"

#include <cassert>

namespace Platform {

namespace {
std::mutex& InstanceMutex() {
    static std::mutex mutex;
    return mutex;
}
std::shared_ptr<SocialSdk>& InstanceSlot() {
    // The pointer is allocated once and never deleted, so static destruction at exit does not
    // release the instance.
    static auto* slot = new std::shared_ptr<SocialSdk>();
    return *slot;
}
} // namespace

std::shared_ptr<SocialSdk> SocialSdk::Instance() {
    std::lock_guard lock(InstanceMutex());
    auto& slot = InstanceSlot();
    if (!slot)
        slot = std::make_shared<SocialSdk>();
    return slot;
}

void SocialSdk::Install(std::shared_ptr<SocialSdk> sdk) {
    assert(sdk);
    std::lock_guard lock(InstanceMutex());
    InstanceSlot() = std::move(sdk);
}

bool SocialSdk::IsInitialized() const {
    std::lock_guard lock(_mutex);
    return _initialized;
}

void SocialSdk::Init(InitComplete onInitComplete, HideGame /*onHideGame*/) {
    {
        std::lock_guard lock(_mutex);
        ++_initCalls;
    }
    // Needs an object owned by a shared_ptr, else this throws; the captured self keeps it alive
    // until the task runs.
    auto self = shared_from_this();
    Engine::Runtime::Current().mainThread().Post([self, done = std::move(onInitComplete)] {
        {
            std::lock_guard lock(self->_mutex);
            // Read when the task runs, so SetInitSucceeds still counts after Init.
            if (self->_initSucceeds)
                self->_initialized = true;
        }
        // Called with the mutex released, as the callback may call back into this object.
        if (done)
            done();
    });
}

void SocialSdk::ActivateApp() {
    std::lock_guard lock(_mutex);
    ++_activations;
}

void SocialSdk::LogAppEvent(const std::string& name, std::optional<float> valueToSum,
                            std::optional<SocialParameters> parameters) {
    std::lock_guard lock(_mutex);
    _events.push_back({name, valueToSum, std::move(parameters)});
}

void SocialSdk::SetInitSucceeds(bool succeeds) {
    std::lock_guard lock(_mutex);
    _initSucceeds = succeeds;
}

void SocialSdk::MarkInitialized() {
    std::lock_guard lock(_mutex);
    _initialized = true;
}

int SocialSdk::initCalls() const {
    std::lock_guard lock(_mutex);
    return _initCalls;
}

int SocialSdk::activations() const {
    std::lock_guard lock(_mutex);
    return _activations;
}

std::vector<SocialAppEvent> SocialSdk::appEvents() const {
    std::lock_guard lock(_mutex);
    return _events;
}

} // namespace Platform
