#pragma once

#include <map>
#include <string>

namespace Nimbrel {

// Mission name to the sprite of its icon in the mission list.
struct IconMissionDescriptors {
    std::map<std::string, std::string> map;
};

} // namespace Nimbrel
