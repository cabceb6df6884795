#pragma once

#include "platform/backend/SharedModels.h"

#include <map>
#include <string>
#include <vector>

namespace Nimbrel::PlayFab {

struct Store {
    std::string id;
    std::vector<Platform::Backend::StoreItem> storeItems;
    bool operator==(const Store&) const = default;
};

// The store listings: ids in display order and each store's items.
struct StoreInfo {
    std::vector<std::string> storesOrder;
    std::map<std::string, Store> stores;
};

} // namespace Nimbrel::PlayFab
