/*
 * Finds a quest by linear search and returns a pointer into the vector, valid only until that
 * vector is changed.
 */
#include "shell/tutorial/QuestDescriptors.h"

#include <algorithm>

namespace Nimbrel::Scene {

const QuestDescriptor* QuestDescriptors::Find(const std::string& id) const {
    auto it = std::find_if(descriptors.begin(), descriptors.end(), [&](const auto& d) { return d.id == id; });
    return it == descriptors.end() ? nullptr : &*it;
}

} // namespace Nimbrel::Scene
