/*
 * Asks the cloud scripts for a chest's possible contents or for its opening, and reads their JSON
 * answers into records. The static parsers only build values; the two request methods call them
 * inside the answer handler and return a parse error to ExecuteCloudScript. An opening is then
 * applied in order: granted items, currencies, removal of the chest, and last the caller's
 * callback.
 */
#include "backend/PlayFabChest.h"

#include "backend/ItemConversion.h"
#include "backend/PlayFabConnection.h"
#include "backend/PlayFabInventory.h"
#include "engine/Object.h"
#include "platform/JsonMapper.h"
#include "platform/JsonWriter.h"

#include <cassert>
#include <utility>

namespace Nimbrel::PlayFab {

namespace {
// The scripts take the id as a bare JSON string, not as an object with a key. The writer does the
// quoting and escaping.
Platform::JsonValue JsonString(const std::string& text) {
    Platform::JsonWriter writer;
    writer.String(text);
    return writer.ToValue();
}

// A failed lookup is passed on as it is. A mapping failure gets the key put in front, so the
// message tells which part of the answer was unreadable.
template <class T> Engine::Result<T> MapKey(const Platform::JsonValue& result, const char* key) {
    auto value = result.Get(key);
    if (!value)
        return value.error();
    auto mapped = Platform::JsonMapper::FromValue<T>(*value);
    if (!mapped)
        return Engine::Result<T>::Fail(std::string("\"") + key + "\": " + mapped.error().Message);
    return mapped;
}
} // namespace

PlayFabChest::PlayFabChest(const PlayFabDataAssets& assets) : _playerInfo(assets.playerInfo) {
    assert(_playerInfo);
}

Engine::Result<ChestRewards> PlayFabChest::ParseChestRewards(const Platform::JsonValue& result) {
    PlayFab::ChestRewards rewards;
    // Either key alone is enough to have both read, so amounts and quantities arrive together or
    // the parse fails. With neither key the chest simply has no currencies and both maps stay
    // empty.
    if (result.Has("Currencies") || result.Has("CurrenciesQuantity")) {
        auto currencies = MapKey<std::map<std::string, int>>(result, "Currencies");
        if (!currencies)
            return currencies.error();
        auto quantities = MapKey<std::map<std::string, DropAmountData>>(result, "CurrenciesQuantity");
        if (!quantities)
            return quantities.error();
        rewards.currencies = std::move(*currencies);
        rewards.currenciesQuantity = std::move(*quantities);
    }
    auto drops = MapKey<std::vector<ChestDropItem>>(result, "ChestItemsWeight");
    if (!drops)
        return drops.error();
    auto amounts = MapKey<std::vector<DropAmountData>>(result, "ItemsQuantity");
    if (!amounts)
        return amounts.error();
    // Drops and amounts are moved in only once both have been read.
    rewards.chestDropItems = std::move(*drops);
    rewards.dropAmount = std::move(*amounts);
    return rewards;
}

Engine::Result<UnlockChestResult> PlayFabChest::ParseUnlockChestResult(const Platform::JsonValue& result) {
    UnlockChestResult out;
    auto unlock = result.GetObject("UnlockResult");
    if (!unlock)
        return unlock.error();
    // A missing or null list means that nothing was granted and is no error; a list that is there
    // must be readable.
    if (auto granted = unlock->Find("GrantedItems"); granted && !granted->IsNull()) {
        auto items = ReadItemInstances(*granted);
        if (!items)
            return Engine::Result<UnlockChestResult>::Fail("\"GrantedItems\": " + items.error().Message);
        out.UnlockResult.GrantedItems = std::move(*items);
    }
    // The pairs tie a key to the field it fills, so both ids follow the same rule: missing or null
    // keeps the default, and a value that is not a string fails the whole parse.
    for (auto [key, field] :
         {std::pair{"UnlockedItemInstanceId", &out.UnlockResult.UnlockedItemInstanceId},
          std::pair{"UnlockedWithItemInstanceId", &out.UnlockResult.UnlockedWithItemInstanceId}})
        if (auto value = unlock->Find(key); value && !value->IsNull()) {
            auto text = value->AsString();
            if (!text)
                return text.error();
            *field = *text;
        }
    // When missing or null, the optional stays unset, which the unlock handler takes as no
    // currency to add.
    if (auto currency = unlock->Find("VirtualCurrency"); currency && !currency->IsNull()) {
        auto amounts = Platform::JsonMapper::FromValue<CurrencyAmounts>(*currency);
        if (!amounts)
            return Engine::Result<UnlockChestResult>::Fail("\"VirtualCurrency\": " + amounts.error().Message);
        out.UnlockResult.VirtualCurrency = std::move(*amounts);
    }
    // Unlike the optional parts around it, this key goes through MapKey, so a failed lookup fails
    // the parse.
    auto modified = MapKey<std::vector<ItemModified>>(result, "ItemsModified");
    if (!modified)
        return modified.error();
    out.ItemsModified = std::move(*modified);
    if (auto keys = result.Find("RequiredKeys"); keys && !keys->IsNull()) {
        auto required = ReadIntText(*keys, "RequiredKeys");
        if (!required)
            return required.error();
        out.RequiredKeys = *required;
    }
    return out;
}

void PlayFabChest::ChestRewards(const std::string& chestItemId,
                                std::function<void(const PlayFab::ChestRewards&)> onSuccess,
                                PlayFabUtil::OnFailure onFailure, PlayFabUtil::OnError onError) {
    // Needs no reference to this component: the handler uses only the static parser and the moved
    // callback.
    Sibling<PlayFabUtil>(*this).ExecuteCloudScript(
        "ChestRewards", JsonString(chestItemId),
        [onSuccess = std::move(onSuccess)](const Platform::JsonValue& result) -> Engine::Result<void> {
            auto rewards = ParseChestRewards(result);
            if (!rewards)
                return rewards.error();
            if (onSuccess)
                onSuccess(*rewards);
            return {};
        },
        std::move(onFailure), std::move(onError));
}

void PlayFabChest::UnlockChestUsingMultiplier(const std::string& chestItemInstanceId,
                                              std::function<void(const UnlockChestResult&)> onSuccess,
                                              PlayFabUtil::OnFailure onFailure, PlayFabUtil::OnError onError,
                                              bool isTutorial) {
    // The answer comes later, when this component may already be destroyed. The handler therefore
    // holds a reference it can test, not a bare this.
    Engine::Ref<PlayFabChest> self(this);
    // The tutorial has a script of its own, but the argument and the handling of the answer are
    // the same.
    Sibling<PlayFabUtil>(*this).ExecuteCloudScript(
        isTutorial ? "TutorialCompleteOpenChest" : "UnlockChestUsingMultiplier",
        JsonString(chestItemInstanceId),
        [self, chestItemInstanceId,
         onSuccess = std::move(onSuccess)](const Platform::JsonValue& result) -> Engine::Result<void> {
            // Read whole before anything is applied: an unreadable answer leaves the copies as they were.
            auto unlocked = ParseUnlockChestResult(result);
            if (!unlocked)
                return unlocked.error();
            auto* chest = self.get();
            // With the component gone there are no copies to update; the handler ends without an
            // error and without calling onSuccess.
            if (!chest)
                return {};
            PlayFabInventory& inventory = Sibling<PlayFabInventory>(*chest);
            for (const auto& item : unlocked->UnlockResult.GrantedItems)
                inventory.AddOrUpdateItem(item);
            if (unlocked->UnlockResult.VirtualCurrency)
                for (const auto& [code, amount] : *unlocked->UnlockResult.VirtualCurrency)
                    chest->_playerInfo->AddCurrency(code, static_cast<int>(amount), false);
            // The chest is found by the id that was sent, not by one from the answer. It goes
            // before the callback runs, so the caller already sees an inventory without it.
            inventory.RemoveItem(chestItemInstanceId);
            if (onSuccess)
                onSuccess(*unlocked);
            return {};
        },
        std::move(onFailure), std::move(onError));
}

} // namespace Nimbrel::PlayFab
