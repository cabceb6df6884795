/*
 * Takes owned records, singly or as whole maps, and declares the list that shows them as cards.
 * The two map templates hand each record to the AddItem or UpdateItem overload of its type, while
 * the private Add and Update templates get the kind's dictionary as an argument, so one body can
 * serve several kinds. State is held in two shapes that have to agree: a dictionary of cards per
 * kind and one order list across the kinds. The filter and the focus are separate strings, and the
 * filter's routine is tracked by its id.
 */
#pragma once

#include "data/MetaInstances.h"
#include "engine/Component.h"
#include "hangar/slot/CardOrderInfo.h"

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace Engine {
class LocalizedText;
class RectTransform;
class ScrollRect;
} // namespace Engine

namespace Nimbrel::Hangar {

class CardView;
class FilterButton;

// The editor's scrolling list of item cards: one card per owned record, kept ordered by group,
// then localized name, then level (higher first); three class filters and a focus that darkens
// the cards outside one group.
class InventoryView : public Engine::Component {
public:
    // Click hooks, one for each kind except materials, which have no event here. A hook may be
    // empty, and calling an empty std::function throws, so test it before the call.
    std::function<void(const DataModels::MetaHullInstance&)> OnCardHullClick;
    std::function<void(const DataModels::MetaHullPartInstance&)> OnCardHullPartClick;
    std::function<void(const DataModels::MetaSkillInstance&)> OnCardSkillClick;
    std::function<void(const DataModels::MetaSkillPartInstance&)> OnCardSkillPartClick;
    std::function<void(const DataModels::MetaModInstance&)> OnCardModClick;
    std::function<void(const DataModels::MetaModPartInstance&)> OnCardModPartClick;

    Engine::RectTransform* _container = nullptr;
    Engine::ScrollRect* _scrollRect = nullptr;
    // Card templates by path, one per kind.
    std::string _hullTemplate, _hullPartTemplate, _skillTemplate, _skillPartTemplate, _modTemplate,
        _modPartTemplate, _materialTemplate;
    Engine::LocalizedText* _currentFilterTitle = nullptr;
    FilterButton* _hullFilterButton = nullptr;
    FilterButton* _skillFilterButton = nullptr;
    FilterButton* _modFilterButton = nullptr;

    // The overload is picked at compile time from Record, so a new kind needs its own AddItem
    // before its map can be passed. The map runs in key order, which is not the order the cards
    // are shown in.
    template <class Record> void AddItems(const std::map<std::string, Record>& records) {
        for (const auto& [id, record] : records)
            AddItem(record);
    }
    template <class Record> void UpdateItems(const std::map<std::string, Record>& records, bool needReorder) {
        for (const auto& [id, record] : records)
            UpdateItem(record, needReorder);
    }
    void AddItem(const DataModels::MetaHullInstance& record);
    void AddItem(const DataModels::MetaHullPartInstance& record);
    void AddItem(const DataModels::MetaSkillInstance& record);
    void AddItem(const DataModels::MetaSkillPartInstance& record);
    void AddItem(const DataModels::MetaModInstance& record);
    void AddItem(const DataModels::MetaModPartInstance& record);
    void AddItem(const DataModels::MetaMaterialInstance& record);
    void UpdateItem(const DataModels::MetaHullInstance& record, bool needReorder);
    void UpdateItem(const DataModels::MetaHullPartInstance& record, bool needReorder);
    void UpdateItem(const DataModels::MetaSkillInstance& record, bool needReorder);
    void UpdateItem(const DataModels::MetaSkillPartInstance& record, bool needReorder);
    void UpdateItem(const DataModels::MetaModInstance& record, bool needReorder);
    void UpdateItem(const DataModels::MetaModPartInstance& record, bool needReorder);
    void UpdateItem(const DataModels::MetaMaterialInstance& record, bool needReorder);
    void RemoveItem(const DataModels::MetaHullPartInstance& record);
    void RemoveItem(const DataModels::MetaSkillPartInstance& record);
    void RemoveItem(const DataModels::MetaModPartInstance& record);

    void SetFocusItemClass(const std::string& itemClass);
    void ClearFocus();
    void ClearAllFilters();
    void OnHullFilterClick();
    void OnSkillFilterClick();
    void OnModFilterClick();

    // A reference to the live list: adding or removing a card can invalidate iterators held on it,
    // so copy it before a loop that changes items.
    const std::vector<CardOrderInfo>& cardOrderList() const { return _cardOrderList; }
    // The card of that item instance, or none.
    CardView* CardOf(const std::string& itemInstanceId) const;
    const std::string& currentFilter() const { return _currentFilter; }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    // The click event comes as a pointer, so a kind without one can still be expressed.
    template <class Card, class Record, class Event>
    void Add(const std::string& cardTemplate, std::map<std::string, CardView*>& cards, const Record& record,
             const std::string& orderItemId, int level, Event* onClick);
    template <class Card, class Record, class Event>
    void Update(std::map<std::string, CardView*>& cards, const Record& record, const std::string& orderItemId,
                int level, Event* onClick, bool needReorder);
    void Remove(std::map<std::string, CardView*>& cards, const std::string& itemInstanceId);
    void AddCard(CardOrderInfo info);
    void InsertItemOnOrderedList(CardOrderInfo info);
    void UpdateItemOnOrderedList(CardOrderInfo info);
    int GetOrderInfoInsertIndex(const CardOrderInfo& info) const;
    bool IsCardInFocus(const std::string& itemClass) const;
    void FilterTap(const std::string& itemClass, FilterButton* on);
    // The class is taken by value, so the routine has its own string even if the caller's changes
    // while it runs.
    Engine::Routine ApplyFilter(std::string itemClass);
    Engine::Routine ClearFilter();
    void StopFilterRoutine();
    void ShowAll(const std::function<bool(const CardOrderInfo&)>& shown);

    std::string _currentFilter;
    std::string _currentFocus;
    // Empty when no filter routine is on record, so no id has to be reserved for that.
    std::optional<Engine::RoutineId> _filterRoutine;
    std::vector<CardOrderInfo> _cardOrderList;
    // Plain pointers: erasing an entry does not destroy its card.
    std::map<std::string, CardView*> _cardViewHullDict, _cardViewHullPartDict, _cardViewSkillDict,
        _cardViewSkillPartDict, _cardViewModDict, _cardViewModPartDict, _cardViewMaterialDict;
};

} // namespace Nimbrel::Hangar
