/*
 * Builds a logger from the library under the shared tag and fills in the placeholders before the
 * text goes to it, so the library gets finished lines.
 */
#include "shell/analytics/LoggerAndroid.h"

#include "platform/VelmoraLibrary.h"
#include "shell/analytics/VelmoraSession.h"

namespace Talvex::Velmora::Internal {

LoggerAndroid::LoggerAndroid(const Platform::VelmoraLibrary& library, const std::string& className)
    : _loggerApi(library.GetLogger(Tag, className)) {}

std::shared_ptr<LoggerAndroid> LoggerAndroid::For(const std::string& className) {
    // Dereferences the session's library, so that pointer must be set; the session belongs to the
    // main thread, and so does this call.
    return std::make_shared<LoggerAndroid>(*VelmoraSession::Current().library, className);
}

void LoggerAndroid::Verbose(std::string_view format, const std::vector<std::string>& args) {
    _loggerApi->Verbose(Format(format, args));
}

} // namespace Talvex::Velmora::Internal
