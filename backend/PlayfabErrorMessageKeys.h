#pragma once

#include "backend/NimbrelPlayFabErrorCode.h"

#include <map>
#include <string>

namespace Nimbrel::PlayFab {

// Authored: the localization term a screen shows for a failure code.
struct PlayfabErrorMessageKeys {
    std::map<NimbrelPlayFabErrorCode, std::string> map;
};

} // namespace Nimbrel::PlayFab
