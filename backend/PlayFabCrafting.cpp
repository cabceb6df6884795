/*
 * Sends craft and upgrade requests to the cloud scripts and mirrors their outcome in the client's
 * copies. CraftItem and UpgradeItem hand over the server's items as they come, while the hull,
 * skill and mod methods go through CraftRecord or UpgradeRecord, which also update inventory,
 * records, deck and currency. Both ways share SendCraft and SendUpgrade, which parse the answer
 * and pass it to an apply function whose error goes back to ExecuteCloudScript. The Kind structs
 * supply what differs between the three item classes, so the two templates hold the steps once.
 */
#include "backend/PlayFabCrafting.h"

#include "backend/ItemConversion.h"
#include "backend/ItemLevels.h"
#include "backend/PlayFabConnection.h"
#include "backend/PlayFabInventory.h"
#include "engine/Object.h"
#include "platform/JsonWriter.h"
#include "shell/analytics/EventBroadcaster.h"

#include <algorithm>
#include <cassert>
#include <utility>

namespace Nimbrel::PlayFab {

namespace {
using namespace DataModels;

// Binds the templates to the hull records: the types, the maps, the class name and the update
// calls. The other kinds must offer the same names, since the templates reach the records only
// through them.
struct HullKind {
    using Part = MetaHullPartInstance;
    using Item = MetaHullInstance;
    // Compared with the ItemClass of the server's answer, so it must match that text exactly.
    static constexpr const char* itemClass = "hull";
    // Returns a reference to the map itself; the templates write through it.
    static auto& Items(MetaInstanceDescriptors& d) { return d.metaHullInstances; }
    static auto& Parts(MetaInstanceDescriptors& d) { return d.metaPartHullInstances; }
    static std::string PartId(const MetaInstanceDescriptors& d, const Item& i) {
        return d.GetHullPartInstanceID(i);
    }
    static void StorePart(MetaInstanceDescriptors& d, const Part& p) { d.UpdateHullPartQuantity(p); }
    static void DeckParts(UserDeck& deck, const Part& p) { deck.UpdateDeckHullParts(p); }
    static void DeckItem(UserDeck& deck, const Item& i) { deck.UpdateDeckHull(i); }
    static void Stats(Item& i, const PlayFabDataAssets& a) { ItemLevels::ApplyHullStats(i, a); }
};
struct SkillKind {
    using Part = MetaSkillPartInstance;
    using Item = MetaSkillInstance;
    static constexpr const char* itemClass = "skill";
    static auto& Items(MetaInstanceDescriptors& d) { return d.metaSkillInstances; }
    static auto& Parts(MetaInstanceDescriptors& d) { return d.metaPartSkillInstances; }
    static std::string PartId(const MetaInstanceDescriptors& d, const Item& i) {
        return d.GetSkillPartInstanceID(i);
    }
    static void StorePart(MetaInstanceDescriptors& d, const Part& p) { d.UpdateSkillPartQuantity(p); }
    static void DeckParts(UserDeck& deck, const Part& p) { deck.UpdateDeckSkillParts(p); }
    static void DeckItem(UserDeck& deck, const Item& i) { deck.UpdateDeckSkill(i); }
    static void Stats(Item& i, const PlayFabDataAssets& a) { ItemLevels::ApplySkillStats(i, a); }
};
struct ModKind {
    using Part = MetaModPartInstance;
    using Item = MetaModInstance;
    static constexpr const char* itemClass = "mod";
    static auto& Items(MetaInstanceDescriptors& d) { return d.metaModInstances; }
    static auto& Parts(MetaInstanceDescriptors& d) { return d.metaPartModInstances; }
    static std::string PartId(const MetaInstanceDescriptors& d, const Item& i) {
        return d.GetModPartInstanceID(i);
    }
    static void StorePart(MetaInstanceDescriptors& d, const Part& p) { d.UpdateModPartQuantity(p); }
    static void DeckParts(UserDeck& deck, const Part& p) { deck.UpdateDeckModParts(p); }
    static void DeckItem(UserDeck& deck, const Item& i) { deck.UpdateDeckMod(i); }
    static void Stats(Item& i, const PlayFabDataAssets& a) { ItemLevels::ApplyModStats(i, a); }
};

// Only the first resource is counted as parts. A cost whose first entry has amount 20 gives 20,
// and a cost without resources gives 0.
int PartsSpent(const CraftInfo& cost) {
    return cost.resources.empty() ? 0 : cost.resources.front().amount;
}

// Builds an object with one string member, for example {"itemId":"abc"}, the argument shape that
// both requests here use.
Platform::JsonValue OneKey(const char* key, const std::string& value) {
    Platform::JsonWriter writer;
    writer.BeginObject();
    writer.Key(key);
    writer.String(value);
    writer.EndObject();
    return writer.ToValue();
}

// Wraps a callback that may be empty, so the failure paths can call it without a test. The wrapper
// is copied into both the code handler and the text handler of a request.
PlayFabCrafting::CodeCallback Safe(PlayFabCrafting::CodeCallback callback) {
    return [callback = std::move(callback)](NimbrelPlayFabErrorCode code) {
        if (callback)
            callback(code);
    };
}
} // namespace

PlayFabCrafting::PlayFabCrafting(const PlayFabDataAssets& assets)
    : _assets(assets), _craftLimits{{"hull", 5}, {"skill", 5}, {"mod", 10}} {
    // These assets are dereferenced later without a check, so they have to be set from the start.
    assert(assets.playerInfo && assets.userDeck && assets.metaInstanceDescriptors && assets.metaCraftInfo &&
           assets.metaShapes && assets.metaBalloons && assets.metaMods && assets.gameShapes &&
           assets.gameBalloons);
}

// Counts the held copies of the item and compares them with the limit of its class. With the hull
// limit of 5, four copies allow another craft and five refuse it.
bool PlayFabCrafting::CanCraft(const std::string& itemId) const {
    int count = 0;
    std::string itemClass;
    for (const auto& instance : Sibling<PlayFabInventory>(*this).cachedInventory())
        if (instance.ItemId == itemId) {
            ++count;
            itemClass = instance.ItemClass;
        }
    // The class is known only from a held copy. With none held it stays empty, no limit is found
    // and the craft is allowed; a class without a limit passes as well.
    auto limit = _craftLimits.find(itemClass);
    return limit == _craftLimits.end() || count < limit->second;
}

void PlayFabCrafting::CraftItem(const std::string& itemId, CraftSuccess onSuccess, OnFailure onFailure,
                                OnError onError, bool isTutorial) {
    // The caller's callback is wrapped as an apply function that reports success, so only sending
    // or parsing can fail here. This path does not touch the local copies.
    SendCraft(
        itemId, isTutorial,
        [onSuccess = std::move(onSuccess)](const std::vector<ItemInstance>& crafted) {
            if (onSuccess)
                onSuccess(crafted);
            return Engine::Result<void>();
        },
        std::move(onFailure), std::move(onError));
}

void PlayFabCrafting::UpgradeItem(const std::string& itemInstanceId, UpgradeSuccess onSuccess,
                                  OnFailure onFailure, OnError onError) {
    // As in CraftItem, the item is only handed over; mirroring it is left to the caller.
    SendUpgrade(
        itemInstanceId,
        [onSuccess = std::move(onSuccess)](const ItemInstance& upgraded) {
            if (onSuccess)
                onSuccess(upgraded);
            return Engine::Result<void>();
        },
        std::move(onFailure), std::move(onError));
}

void PlayFabCrafting::SendCraft(const std::string& itemId, bool isTutorial,
                                std::function<Engine::Result<void>(const std::vector<ItemInstance>&)> apply,
                                OnFailure onFailure, OnError onError) {
    // A refusal at the limit is reported at once, before this method returns, and no request is
    // sent.
    if (!CanCraft(itemId)) {
        if (onFailure)
            onFailure(NimbrelPlayFabErrorCode::ItemExceededLimit);
        return;
    }
    // Both scripts answer with a list under "itemsCrafted", so one handler serves the tutorial and
    // the normal craft.
    Sibling<PlayFabUtil>(*this).ExecuteCloudScript(
        isTutorial ? "TutorialCompleteCraft" : "CraftItem", OneKey("itemId", itemId),
        [apply = std::move(apply)](const Platform::JsonValue& result) -> Engine::Result<void> {
            auto value = result.Get("itemsCrafted");
            if (!value)
                return value.error();
            auto crafted = ReadItemInstances(*value);
            if (!crafted)
                return crafted.error();
            return apply(*crafted);
        },
        std::move(onFailure), std::move(onError));
}

void PlayFabCrafting::SendUpgrade(const std::string& itemInstanceId,
                                  std::function<Engine::Result<void>(const ItemInstance&)> apply,
                                  OnFailure onFailure, OnError onError) {
    // No limit is checked, since an upgrade adds no copy. The answer holds a single item, not a
    // list.
    Sibling<PlayFabUtil>(*this).ExecuteCloudScript(
        "UpgradeItem", OneKey("itemInstanceId", itemInstanceId),
        [apply = std::move(apply)](const Platform::JsonValue& result) -> Engine::Result<void> {
            auto value = result.Get("UpgradedItem");
            if (!value)
                return value.error();
            auto upgraded = ReadItemInstance(*value);
            if (!upgraded)
                return upgraded.error();
            return apply(*upgraded);
        },
        std::move(onFailure), std::move(onError));
}

// Crafts from a part record and mirrors the result: check the answer, add the items, pay the cost
// unless it was already paid, then give the caller the changed part and the new item.
template <class Kind>
void PlayFabCrafting::CraftRecord(const typename Kind::Part& part,
                                  RecordSuccess<typename Kind::Part, typename Kind::Item> onSuccess,
                                  CodeCallback onError) {
    const auto& done = _assets.playerInfo->tutorialsCompleted;
    // A list that is not there counts as a tutorial not yet done, so the tutorial script is chosen
    // then too.
    const bool isTutorial = !done || std::find(done->begin(), done->end(), "TutorialCraft") == done->end();
    // The handler may run after this component is destroyed, so it tests the reference and then
    // leaves without changes or callbacks.
    Engine::Ref<PlayFabCrafting> self(this);
    // The caller gets a single error callback: script codes pass through it unchanged, and text
    // errors arrive as GenericError.
    auto fail = Safe(std::move(onError));
    SendCraft(
        part.ProductItemId, isTutorial,
        [self, part,
         onSuccess = std::move(onSuccess)](const std::vector<ItemInstance>& crafted) -> Engine::Result<void> {
            auto* crafting = self.get();
            if (!crafting)
                return {};
            // Everything is checked before anything changes, so a refusal leaves no trace.
            if (crafted.empty())
                return Engine::Result<void>::Fail("\"itemsCrafted\" is empty");
            // The instance id is the key under which an item is found again, so one item without
            // an id refuses the whole answer.
            for (const auto& instance : crafted)
                if (instance.ItemInstanceId.empty())
                    return Engine::Result<void>::Fail("a crafted item has no instance id: " +
                                                      instance.ItemId);
            // The first item is the one looked up among this kind's records below, so its class
            // must fit; the classes of further items are not checked.
            if (crafted.front().ItemClass != Kind::itemClass)
                return Engine::Result<void>::Fail("the crafted item is not a " +
                                                  std::string(Kind::itemClass) + ": " +
                                                  crafted.front().ItemId);
            const PlayFabDataAssets& assets = crafting->_assets;
            PlayFabInventory& inventory = Sibling<PlayFabInventory>(*crafting);
            assets.playerInfo->AddCompletedTutorial("TutorialCraft");
            // A tutorial craft's answer given again after a lost one may find the item in the
            // copies already, taken from the server with what it cost: it is not paid twice.
            const bool held = inventory.HasItem(crafted.front().ItemInstanceId);
            // The test for a held item has to come before this loop, which adds that very item and
            // would make the test true for each craft.
            for (const auto& instance : crafted)
                inventory.AddOrUpdateItem(instance);
            typename Kind::Part changed = part;
            if (held) {
                // The copies already reflect the payment, so the stored part record is given to
                // the caller instead of the one captured at the call. If none is stored, the
                // captured one is used.
                const auto& parts = Kind::Parts(*assets.metaInstanceDescriptors);
                if (auto found = parts.find(part.ItemInstanceId); found != parts.end())
                    changed = found->second;
            } else {
                // With 30 parts and a cost of 20, 10 remain. The part record and the deck get this
                // count before the inventory is charged.
                changed.NumberOfParts -= PartsSpent(changed.CraftInfo);
                Kind::StorePart(*assets.metaInstanceDescriptors, changed);
                Kind::DeckParts(*assets.userDeck, changed);
                // A new item is reported as level 1.
                crafting->ConsumeCraftAndUpgradeResources(changed.ProductItemId, 1, changed.NumberOfParts,
                                                          changed.CraftInfo);
            }
            // Read only after the items were added, and copied, so the caller's record does not
            // alias the map entry.
            const typename Kind::Item item =
                Kind::Items(*assets.metaInstanceDescriptors)[crafted.front().ItemInstanceId];
            if (onSuccess)
                onSuccess(changed, item);
            return {};
        },
        fail, [fail](const std::string&) { fail(NimbrelPlayFabErrorCode::GenericError); });
}

// Upgrades an item and mirrors the result. The old cost is paid first; then the record gets its
// new level, cost and stats, and is written to the maps and the deck.
template <class Kind>
void PlayFabCrafting::UpgradeRecord(const typename Kind::Item& item,
                                    RecordSuccess<typename Kind::Part, typename Kind::Item> onSuccess,
                                    CodeCallback onError) {
    Engine::Ref<PlayFabCrafting> self(this);
    auto fail = Safe(std::move(onError));
    SendUpgrade(
        item.ItemInstanceId,
        [self, item, onSuccess = std::move(onSuccess)](const ItemInstance& upgraded) -> Engine::Result<void> {
            auto* crafting = self.get();
            if (!crafting)
                return {};
            // Checked before the first change, so an answer about another item or class leaves the
            // copies as they were.
            if (upgraded.ItemInstanceId != item.ItemInstanceId || upgraded.ItemClass != Kind::itemClass)
                return Engine::Result<void>::Fail("\"UpgradedItem\" is not the item sent: " +
                                                  upgraded.ItemInstanceId);
            const PlayFabDataAssets& assets = crafting->_assets;
            MetaInstanceDescriptors& records = *assets.metaInstanceDescriptors;
            Sibling<PlayFabInventory>(*crafting).AddOrUpdateItem(upgraded);
            // The level comes from the server's item and is not counted up locally, so the copy
            // follows the server even if it was behind.
            const int level = crafting->GetItemLevel(upgraded);
            const bool isMax = crafting->IsMaxLevel(upgraded.ItemId, level);

            // Without a part record (the hangar offers no such upgrade) only the counts are mirrored.
            typename Kind::Part part;
            part.ProductItemId = item.ItemId;
            part.NumberOfParts = item.NumberOfParts;
            const std::string partId = Kind::PartId(records, item);
            if (auto found = Kind::Parts(records).find(partId);
                !partId.empty() && found != Kind::Parts(records).end())
                part = found->second;

            // Starts from the item as it was sent, whose CraftInfo is still the price of this
            // upgrade.
            typename Kind::Item changed = item;
            // Must be taken before CraftInfo is replaced below, or the next price would be
            // subtracted instead of the one paid.
            const int spent = PartsSpent(changed.CraftInfo);
            // Item and part both carry the part count, so both are lowered: with 50 each and a
            // cost of 20, both show 30.
            changed.NumberOfParts -= spent;
            part.NumberOfParts -= spent;
            // Charges the old cost too, so this call also has to stay ahead of the new CraftInfo.
            crafting->ConsumeCraftAndUpgradeResources(changed.ItemId, level, part.NumberOfParts,
                                                      changed.CraftInfo);

            changed.CraftInfo = crafting->GetCraftInfo(isMax, level, upgraded);
            changed.IsMaxLevel = isMax;
            changed.Level = level;
            // Runs after Level is set, because the stats are applied to the record as it stands.
            Kind::Stats(changed, assets);
            // Replaces the whole entry, and comes after the inventory update so that this record
            // is the one that remains.
            Kind::Items(records)[changed.ItemInstanceId] = changed;
            if (!part.ItemInstanceId.empty())
                Kind::StorePart(records, part);
            Kind::DeckParts(*assets.userDeck, part);
            Kind::DeckItem(*assets.userDeck, changed);
            if (onSuccess)
                onSuccess(part, changed);
            return {};
        },
        fail, [fail](const std::string&) { fail(NimbrelPlayFabErrorCode::GenericError); });
}

// This and the five methods below choose the Kind and so instantiate the templates, whose bodies
// exist only in this source file.
void PlayFabCrafting::CraftHull(const MetaHullPartInstance& part,
                                RecordSuccess<MetaHullPartInstance, MetaHullInstance> onSuccess,
                                CodeCallback onError) {
    CraftRecord<HullKind>(part, std::move(onSuccess), std::move(onError));
}
void PlayFabCrafting::CraftSkill(const MetaSkillPartInstance& part,
                                 RecordSuccess<MetaSkillPartInstance, MetaSkillInstance> onSuccess,
                                 CodeCallback onError) {
    CraftRecord<SkillKind>(part, std::move(onSuccess), std::move(onError));
}
void PlayFabCrafting::CraftMod(const MetaModPartInstance& part,
                               RecordSuccess<MetaModPartInstance, MetaModInstance> onSuccess,
                               CodeCallback onError) {
    CraftRecord<ModKind>(part, std::move(onSuccess), std::move(onError));
}
void PlayFabCrafting::UpgradeHull(const MetaHullInstance& item,
                                  RecordSuccess<MetaHullPartInstance, MetaHullInstance> onSuccess,
                                  CodeCallback onError) {
    UpgradeRecord<HullKind>(item, std::move(onSuccess), std::move(onError));
}
void PlayFabCrafting::UpgradeSkill(const MetaSkillInstance& item,
                                   RecordSuccess<MetaSkillPartInstance, MetaSkillInstance> onSuccess,
                                   CodeCallback onError) {
    UpgradeRecord<SkillKind>(item, std::move(onSuccess), std::move(onError));
}
void PlayFabCrafting::UpgradeMod(const MetaModInstance& item,
                                 RecordSuccess<MetaModPartInstance, MetaModInstance> onSuccess,
                                 CodeCallback onError) {
    UpgradeRecord<ModKind>(item, std::move(onSuccess), std::move(onError));
}

// Level, maximum and cost all come from ItemLevels, so the rules for them are kept in one place.
int PlayFabCrafting::GetItemLevel(const ItemInstance& instance) const {
    return ItemLevels::LevelOf(instance);
}

bool PlayFabCrafting::IsMaxLevel(const std::string& itemId, int level) const {
    return ItemLevels::IsMaxLevel(*_assets.metaCraftInfo, itemId, level);
}

CraftInfo PlayFabCrafting::GetCraftInfo(bool isMaxLevel, int level, const ItemInstance& instance) const {
    return ItemLevels::CostOf(*_assets.metaCraftInfo, instance.ItemId, level, isMaxLevel);
}

// Takes the gold and the resources from the local copies and sends one event for the item and one
// for each resource. Callers store the item first and pass the part count that is left after
// payment.
void PlayFabCrafting::ConsumeCraftAndUpgradeResources(const std::string& itemId, int level, int partsLeft,
                                                      const CraftInfo& cost) {
    PlayFabInventory& inventory = Sibling<PlayFabInventory>(*this);
    _assets.playerInfo->SubtractCurrency("GO", cost.gold, false);
    // The total is read from the inventory, which the callers have already updated with the item.
    EventBroadcaster::Broadcast("game_resource_update",
                                {{"name", itemId},
                                 {"type", "equipable"},
                                 {"subtype", cost.itemClass},
                                 {"amount", "1"},
                                 {"new_total", std::to_string(inventory.GetItemAmountByItemId(itemId))},
                                 {"context", "undefined"},
                                 {"location", "undefined"},
                                 {"value", "level-" + std::to_string(level)}});
    for (const auto& resource : cost.resources) {
        // Resources leave the inventory one entry at a time. The event shows the amount as
        // negative: a cost of 20 is sent as "-20".
        inventory.RemoveItemQuantity(resource.itemId, resource.amount);
        EventBroadcaster::Broadcast("game_resource_update", {{"name", resource.itemId},
                                                             {"type", "material"},
                                                             {"subtype", "part-" + cost.itemClass},
                                                             {"amount", std::to_string(-resource.amount)},
                                                             {"new_total", std::to_string(partsLeft)},
                                                             {"context", "undefined"},
                                                             {"location", "undefined"},
                                                             {"value", "null"}});
    }
}

} // namespace Nimbrel::PlayFab
