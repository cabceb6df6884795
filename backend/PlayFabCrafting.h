#pragma once

#include "backend/NimbrelPlayFabErrorCode.h"
#include "backend/PlayFabDataAssets.h"
#include "backend/PlayFabUtil.h"
#include "data/BackendItems.h"
#include "engine/Component.h"

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace Nimbrel::PlayFab {

// Crafting an item from its parts and upgrading an owned item by one level; the server decides
// both. The inventory-level calls only report what the server made; the record-level calls also
// bring the caches, the records, the deck and the gold balance in line before they call back.
class PlayFabCrafting : public Engine::Component {
public:
    using OnFailure = PlayFabUtil::OnFailure;
    using OnError = PlayFabUtil::OnError;
    using CraftSuccess = std::function<void(const std::vector<ItemInstance>& crafted)>;
    using UpgradeSuccess = std::function<void(const ItemInstance& upgraded)>;
    using CodeCallback = std::function<void(NimbrelPlayFabErrorCode code)>;
    template <class Part, class Item>
    using RecordSuccess = std::function<void(const Part& part, const Item& item)>;

    explicit PlayFabCrafting(const PlayFabDataAssets& assets);

    // False once the cache holds the limit of copies of the item's class ("hull" 5, "skill" 5, "mod" 10).
    bool CanCraft(const std::string& itemId) const;
    // At the limit, OnFailure(ItemExceededLimit) before returning and nothing is sent.
    void CraftItem(const std::string& itemId, CraftSuccess onSuccess, OnFailure onFailure, OnError onError,
                   bool isTutorial);
    void UpgradeItem(const std::string& itemInstanceId, UpgradeSuccess onSuccess, OnFailure onFailure,
                     OnError onError);

    // Game codes reach onError unchanged (the local limit before returning); every other failure
    // as GenericError. Nothing changes before the server has agreed.
    void CraftHull(const DataModels::MetaHullPartInstance& part,
                   RecordSuccess<DataModels::MetaHullPartInstance, DataModels::MetaHullInstance> onSuccess,
                   CodeCallback onError);
    void CraftSkill(const DataModels::MetaSkillPartInstance& part,
                    RecordSuccess<DataModels::MetaSkillPartInstance, DataModels::MetaSkillInstance> onSuccess,
                    CodeCallback onError);
    void CraftMod(const DataModels::MetaModPartInstance& part,
                  RecordSuccess<DataModels::MetaModPartInstance, DataModels::MetaModInstance> onSuccess,
                  CodeCallback onError);
    void UpgradeHull(const DataModels::MetaHullInstance& item,
                     RecordSuccess<DataModels::MetaHullPartInstance, DataModels::MetaHullInstance> onSuccess,
                     CodeCallback onError);
    void
    UpgradeSkill(const DataModels::MetaSkillInstance& item,
                 RecordSuccess<DataModels::MetaSkillPartInstance, DataModels::MetaSkillInstance> onSuccess,
                 CodeCallback onError);
    void UpgradeMod(const DataModels::MetaModInstance& item,
                    RecordSuccess<DataModels::MetaModPartInstance, DataModels::MetaModInstance> onSuccess,
                    CodeCallback onError);

    int GetItemLevel(const ItemInstance& instance) const;
    bool IsMaxLevel(const std::string& itemId, int level) const;
    DataModels::CraftInfo GetCraftInfo(bool isMaxLevel, int level, const ItemInstance& instance) const;
    // The local bookkeeping of a finished craft or upgrade: gold, part stacks and their events.
    void ConsumeCraftAndUpgradeResources(const std::string& itemId, int level, int partsLeft,
                                         const DataModels::CraftInfo& cost);

private:
    template <class Kind>
    void CraftRecord(const typename Kind::Part& part,
                     RecordSuccess<typename Kind::Part, typename Kind::Item> onSuccess, CodeCallback onError);
    template <class Kind>
    void UpgradeRecord(const typename Kind::Item& item,
                       RecordSuccess<typename Kind::Part, typename Kind::Item> onSuccess,
                       CodeCallback onError);
    // The request behind both craft forms; apply runs once the crafted list is read.
    void SendCraft(const std::string& itemId, bool isTutorial,
                   std::function<Engine::Result<void>(const std::vector<ItemInstance>&)> apply,
                   OnFailure onFailure, OnError onError);
    void SendUpgrade(const std::string& itemInstanceId,
                     std::function<Engine::Result<void>(const ItemInstance&)> apply, OnFailure onFailure,
                     OnError onError);

    PlayFabDataAssets _assets;
    std::map<std::string, int> _craftLimits;
};

} // namespace Nimbrel::PlayFab
