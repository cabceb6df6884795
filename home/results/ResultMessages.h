#pragma once

#include <map>
#include <string>
#include <vector>

// Authored message lists of the results popup. Nothing reads them yet: the victory sentences come
// from the localization category instead.
struct ResultMessagesDescriptor {
    std::vector<std::string> messages;
};

struct ResultMessages {
    using StringNimbDescriptorDictionary = std::map<std::string, ResultMessagesDescriptor>;
    StringNimbDescriptorDictionary map;
};
