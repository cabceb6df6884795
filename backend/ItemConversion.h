#pragma once

#include "data/BackendItems.h"
#include "engine/Result.h"
#include "platform/JsonValue.h"
#include "platform/backend/SharedModels.h"

#include <string>
#include <vector>

namespace Nimbrel::PlayFab {

// The service's item records as the data model keeps them.
ItemInstance ToItemInstance(const Platform::Backend::ItemInstance& instance);
CatalogItem ToCatalogItem(const Platform::Backend::CatalogItem& item);

// A script result's item instance or list of them, mapped by field name.
Engine::Result<ItemInstance> ReadItemInstance(const Platform::JsonValue& value);
Engine::Result<std::vector<ItemInstance>> ReadItemInstances(const Platform::JsonValue& value);

// An integer read from a value's text form ("3" or 3); a fraction or anything else fails.
Engine::Result<int> ReadIntText(const Platform::JsonValue& value, const std::string& key);

} // namespace Nimbrel::PlayFab
