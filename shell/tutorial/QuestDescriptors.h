#pragma once

#include <string>
#include <vector>

namespace Nimbrel::Scene {

// One quest of a mission's banner.
struct QuestDescriptor {
    std::string id;
    std::string name;
    std::string description; // localization term shown on the banner

    bool operator==(const QuestDescriptor&) const = default;
};

// The quests the mission's tutorial server may ask for, by id.
class QuestDescriptors {
public:
    std::vector<QuestDescriptor> descriptors;

    // The first quest with that id, or null.
    const QuestDescriptor* Find(const std::string& id) const;
};

} // namespace Nimbrel::Scene
