/*
 * Writes each failure to the error log first, then looks its type up in a set to decide whether to
 * broadcast it.
 */
#include "backend/PlayFabErrorHandler.h"

#include "engine/Log.h"
#include "shell/analytics/EventBroadcaster.h"

#include <utility>

namespace Nimbrel::PlayFab {

// The set is built from the moved-in member, so _eventsToFilter has to stay declared before
// _eventFilter.
PlayFabErrorHandler::PlayFabErrorHandler(std::vector<std::string> eventsToFilter)
    : _eventsToFilter(std::move(eventsToFilter)),
      _eventFilter(_eventsToFilter.begin(), _eventsToFilter.end()) {}

void PlayFabErrorHandler::HandleError(const std::string& errorType, const std::string& errorMessage) const {
    Engine::Log::Error("Error in CloudScript. " + errorType + ": " + errorMessage);
    if (_eventFilter.contains(errorType))
        return;
    EventBroadcaster::Broadcast("playfab_request_failed",
                                {{"error_type", errorType}, {"error_message", errorMessage}});
}

} // namespace Nimbrel::PlayFab
