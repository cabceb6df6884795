/*
 * Looks up an inventory instance by item id with a linear scan.
 */
#include "data/UserInventory.h"

namespace Nimbrel {

const ItemInstance* UserInventory::GetFirstInstanceById(const std::string& itemId) const {
    for (const auto& instance : itemInstances)
        if (instance.ItemId == itemId)
            return &instance;
    return nullptr;
}

} // namespace Nimbrel
