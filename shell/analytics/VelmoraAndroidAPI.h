/*
 * Declares the implementation that sends triggers to the library and shares ownership of that
 * library with the session.
 */
#pragma once

#include "shell/analytics/LoggerAndroid.h"
#include "shell/analytics/RemoteAttributes.h"
#include "shell/analytics/Velmora.h"

#include <memory>

namespace Platform {
class VelmoraLibrary;
}

namespace Talvex::Velmora::Internal {

// The bridge over the library's main object.
class VelmoraAndroidAPI : public Velmora {
public:
    explicit VelmoraAndroidAPI(std::shared_ptr<Platform::VelmoraLibrary> library);

    void ExecuteTrigger(const std::string& name) override;
    void ExecuteTrigger(const std::string& name, const TriggerData& data) override;

    RemoteAttributesAndroid& remoteAttributes() { return _remoteAttributes; }

private:
    // Must stay declared before the two members below: members are initialized in declaration
    // order, and both are built from this pointer.
    std::shared_ptr<Platform::VelmoraLibrary> _library;
    RemoteAttributesAndroid _remoteAttributes;
    LoggerAndroid _logger;
};

} // namespace Talvex::Velmora::Internal
