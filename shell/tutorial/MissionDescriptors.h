#pragma once

#include "shell/tutorial/MissionConfig.h"

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Nimbrel {

// Mission name to its asset, in the authored order that the intro walks.
struct MissionDescriptors {
    std::vector<std::pair<std::string, std::shared_ptr<MissionConfig>>> map;

    // Null for a name the table lacks.
    std::shared_ptr<MissionConfig> Find(std::string_view missionName) const;
};

} // namespace Nimbrel
