/*
 * Passes triggers straight to the library after logging their names; structured data is first
 * turned into a single string.
 */
#include "shell/analytics/VelmoraAndroidAPI.h"

#include "platform/VelmoraLibrary.h"
#include "shell/analytics/DictionaryExtension.h"

#include <cassert>

namespace Talvex::Velmora::Internal {

VelmoraAndroidAPI::VelmoraAndroidAPI(std::shared_ptr<Platform::VelmoraLibrary> library)
    : _library((assert(library), std::move(library))), _remoteAttributes(_library->GetRemoteAttributes()),
      _logger(*_library, "VelmoraAndroidAPI") {}

void VelmoraAndroidAPI::ExecuteTrigger(const std::string& name) {
    _logger.Verbose("executeTrigger: {0}", {name});
    _library->ExecuteTrigger(name);
}

void VelmoraAndroidAPI::ExecuteTrigger(const std::string& name, const TriggerData& data) {
    // The log line carries the name alone, not the data.
    _logger.Verbose("executeTrigger: {0}", {name});
    _library->ExecuteTrigger(name, DictionaryExtension::ToVelmoraJsonArrayString(data));
}

} // namespace Talvex::Velmora::Internal
