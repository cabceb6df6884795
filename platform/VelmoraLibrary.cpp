#include "platform/VelmoraLibrary.h"

#include "engine/KeepRecent.h"
#include "platform/VelmoraTriggerPayload.h"

#include <cassert>

namespace Platform {

namespace {
std::mutex& InstanceMutex() {
    static std::mutex mutex;
    return mutex;
}
// Never destroyed: the library lives until the process ends, whatever still holds it.
std::shared_ptr<VelmoraLibrary>& InstanceSlot() {
    static auto* slot = new std::shared_ptr<VelmoraLibrary>();
    return *slot;
}
} // namespace

VelmoraLibrary::VelmoraLibrary() = default;

std::shared_ptr<VelmoraLibrary> VelmoraLibrary::Instance() {
    std::lock_guard lock(InstanceMutex());
    auto& slot = InstanceSlot();
    if (!slot)
        slot = std::make_shared<VelmoraLibrary>();
    return slot;
}

void VelmoraLibrary::Install(std::shared_ptr<VelmoraLibrary> library) {
    assert(library);
    std::lock_guard lock(InstanceMutex());
    InstanceSlot() = std::move(library);
}

void VelmoraLibrary::ExecuteTrigger(const std::string& name) {
    Record({name, std::nullopt, std::nullopt, std::nullopt});
}

void VelmoraLibrary::ExecuteTrigger(const std::string& name, const std::string& payload) {
    VelmoraTriggerRecord record{name, payload, std::nullopt, std::nullopt};
    auto parsed = ParseVelmoraTriggerPayload(payload);
    if (parsed)
        record.Data = std::move(*parsed);
    else
        record.PayloadError = parsed.error().Message;
    Record(std::move(record));
}

std::shared_ptr<VelmoraLibraryLogger> VelmoraLibrary::GetLogger(const std::string& tag,
                                                                const std::string& className) const {
    return std::make_shared<VelmoraLibraryLogger>(_logBook, tag, className);
}

std::shared_ptr<const VelmoraPlainObject> VelmoraLibrary::CreatePlainObject() {
    std::lock_guard lock(_mutex);
    return std::make_shared<const VelmoraPlainObject>(VelmoraPlainObject{_nextObjectId++});
}

std::vector<VelmoraTriggerRecord> VelmoraLibrary::triggers() const {
    std::lock_guard lock(_mutex);
    return _triggers;
}

std::vector<std::string> VelmoraLibrary::triggerNames() const {
    std::lock_guard lock(_mutex);
    std::vector<std::string> names;
    for (auto& t : _triggers)
        names.push_back(t.Name);
    return names;
}

void VelmoraLibrary::ClearTriggers() {
    std::lock_guard lock(_mutex);
    _triggers.clear();
}

void VelmoraLibrary::PostBannerPresentScreen() {
    _dispatcher->Deliver({BannerPresentScreen, std::nullopt});
}

void VelmoraLibrary::PostBannerDismissScreen() {
    _dispatcher->Deliver({BannerDismissScreen, std::nullopt});
}

void VelmoraLibrary::PostBannerAdsResult(bool isAdReady) {
    _dispatcher->Deliver(
        {BannerAdsResult, std::string("{\"isAdReady\":\"") + (isAdReady ? "True" : "False") + "\"}"});
}

void VelmoraLibrary::PostAdEvent(const std::string& type, std::optional<std::string> jsonAttributes) {
    _dispatcher->Deliver({type, std::move(jsonAttributes)});
}

void VelmoraLibrary::PostConfigurationLoaded(bool success) {
    _dispatcher->Deliver({success ? ConfigurationLoadSuccess : ConfigurationLoadFailure, std::nullopt});
}

void VelmoraLibrary::PostConfigurationAvailable() {
    _dispatcher->Deliver({ConfigurationAvailable, std::nullopt});
}

void VelmoraLibrary::Record(VelmoraTriggerRecord record) {
    std::lock_guard lock(_mutex);
    _triggers.push_back(std::move(record));
    Engine::KeepRecent(_triggers, RecordLimit);
}

} // namespace Platform
