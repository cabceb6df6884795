#pragma once

#include "engine/Component.h"

#include <set>
#include <string>
#include <vector>

namespace Nimbrel::PlayFab {

// Reports every backend failure: one error log line, and a broadcast on the event bus unless
// the failure's type is filtered.
class PlayFabErrorHandler : public Engine::Component {
public:
    // The types that are logged but not broadcast, as the template lists them.
    explicit PlayFabErrorHandler(std::vector<std::string> eventsToFilter = {});

    // Logs "Error in CloudScript. <type>: <message>", then broadcasts "playfab_request_failed"
    // with "error_type" and "error_message" unless the type is filtered (exact match).
    void HandleError(const std::string& errorType, const std::string& errorMessage) const;

private:
    std::vector<std::string> _eventsToFilter;
    std::set<std::string> _eventFilter;
};

} // namespace Nimbrel::PlayFab
