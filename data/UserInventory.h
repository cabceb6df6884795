#pragma once

#include "data/BackendItems.h"

#include <string>
#include <vector>

namespace Nimbrel {

// The backend's item instances as last loaded.
struct UserInventory {
    std::vector<ItemInstance> itemInstances;

    // The first instance of that item id, in list order; null when none. Valid until the list changes.
    const ItemInstance* GetFirstInstanceById(const std::string& itemId) const;
};

// The backend's catalog items as last loaded.
struct Catalog {
    std::vector<CatalogItem> items;
};

} // namespace Nimbrel
