/*
 * Keeps the cached catalog and item instances, answers queries from them, and asks the server when
 * a fetch is made without the cache. AddOrUpdateItem writes an instance into the cached list and
 * then parses it by class into the typed hull, skill, mod, part or material records, passing
 * changes on to the deck. ResyncWithServer sends a whole server inventory down that same path.
 * Replies that touch the caches first check that the component still exists. The caches live in
 * shared assets, so a change made here is seen by other holders of those assets.
 */
#include "backend/PlayFabInventory.h"

#include "backend/ItemConversion.h"
#include "backend/ItemLevels.h"
#include "backend/PlayFabConnection.h"
#include "backend/PlayFabErrorHandler.h"
#include "data/PlayerInfo.h"
#include "engine/Log.h"
#include "engine/Object.h"
#include "platform/backend/BackendClient.h"

#include <algorithm>
#include <cassert>
#include <utility>

namespace Nimbrel::PlayFab {

namespace {
bool Contains(const std::vector<std::string>& list, const std::string& value) {
    return std::find(list.begin(), list.end(), value) != list.end();
}

// Copies the matching elements in their original order; the source list is left as it was.
template <class T, class Keep> std::vector<T> Filter(const std::vector<T>& items, Keep keep) {
    std::vector<T> out;
    for (const auto& item : items)
        if (keep(item))
            out.push_back(item);
    return out;
}

// Erases each occurrence and searches again from the start, so "part-x" without "part-" gives "x".
// The text to remove must not be empty: an empty match is found at 0 every time and the loop would
// not end.
std::string ReplaceAll(std::string text, const std::string& what) {
    for (auto at = text.find(what); at != std::string::npos; at = text.find(what))
        text.erase(at, what.size());
    return text;
}

// The stored record of a class: add when new, else replace and refresh the deck's copy.
template <class Records, class Record, class UpdateDeck>
void Store(Records& records, const Record& record, int slot, UpdateDeck updateDeck) {
    // try_emplace leaves an existing record untouched, which is why the replacement below is a
    // separate step. A negative slot means the item is not equipped, so the deck has no copy to
    // refresh.
    auto [it, added] = records.try_emplace(record.ItemInstanceId, record);
    if (added)
        return;
    it->second = record;
    if (slot >= 0)
        updateDeck(record);
}
} // namespace

// The asset pointers are borrowed and are used later without null checks, hence the asserts.
// playerInfo is left out of them because ResyncWithServer tests it before use.
PlayFabInventory::PlayFabInventory(const PlayFabDataAssets& assets)
    : _assets(assets), _cachedCatalog(assets.catalog), _cachedUserDeck(assets.userDeck),
      _cachedInventory(assets.userInventory), _metaInstanceDescriptors(assets.metaInstanceDescriptors) {
    assert(_cachedCatalog && _cachedUserDeck && _cachedInventory && _metaInstanceDescriptors);
    assert(assets.metaCraftInfo && assets.metaShapes && assets.metaBalloons && assets.metaMods &&
           assets.gameShapes && assets.gameBalloons);
}

// With useCached the callback runs before this method returns and gets whatever the cached list
// holds, even if it is empty. Otherwise it runs when the reply arrives. Either way it receives a
// reference to the cached list itself, so a caller that wants to keep the items must copy them.
void PlayFabInventory::FecthCatalog(const std::string& catalogVersion, CatalogCallback onSuccess,
                                    ErrorCallback onError, bool useCached) {
    if (useCached) {
        if (onSuccess)
            onSuccess(_cachedCatalog->items);
        return;
    }
    Platform::Backend::GetCatalogItemsRequest request;
    request.CatalogVersion = catalogVersion;
    // The reply can come after this component is gone, so the callback holds a checked reference
    // instead of a bare this. In that case it returns without calling onSuccess.
    Engine::Ref<PlayFabInventory> self(this);
    Sibling<PlayFabConnection>(*this).client().GetCatalogItems(
        request,
        [self, onSuccess = std::move(onSuccess)](const Platform::Backend::GetCatalogItemsResult& result) {
            auto* inventory = self.get();
            if (!inventory)
                return;
            // The list and the index are both built in locals and moved in together, so the two
            // stay in step and a failed request leaves the old catalog in place.
            CatalogItems items;
            std::map<std::string, CatalogItem> index;
            for (const auto& item : result.Catalog) {
                items.push_back(ToCatalogItem(item));
                // The index holds its own copy of the item, so moving the list afterwards does not
                // affect it. If two entries share an id, emplace keeps the first.
                index.emplace(item.ItemId, items.back());
            }
            inventory->_cachedCatalog->items = std::move(items);
            inventory->_cachedCatalogDict = std::move(index);
            if (onSuccess)
                onSuccess(inventory->_cachedCatalog->items);
        },
        [onError = std::move(onError)](const Platform::Backend::ServiceError&) {
            if (onError)
                onError();
        });
}

// Fetches first and filters in the callback, so the cache holds the full catalog whatever classes
// were asked for. An empty class list passes all items through.
void PlayFabInventory::GetItemsByClasses(const Classes& classes, const std::string& catalogVersion,
                                         CatalogCallback onSuccess, ErrorCallback onError, bool useCached) {
    FecthCatalog(
        catalogVersion,
        [classes, onSuccess = std::move(onSuccess)](const CatalogItems& items) {
            if (onSuccess)
                onSuccess(ApplyItemClassesFilter(items, classes));
        },
        std::move(onError), useCached);
}

// Answers from the cache before returning; on this path the version is not used and onError is not
// called.
void PlayFabInventory::GetItemsByClasses(const Classes& classes, CatalogCallback onSuccess,
                                         ErrorCallback onError) {
    GetItemsByClasses(classes, "", std::move(onSuccess), std::move(onError), true);
}

void PlayFabInventory::GetItemsByIds(const std::vector<std::string>& ids, const std::string& catalogVersion,
                                     CatalogCallback onSuccess, ErrorCallback onError, bool useCached) {
    FecthCatalog(
        catalogVersion,
        [ids, onSuccess = std::move(onSuccess)](const CatalogItems& items) {
            if (!onSuccess)
                return;
            // No ids means no filter. Testing it here hands over the fetched list directly and
            // saves the copy that the filter would return.
            if (ids.empty())
                onSuccess(items);
            else
                onSuccess(ApplyItemIdsFilter(items, ids));
        },
        std::move(onError), useCached);
}

void PlayFabInventory::GetItemsByIds(const std::vector<std::string>& ids, CatalogCallback onSuccess,
                                     ErrorCallback onError) {
    GetItemsByIds(ids, "", std::move(onSuccess), std::move(onError), true);
}

// An item qualifies when it carries at least one of the requested tags; with no tags requested,
// the whole catalog is passed on.
void PlayFabInventory::GetItemsByTag(const std::vector<std::string>& tags, const std::string& catalogVersion,
                                     CatalogCallback onSuccess, ErrorCallback onError, bool useCached) {
    FecthCatalog(
        catalogVersion,
        [tags, onSuccess = std::move(onSuccess)](const CatalogItems& items) {
            if (!onSuccess)
                return;
            if (tags.empty())
                onSuccess(items);
            else
                onSuccess(ApplyItemTagsFilter(items, tags));
        },
        std::move(onError), useCached);
}

void PlayFabInventory::GetItemsByTag(const std::vector<std::string>& tags, CatalogCallback onSuccess,
                                     ErrorCallback onError) {
    GetItemsByTag(tags, "", std::move(onSuccess), std::move(onError), true);
}

// Looks only in the index, which a completed server fetch in FecthCatalog fills. Before that,
// onError runs even if the cached catalog list already has items. One of the two callbacks runs
// before this method returns.
void PlayFabInventory::GetItemById(const std::string& itemId,
                                   const std::function<void(const CatalogItem&)>& onSuccess,
                                   const ErrorCallback& onError) const {
    if (_cachedCatalogDict) {
        auto it = _cachedCatalogDict->find(itemId);
        if (it != _cachedCatalogDict->end()) {
            if (onSuccess)
                onSuccess(it->second);
            return;
        }
    }
    if (onError)
        onError();
}

// Works like FecthCatalog, but for the player's instances. A server reply replaces the cached list
// alone: the typed records and the deck are not rebuilt here, as they are in ResyncWithServer.
void PlayFabInventory::FecthInventory(InstancesCallback onSuccess, ErrorCallback onError, bool useCached) {
    if (useCached) {
        if (onSuccess)
            onSuccess(_cachedInventory->itemInstances);
        return;
    }
    Engine::Ref<PlayFabInventory> self(this);
    Sibling<PlayFabConnection>(*this).client().GetUserInventory(
        {},
        [self, onSuccess = std::move(onSuccess)](const Platform::Backend::GetUserInventoryResult& result) {
            auto* inventory = self.get();
            if (!inventory)
                return;
            // Converted into a local first, so the cached list changes in one step.
            Instances instances;
            for (const auto& instance : result.Inventory)
                instances.push_back(ToItemInstance(instance));
            inventory->_cachedInventory->itemInstances = std::move(instances);
            if (onSuccess)
                onSuccess(inventory->_cachedInventory->itemInstances);
        },
        [onError = std::move(onError)](const Platform::Backend::ServiceError&) {
            if (onError)
                onError();
        });
}

// Reads the cache and calls back before returning; the error callback and the cache flag have no
// effect. Without a filter the callback sees the live list, with one it sees a temporary copy, so
// neither reference should be kept.
void PlayFabInventory::GetInstancesByClasses(const Classes& classes, const InstancesCallback& onSuccess,
                                             const ErrorCallback& /*onError*/, bool /*useCached*/) const {
    if (!onSuccess)
        return;
    if (classes.empty())
        onSuccess(_cachedInventory->itemInstances);
    else
        onSuccess(ApplyInstanceClassesFilter(_cachedInventory->itemInstances, classes));
}

// The ids are item ids, not instance ids, so one id can bring back several instances. Use
// GetItemInstance to find a single one.
void PlayFabInventory::GetInstancesById(const std::vector<std::string>& ids,
                                        const InstancesCallback& onSuccess, const ErrorCallback& /*onError*/,
                                        bool /*useCached*/) const {
    if (!onSuccess)
        return;
    if (ids.empty())
        onSuccess(_cachedInventory->itemInstances);
    else
        onSuccess(ApplyInstanceIdsFilter(_cachedInventory->itemInstances, ids));
}

// The pointer leads into the cached vector, so it is valid only until the list is next changed or
// replaced. Null when no instance has the id.
const ItemInstance* PlayFabInventory::GetItemInstance(const std::string& itemInstanceId) const {
    for (const auto& instance : _cachedInventory->itemInstances)
        if (instance.ItemInstanceId == itemInstanceId)
            return &instance;
    return nullptr;
}

// Counts instances, not uses: one stack with 7 remaining uses adds 1 to the result.
int PlayFabInventory::GetItemAmountByItemId(const std::string& itemId) const {
    return static_cast<int>(std::count_if(_cachedInventory->itemInstances.begin(),
                                          _cachedInventory->itemInstances.end(),
                                          [&](const ItemInstance& i) { return i.ItemId == itemId; }));
}

int PlayFabInventory::GetItemAmountByClass(const std::string& itemClass) const {
    return static_cast<int>(std::count_if(_cachedInventory->itemInstances.begin(),
                                          _cachedInventory->itemInstances.end(),
                                          [&](const ItemInstance& i) { return i.ItemClass == itemClass; }));
}

// A live reference: later additions, removals and fetches show through it, and iterators taken
// from it do not survive them.
const PlayFabInventory::Instances& PlayFabInventory::cachedInventory() const {
    return _cachedInventory->itemInstances;
}

// The default covers both an instance without custom data and a missing key. A key stored with an
// empty value returns that empty value.
std::string PlayFabInventory::GetCustomData(const ItemInstance& instance, const std::string& key,
                                            const std::string& defaultValue) {
    if (!instance.CustomData)
        return defaultValue;
    auto it = instance.CustomData->find(key);
    return it == instance.CustomData->end() ? defaultValue : it->second;
}

PlayFabInventory::CatalogItems PlayFabInventory::ApplyItemTagsFilter(const CatalogItems& items,
                                                                     const std::vector<std::string>& tags) {
    if (tags.empty())
        return items;
    // One shared tag is enough. An item without tags is dropped as soon as a tag is requested.
    return Filter(items, [&](const CatalogItem& item) {
        return std::any_of(item.Tags.begin(), item.Tags.end(),
                           [&](const std::string& t) { return Contains(tags, t); });
    });
}

PlayFabInventory::CatalogItems PlayFabInventory::ApplyItemClassesFilter(const CatalogItems& items,
                                                                        const Classes& classes) {
    if (classes.empty())
        return items;
    return Filter(items, [&](const CatalogItem& item) { return Contains(classes, item.ItemClass); });
}

PlayFabInventory::CatalogItems PlayFabInventory::ApplyItemIdsFilter(const CatalogItems& items,
                                                                    const std::vector<std::string>& ids) {
    if (ids.empty())
        return items;
    return Filter(items, [&](const CatalogItem& item) { return Contains(ids, item.ItemId); });
}

PlayFabInventory::Instances PlayFabInventory::ApplyInstanceClassesFilter(const Instances& instances,
                                                                         const Classes& classes) {
    if (classes.empty())
        return instances;
    return Filter(instances, [&](const ItemInstance& i) { return Contains(classes, i.ItemClass); });
}

PlayFabInventory::Instances PlayFabInventory::ApplyInstanceIdsFilter(const Instances& instances,
                                                                     const std::vector<std::string>& ids) {
    if (ids.empty())
        return instances;
    // Compares ItemId, so the instances of the same item are kept or dropped together.
    return Filter(instances, [&](const ItemInstance& i) { return Contains(ids, i.ItemId); });
}

// Instance ids are unique in the cached list as far as this method is concerned: a known id is
// overwritten in place and keeps its position, a new one goes to the end.
void PlayFabInventory::AddOrUpdateItem(const ItemInstance& instance) {
    auto& list = _cachedInventory->itemInstances;
    auto it = std::find_if(list.begin(), list.end(), [&](const ItemInstance& i) {
        return i.ItemInstanceId == instance.ItemInstanceId;
    });
    if (it != list.end())
        *it = instance;
    else
        list.push_back(instance);
    // Parsing comes after the list is written, because ParseEquipable reads part stacks back from
    // the cached inventory.
    ParsePlayfabItem(instance);
}

// Changes the cached list only; the typed records and the deck are not touched. An unknown id does
// nothing.
void PlayFabInventory::RemoveItem(const std::string& itemInstanceId) {
    auto& list = _cachedInventory->itemInstances;
    auto it = std::find_if(list.begin(), list.end(),
                           [&](const ItemInstance& i) { return i.ItemInstanceId == itemInstanceId; });
    if (it != list.end())
        list.erase(it);
}

// Takes uses from the stacks of an item in list order, all or nothing. With stacks of 3 and 5 and
// a quantity of 4, the first stack is emptied and erased and the second is left with 4. Zero or a
// negative quantity changes nothing. The typed records are not updated here.
void PlayFabInventory::RemoveItemQuantity(const std::string& itemId, int quantity) {
    auto& list = _cachedInventory->itemInstances;
    // Summed in a wider type so that several large stacks cannot overflow an int. An instance
    // without RemainingUses counts as 0.
    long long held = 0;
    for (const auto& instance : list)
        if (instance.ItemId == itemId)
            held += instance.RemainingUses.value_or(0);
    if (held < quantity) {
        // Taking part of what was spent would leave the cache matching neither side.
        for (const auto& instance : list)
            if (instance.ItemId == itemId)
                Engine::Log::Error("Trying to remove " + std::to_string(quantity) +
                                   " uses from item with instanceId: " + instance.ItemInstanceId +
                                   " - remainingUses: " +
                                   (instance.RemainingUses ? std::to_string(*instance.RemainingUses) : ""));
        return;
    }
    int left = quantity;
    for (auto it = list.begin(); it != list.end() && left > 0;) {
        // Instances without uses are stepped over and stay in the list; this test also guarantees
        // that RemainingUses has a value when it is dereferenced below.
        if (it->ItemId != itemId || it->RemainingUses.value_or(0) <= 0) {
            ++it;
            continue;
        }
        int take = std::min(left, *it->RemainingUses);
        *it->RemainingUses -= take;
        left -= take;
        // erase returns the next element, so the iterator moves on only in the other branch;
        // advancing in both would skip a stack.
        if (*it->RemainingUses == 0)
            it = list.erase(it);
        else
            ++it;
    }
}

// Chooses the record type from the item class. The class strings must match exactly, and an
// instance of another class stays in the cached list without getting a record.
void PlayFabInventory::ParsePlayfabItem(const ItemInstance& instance) {
    const int level = ItemLevels::LevelOf(instance);
    const bool isMaxLevel = ItemLevels::IsMaxLevel(*_assets.metaCraftInfo, instance.ItemId, level);
    // The slot is looked up by instance id, since two copies of one item can differ in whether
    // they are equipped.
    const int slot = _cachedUserDeck->GetSlotNumberByEquippedInstanceId(instance.ItemInstanceId);
    const std::string& itemClass = instance.ItemClass;
    if (itemClass == "hull" || itemClass == "skill" || itemClass == "mod")
        ParseEquipable(instance, level, isMaxLevel, slot);
    else if (itemClass == "part-hull" || itemClass == "part-skill" || itemClass == "part-mod")
        ParsePart(instance);
    else if (itemClass == "material")
        _metaInstanceDescriptors->metaMaterialInstances[instance.ItemInstanceId] =
            DataModels::MetaMaterialInstance{instance.ItemId, instance.ItemClass, instance.ItemInstanceId,
                                             instance.RemainingUses.value_or(0)};
}

// Builds a complete new record from the instance and the level tables, then hands it to Store.
// Nothing is carried over from an earlier record, so a field that is not set here falls back to
// its default.
void PlayFabInventory::ParseEquipable(const ItemInstance& instance, int level, bool isMaxLevel, int slot) {
    const DataModels::CraftInfo cost =
        ItemLevels::CostOf(*_assets.metaCraftInfo, instance.ItemId, level, isMaxLevel);
    int partsOwned = 0;
    // The first resource of the cost is taken as the item's parts, and the count comes from the
    // first cached instance with that id. An empty cost or no such instance gives 0; the check
    // also keeps front() off an empty list.
    if (!cost.resources.empty())
        if (const ItemInstance* parts = _cachedInventory->GetFirstInstanceById(cost.resources.front().itemId))
            partsOwned = parts->RemainingUses.value_or(0);

    // The three record types share these field names, so one generic lambda fills them all. A
    // field added here must exist in each of them.
    auto fill = [&](auto& record) {
        record.ItemId = instance.ItemId;
        record.ItemClass = instance.ItemClass;
        record.ItemInstanceId = instance.ItemInstanceId;
        record.NumberOfParts = partsOwned;
        record.EquippedSlot = slot;
        record.Level = level;
        record.IsMaxLevel = isMaxLevel;
        record.CraftInfo = cost;
    };
    auto& records = *_metaInstanceDescriptors;
    if (instance.ItemClass == "hull") {
        DataModels::MetaHullInstance hull;
        fill(hull);
        ItemLevels::ApplyHullStats(hull, _assets);
        // A hull missing from the game shape table keeps its default shape info; find is used so
        // that the lookup does not insert an entry.
        auto shape = _assets.gameShapes->map.find(hull.ItemId);
        if (shape != _assets.gameShapes->map.end())
            hull.CurrentGameShapeInfo = shape->second;
        Store(records.metaHullInstances, hull, slot,
              [&](const auto& r) { _cachedUserDeck->UpdateDeckHull(r); });
    } else if (instance.ItemClass == "skill") {
        DataModels::MetaSkillInstance skill;
        fill(skill);
        ItemLevels::ApplySkillStats(skill, _assets);
        Store(records.metaSkillInstances, skill, slot,
              [&](const auto& r) { _cachedUserDeck->UpdateDeckSkill(r); });
    } else {
        // Reached for "mod" only, because ParsePlayfabItem sends just three classes here. A new
        // equipable class needs its own branch, or it would be stored as a mod.
        DataModels::MetaModInstance mod;
        fill(mod);
        ItemLevels::ApplyModStats(mod, _assets);
        Store(records.metaModInstances, mod, slot, [&](const auto& r) { _cachedUserDeck->UpdateDeckMod(r); });
    }
}

// Turns a stack of parts into a record that describes the item it builds. The product id is the
// part id without "part-", so "part-x" leads to the cost and stats of "x"; the tables must use
// that naming.
void PlayFabInventory::ParsePart(const ItemInstance& instance) {
    const std::string product = ReplaceAll(instance.ItemId, "part-");
    const DataModels::CraftInfo cost = ItemLevels::CostOf(*_assets.metaCraftInfo, product, 1, true);
    auto fill = [&](auto& record) {
        record.ItemId = instance.ItemId;
        record.ItemClass = instance.ItemClass;
        record.ItemInstanceId = instance.ItemInstanceId;
        // For a part the count is the uses left in this very stack, whereas an equipable record
        // looks up another instance to get it.
        record.NumberOfParts = instance.RemainingUses.value_or(0);
        record.ProductItemId = product;
        record.CraftInfo = cost;
    };
    auto& records = *_metaInstanceDescriptors;
    if (instance.ItemClass == "part-hull") {
        DataModels::MetaHullPartInstance part;
        fill(part);
        // A temporary product record, there only so that the stats helper for finished items can
        // fill it. Its shape info is copied into the part and the rest is discarded.
        DataModels::MetaHullInstance level1;
        level1.ItemId = product;
        level1.IsMaxLevel = true;
        ItemLevels::ApplyHullStats(level1, _assets);
        part.CurrentMetaShapeInfo = level1.CurrentMetaShapeInfo;
        records.UpdateHullPartQuantity(part);
        _cachedUserDeck->UpdateDeckHullParts(part);
    } else if (instance.ItemClass == "part-skill") {
        DataModels::MetaSkillPartInstance part;
        fill(part);
        DataModels::MetaSkillInstance level1;
        level1.ItemId = product;
        level1.IsMaxLevel = true;
        ItemLevels::ApplySkillStats(level1, _assets);
        part.CurrentMetaBalloonInfo = level1.CurrentMetaBalloonInfo;
        // A skill part takes over two stat blocks, while hull and mod parts take one.
        part.CurrentGameSkillInfo = level1.CurrentGameSkillInfo;
        records.UpdateSkillPartQuantity(part);
        _cachedUserDeck->UpdateDeckSkillParts(part);
    } else {
        DataModels::MetaModPartInstance part;
        fill(part);
        DataModels::MetaModInstance level1;
        level1.ItemId = product;
        level1.IsMaxLevel = true;
        ItemLevels::ApplyModStats(level1, _assets);
        part.CurrentMetaModInfo = level1.CurrentMetaModInfo;
        records.UpdateModPartQuantity(part);
        _cachedUserDeck->UpdateDeckModParts(part);
    }
}

// Brings the cached list, the records and the balances in line with the server. onDone runs last,
// when all of these are updated, and it does not run if the request fails.
void PlayFabInventory::ResyncWithServer(std::function<void()> onDone) {
    Engine::Ref<PlayFabInventory> self(this);
    Sibling<PlayFabConnection>(*this).client().GetUserInventory(
        {},
        [self, onDone = std::move(onDone)](const Platform::Backend::GetUserInventoryResult& result) {
            auto* inventory = self.get();
            if (!inventory)
                return;
            auto& list = inventory->_cachedInventory->itemInstances;
            // Drops cached instances the server no longer lists, matched by instance id. The rest
            // are kept and overwritten in place by the loop below, so surviving items hold their
            // order.
            std::erase_if(list, [&](const ItemInstance& cached) {
                return std::none_of(result.Inventory.begin(), result.Inventory.end(), [&](const auto& held) {
                    return held.ItemInstanceId == cached.ItemInstanceId;
                });
            });
            // Goes through AddOrUpdateItem, not a plain list assignment, so that each instance is
            // parsed again and its record and deck copy follow.
            for (const auto& instance : result.Inventory)
                inventory->AddOrUpdateItem(ToItemInstance(instance));
            // The player asset is optional; without it the balances are skipped and the items are
            // still updated. Only currencies present in the reply are set.
            if (auto* player = inventory->_assets.playerInfo)
                for (const auto& [code, balance] : result.VirtualCurrency)
                    player->SetCurrency(code, static_cast<int>(balance), false);
            if (onDone)
                onDone();
        },
        [](const Platform::Backend::ServiceError&) {});
}

// Sends the purchase and passes the result on. The caches are not changed here, so a caller that
// needs the bought items in them has to add them or resync.
void PlayFabInventory::PurchaseItem(
    const std::string& storeId, const std::string& itemId, const std::string& currency, int price,
    std::function<void(const Platform::Backend::PurchaseItemResult&)> onSuccess,
    std::function<void(int errorCode)> onError) {
    Platform::Backend::PurchaseItemRequest request;
    request.StoreId = storeId;
    request.ItemId = itemId;
    request.VirtualCurrency = currency;
    request.Price = price;
    // Built before sending, because the failure callback needs these values after the parameters
    // are gone.
    const std::string message = "Error purchasing. StoreId: " + storeId + ". ItemId: " + itemId +
                                ". Currency: " + currency + ". Price: " + std::to_string(price);
    Engine::Ref<PlayFabInventory> self(this);
    Sibling<PlayFabConnection>(*this).client().PurchaseItem(
        request,
        [onSuccess = std::move(onSuccess)](const Platform::Backend::PurchaseItemResult& result) {
            if (onSuccess)
                onSuccess(result);
        },
        [self, message, onError = std::move(onError)](const Platform::Backend::ServiceError& error) {
            // Reporting needs the component to reach its sibling, but the caller's onError does
            // not, so it runs with the error code even when the component is gone.
            if (auto* inventory = self.get())
                Sibling<PlayFabErrorHandler>(*inventory).HandleError(error.Error, message);
            if (onError)
                onError(error.ErrorCode);
        });
}

} // namespace Nimbrel::PlayFab
