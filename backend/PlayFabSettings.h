#pragma once

#include "platform/backend/CloudScriptModels.h"

#include <string>

namespace Nimbrel::PlayFab {

// The backend settings asset: which title, and which cloud-script revision runs.
struct PlayFabSettings {
    std::string TitleId;
    Platform::Backend::CloudScriptRevisionOption CloudScriptRevisionOption =
        Platform::Backend::CloudScriptRevisionOption::Live;
    int Revision = 0;
    bool operator==(const PlayFabSettings&) const = default;
};

} // namespace Nimbrel::PlayFab
