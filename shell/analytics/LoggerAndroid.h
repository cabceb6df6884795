#pragma once

#include "shell/analytics/VelmoraLogger.h"

#include <memory>
#include <string>

namespace Platform {
class VelmoraLibrary;
class VelmoraLibraryLogger;
} // namespace Platform

namespace Talvex::Velmora::Internal {

// A logger bound to the library's logger for the tag "Velmora/U" and one class name.
class LoggerAndroid : public VelmoraLogger {
public:
    LoggerAndroid(const Platform::VelmoraLibrary& library, const std::string& className);
    // With the current run's library.
    static std::shared_ptr<LoggerAndroid> For(const std::string& className);

    void Verbose(std::string_view format, const std::vector<std::string>& args = {}) override;

private:
    std::shared_ptr<Platform::VelmoraLibraryLogger> _loggerApi;
};

} // namespace Talvex::Velmora::Internal
