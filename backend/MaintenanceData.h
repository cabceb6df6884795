#pragma once

#include "platform/JsonFields.h"

#include <map>
#include <string>

namespace Nimbrel::PlayFab {

// The body of the title-news item "#maintenance#".
struct MaintenanceData {
    std::map<std::string, std::string> Version; // "android_min_version": the newest version concerned
    std::map<std::string, std::string> Message; // language code to the players' text
    NIMBREL_JSON_FIELDS(MaintenanceData, Version, Message)
    bool operator==(const MaintenanceData&) const = default;
};

} // namespace Nimbrel::PlayFab
