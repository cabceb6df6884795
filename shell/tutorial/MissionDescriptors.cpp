/*
 * Looks a mission up by linear scan, so the first of two equal names wins.
 */
#include "shell/tutorial/MissionDescriptors.h"

namespace Nimbrel {

std::shared_ptr<MissionConfig> MissionDescriptors::Find(std::string_view missionName) const {
    for (const auto& [name, config] : map)
        if (name == missionName)
            return config;
    return nullptr;
}

} // namespace Nimbrel
