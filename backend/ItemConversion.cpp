/*
 * Turns the service's item records into the game's own data types and reads them out of script
 * results. JSON is first mapped onto the service's record and then passed through the same
 * field-by-field conversion, so both sources give equal results. Bad input comes back as a failed
 * Result with a message.
 */
#include "backend/ItemConversion.h"

#include "platform/JsonMapper.h"

#include <charconv>

namespace Nimbrel::PlayFab {

ItemInstance ToItemInstance(const Platform::Backend::ItemInstance& instance) {
    ItemInstance out;
    out.ItemId = instance.ItemId;
    out.ItemInstanceId = instance.ItemInstanceId;
    out.ItemClass = instance.ItemClass;
    out.DisplayName = instance.DisplayName;
    out.CatalogVersion = instance.CatalogVersion;
    out.RemainingUses = instance.RemainingUses;
    out.CustomData = instance.CustomData;
    return out;
}

CatalogItem ToCatalogItem(const Platform::Backend::CatalogItem& item) {
    CatalogItem out;
    out.ItemId = item.ItemId;
    out.ItemClass = item.ItemClass;
    out.CatalogVersion = item.CatalogVersion;
    out.DisplayName = item.DisplayName;
    out.Description = item.Description;
    out.Tags = item.Tags;
    out.VirtualCurrencyPrices = item.VirtualCurrencyPrices;
    out.CustomData = item.CustomData;
    // Bundle and container are filled only when the service sent them, so their absence still
    // tells a plain item apart.
    if (item.Bundle)
        out.Bundle = CatalogItemBundleInfo{item.Bundle->BundledItems, item.Bundle->BundledVirtualCurrencies};
    if (item.Container)
        out.Container = CatalogItemContainerInfo{
            item.Container->ItemContents, item.Container->VirtualCurrencyContents, item.Container->KeyItemId};
    return out;
}

// The type is checked first so that a wrong value gets a clear message; mapping errors are passed
// on as they are.
Engine::Result<ItemInstance> ReadItemInstance(const Platform::JsonValue& value) {
    if (!value.IsObject())
        return Engine::Result<ItemInstance>::Fail("an item instance must be an object");
    auto mapped = Platform::JsonMapper::FromValue<Platform::Backend::ItemInstance>(value);
    if (!mapped)
        return mapped.error();
    return ToItemInstance(*mapped);
}

Engine::Result<std::vector<ItemInstance>> ReadItemInstances(const Platform::JsonValue& value) {
    if (!value.IsArray())
        return Engine::Result<std::vector<ItemInstance>>::Fail("a list of item instances must be an array");
    std::vector<ItemInstance> out;
    for (const auto& element : value.Elements()) {
        // One bad element fails the whole list, and the items read before it are dropped. An empty
        // array gives an empty list.
        auto instance = ReadItemInstance(element);
        if (!instance)
            return instance.error();
        out.push_back(std::move(*instance));
    }
    return out;
}

Engine::Result<int> ReadIntText(const Platform::JsonValue& value, const std::string& key) {
    std::string text = value.IsString() ? value.AsString().value_or("") : value.Dump();
    int number = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    // The number must span the whole text: "3" gives 3, while "3.5" stops at the dot and fails.
    // Empty text, a leading space or plus sign, and values beyond int fail too. The key serves
    // only the message.
    if (text.empty() || error != std::errc() || end != text.data() + text.size())
        return Engine::Result<int>::Fail("\"" + key + "\" is not an integer: " + text);
    return number;
}

} // namespace Nimbrel::PlayFab
