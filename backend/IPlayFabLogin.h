#pragma once

#include <map>
#include <string>

namespace Nimbrel::PlayFab {

// The login road's receiver: exactly one of these ends each road.
class IPlayFabLogin {
public:
    virtual ~IPlayFabLogin() = default;
    virtual void OnLoginSuccess() = 0;
    // errorType says which step failed; it is for logs, never shown.
    virtual void OnLoginError(const std::string& errorType) = 0;
    // The required minimum version, or "no version" when title data names none.
    virtual void OnMustUpdate(const std::string& version) = 0;
    // Language code to the notice's text.
    virtual void OnMaintenance(const std::map<std::string, std::string>& message) = 0;
};

} // namespace Nimbrel::PlayFab
