#pragma once

#include <map>
#include <string>

// Authored: which tile template shows a granted item (by its class) or a currency (by its code).
// Templates are named by their path in the resource folder.
struct ChestItemTemplateDescriptor {
    using ChestItemDescriptorDictionary = std::map<std::string, std::string>;

    std::string chestItemDefault; // for an item class without an entry
    ChestItemDescriptorDictionary map;
};
