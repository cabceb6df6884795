#pragma once

#include <map>
#include <string>

namespace Nimbrel::Hangar {

class CardView;

// One card's place in the inventory list.
struct CardOrderInfo {
    std::string ItemInstanceId;
    std::string ItemClass;
    std::string ItemId; // a part is named by its product
    int Level = 0;      // 0 for parts and materials
    CardView* Card = nullptr;

    // Item class to group: hulls, skills, mods (each with its parts), then materials.
    static const std::map<std::string, int>& CardClassOrderMap();
    static int GroupOf(const std::string& itemClass);
};

} // namespace Nimbrel::Hangar
