#pragma once

#include "backend/PlayFabDataAssets.h"
#include "data/BackendItems.h"
#include "engine/Component.h"

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace Platform::Backend {
struct PurchaseItemResult;
}

namespace Nimbrel::PlayFab {

// The player's inventory and the title's catalog in memory. Every query answers from the caches
// and calls back before it returns (callers read their result on the next line); only the
// uncached fetches and the purchase go to the service.
class PlayFabInventory : public Engine::Component {
public:
    using Instances = std::vector<ItemInstance>;
    using CatalogItems = std::vector<CatalogItem>;
    using InstancesCallback = std::function<void(const Instances&)>;
    using CatalogCallback = std::function<void(const CatalogItems&)>;
    using ErrorCallback = std::function<void()>;
    using Classes = std::vector<std::string>;

    explicit PlayFabInventory(const PlayFabDataAssets& assets);

    void FecthCatalog(const std::string& catalogVersion, CatalogCallback onSuccess, ErrorCallback onError,
                      bool useCached);
    void GetItemsByClasses(const Classes& classes, const std::string& catalogVersion,
                           CatalogCallback onSuccess, ErrorCallback onError, bool useCached);
    void GetItemsByClasses(const Classes& classes, CatalogCallback onSuccess, ErrorCallback onError);
    void GetItemsByIds(const std::vector<std::string>& ids, const std::string& catalogVersion,
                       CatalogCallback onSuccess, ErrorCallback onError, bool useCached);
    void GetItemsByIds(const std::vector<std::string>& ids, CatalogCallback onSuccess, ErrorCallback onError);
    void GetItemsByTag(const std::vector<std::string>& tags, const std::string& catalogVersion,
                       CatalogCallback onSuccess, ErrorCallback onError, bool useCached);
    void GetItemsByTag(const std::vector<std::string>& tags, CatalogCallback onSuccess,
                       ErrorCallback onError);
    void GetItemById(const std::string& itemId, const std::function<void(const CatalogItem&)>& onSuccess,
                     const ErrorCallback& onError) const;

    void FecthInventory(InstancesCallback onSuccess, ErrorCallback onError, bool useCached);
    void GetInstancesByClasses(const Classes& classes, const InstancesCallback& onSuccess,
                               const ErrorCallback& onError, bool useCached) const;
    void GetInstancesById(const std::vector<std::string>& ids, const InstancesCallback& onSuccess,
                          const ErrorCallback& onError, bool useCached) const;
    // The first cached instance with that id; null when none. Valid until the cache changes.
    const ItemInstance* GetItemInstance(const std::string& itemInstanceId) const;
    bool HasItem(const std::string& itemInstanceId) const {
        return GetItemInstance(itemInstanceId) != nullptr;
    }
    // Instances, not remaining uses: a stack counts 1.
    int GetItemAmountByItemId(const std::string& itemId) const;
    int GetItemAmountByClass(const std::string& itemClass) const;
    const Instances& cachedInventory() const;
    static std::string GetCustomData(const ItemInstance& instance, const std::string& key,
                                     const std::string& defaultValue);

    // The filters keep the input order; an empty filter list keeps everything.
    static CatalogItems ApplyItemTagsFilter(const CatalogItems& items, const std::vector<std::string>& tags);
    static CatalogItems ApplyItemClassesFilter(const CatalogItems& items, const Classes& classes);
    static CatalogItems ApplyItemIdsFilter(const CatalogItems& items, const std::vector<std::string>& ids);
    static Instances ApplyInstanceClassesFilter(const Instances& instances, const Classes& classes);
    static Instances ApplyInstanceIdsFilter(const Instances& instances, const std::vector<std::string>& ids);

    // Replaces the cached instance of the same instance id in place, or appends; then its record.
    void AddOrUpdateItem(const ItemInstance& instance);
    // Its record, if any, stays.
    void RemoveItem(const std::string& itemInstanceId);
    // Takes the quantity from the item's stacks in cache order until it is used up; a stack left
    // at 0 leaves the cache. When the stacks hold fewer uses in all, it logs each and takes
    // nothing. Records are the caller's to update.
    void RemoveItemQuantity(const std::string& itemId, int quantity);
    // Builds or refreshes the instance's record in MetaInstanceDescriptors.
    void ParsePlayfabItem(const ItemInstance& instance);

    // Takes the server's items and balances into the caches. After a failed request that may have
    // done its work (the answer lost or late), the copies would otherwise show the old holdings.
    // onDone runs after a successful read only.
    void ResyncWithServer(std::function<void()> onDone);

    // Buys one store item with a virtual currency; changes neither caches nor balances.
    void PurchaseItem(const std::string& storeId, const std::string& itemId, const std::string& currency,
                      int price, std::function<void(const Platform::Backend::PurchaseItemResult&)> onSuccess,
                      std::function<void(int errorCode)> onError);

private:
    void ParseEquipable(const ItemInstance& instance, int level, bool isMaxLevel, int slot);
    void ParsePart(const ItemInstance& instance);

    PlayFabDataAssets _assets;
    Catalog* _cachedCatalog = nullptr;
    UserDeck* _cachedUserDeck = nullptr;
    UserInventory* _cachedInventory = nullptr;
    MetaInstanceDescriptors* _metaInstanceDescriptors = nullptr;
    std::optional<std::map<std::string, CatalogItem>> _cachedCatalogDict; // none before the first fetch
};

} // namespace Nimbrel::PlayFab
