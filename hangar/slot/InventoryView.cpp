/*
 * Keeps a sorted, filterable collection of item cards in one container. Adding an item creates a
 * card, files it by instance id in the map of its kind, and inserts it into _cardOrderList, whose
 * order the container's children follow. Updates find the card through the same map, and removals
 * take it out of map, list and container together. Focus and filters both walk the order list and
 * compare item groups: focus marks cards, while a filter hides those of other groups. Filters run
 * as routines with a short pause, and at most one is kept pending.
 */
#include "hangar/slot/InventoryView.h"

#include "engine/GameObject.h"
#include "engine/Localization.h"
#include "engine/LocalizedText.h"
#include "engine/Log.h"
#include "engine/RectTransform.h"
#include "engine/RequiredReference.h"
#include "engine/Runtime.h"
#include "engine/ScrollRect.h"
#include "hangar/slot/CardView.h"
#include "hangar/slot/FilterButton.h"

#include <algorithm>
#include <cctype>

namespace Nimbrel::Hangar {

namespace {

using namespace DataModels;

// Gives no value when the name has no translation, which makes the ordering fall back to item ids.
std::optional<std::string> ItemName(const std::string& itemId) {
    return Engine::Runtime::Current().localization().TryGetTranslation("item-" + itemId + "-name");
}

// Letters before case, as a culture's ordering sorts names: "alpha" < "Beta" < "beta" < "gamma".
int CultureCompare(const std::string& a, const std::string& b) {
    // Takes an unsigned char because std::tolower is undefined for negative values other than EOF,
    // which a plain char above 127 can be.
    auto lower = [](unsigned char c) { return std::tolower(c); };
    for (std::size_t i = 0; i < a.size() && i < b.size(); ++i) {
        int x = lower(static_cast<unsigned char>(a[i])), y = lower(static_cast<unsigned char>(b[i]));
        if (x != y)
            return x < y ? -1 : 1;
    }
    // When one text begins the other, the shorter sorts first: "beta" comes before "beta 2".
    if (a.size() != b.size())
        return a.size() < b.size() ? -1 : 1;
    // The texts now differ in case at most, and the first such place decides with the lowercase
    // letter in front: "beta" against "Beta" gives -1.
    for (std::size_t i = 0; i < a.size(); ++i)
        if (a[i] != b[i])
            return std::islower(static_cast<unsigned char>(a[i])) ? -1 : 1;
    return 0;
}

} // namespace

void InventoryView::Awake() {
    // The container is dereferenced for every new card, so it is required here, whereas the filter
    // buttons are optional.
    Engine::RequireReference(*this, _container, "_container");
    if (_hullFilterButton)
        _hullFilterButton->OnClick = [this] { OnHullFilterClick(); };
    if (_skillFilterButton)
        _skillFilterButton->OnClick = [this] { OnSkillFilterClick(); };
    if (_modFilterButton)
        _modFilterButton->OnClick = [this] { OnModFilterClick(); };
    // Starts in the unfiltered state, with the same hide, pause and show as a cleared filter.
    _filterRoutine = StartRoutine(ClearFilter());
}

// A routine still waiting would otherwise resume on a view that is being destroyed.
void InventoryView::OnDestroy() {
    StopFilterRoutine();
}

// Shared by all AddItem overloads. Card is the component expected on the template, orderItemId and
// level are the sort keys, and onClick points to the view's event for this kind, or is null for
// cards that don't report taps.
template <class Card, class Record, class Event>
void InventoryView::Add(const std::string& cardTemplate, std::map<std::string, CardView*>& cards,
                        const Record& record, const std::string& orderItemId, int level, Event* onClick) {
    auto* object = Engine::Runtime::Current().Instantiate(cardTemplate, &_container->gameObject());
    Card* card = object ? object->GetComponent<Card>() : nullptr;
    if (!card) {
        Engine::Log::Error("The card template " + cardTemplate + " holds no card of its kind");
        return;
    }
    card->Populate(record, false);
    AddCard({record.ItemInstanceId, record.ItemClass, orderItemId, level, card});
    // The card keeps a copy of the record but only a pointer to the event, so a handler assigned
    // to the event later is still reached.
    if (onClick)
        card->OnClick = [this, onClick, record] {
            if (*onClick)
                (*onClick)(record);
        };
    // Entered under the instance id, the key by which Update and Remove find the card again.
    cards[record.ItemInstanceId] = card;
}

// Refills an existing card instead of creating one. An unknown id is logged and changes nothing.
template <class Card, class Record, class Event>
void InventoryView::Update(std::map<std::string, CardView*>& cards, const Record& record,
                           const std::string& orderItemId, int level, Event* onClick, bool needReorder) {
    auto it = cards.find(record.ItemInstanceId);
    if (it == cards.end()) {
        Engine::Log::Error("No card to update for " + record.ItemInstanceId);
        return;
    }
    // The cast holds because each map receives one card type only: AddItem and UpdateItem must
    // name the same type for the same map.
    auto* card = static_cast<Card*>(it->second);
    card->Populate(record, false);
    // The former closure holds the old record, so without a new one a tap would report outdated
    // data.
    if (onClick)
        card->OnClick = [this, onClick, record] {
            if (*onClick)
                (*onClick)(record);
        };
    // Without a reorder, the list keeps the sort keys from before. Ask for one when a change such
    // as a new level can move the card.
    if (needReorder)
        UpdateItemOnOrderedList({record.ItemInstanceId, record.ItemClass, orderItemId, level, card});
}

using NoEvent = std::function<void(const MetaMaterialInstance&)>;

void InventoryView::AddItem(const MetaHullInstance& r) {
    Add<CardViewHull>(_hullTemplate, _cardViewHullDict, r, r.ItemId, r.Level, &OnCardHullClick);
}
// Parts are sorted by ProductItemId rather than an id of their own, and with level 0, as they pass
// no level.
void InventoryView::AddItem(const MetaHullPartInstance& r) {
    Add<CardViewHullPart>(_hullPartTemplate, _cardViewHullPartDict, r, r.ProductItemId, 0,
                          &OnCardHullPartClick);
}
void InventoryView::AddItem(const MetaSkillInstance& r) {
    Add<CardViewSkill>(_skillTemplate, _cardViewSkillDict, r, r.ItemId, r.Level, &OnCardSkillClick);
}
void InventoryView::AddItem(const MetaSkillPartInstance& r) {
    Add<CardViewSkillPart>(_skillPartTemplate, _cardViewSkillPartDict, r, r.ProductItemId, 0,
                           &OnCardSkillPartClick);
}
void InventoryView::AddItem(const MetaModInstance& r) {
    Add<CardViewMod>(_modTemplate, _cardViewModDict, r, r.ItemId, r.Level, &OnCardModClick);
}
void InventoryView::AddItem(const MetaModPartInstance& r) {
    Add<CardViewModPart>(_modPartTemplate, _cardViewModPartDict, r, r.ProductItemId, 0, &OnCardModPartClick);
}
// Materials have no tap event; the typed null pointer is there to let the template deduce Event.
void InventoryView::AddItem(const MetaMaterialInstance& r) {
    Add<CardViewMaterial>(_materialTemplate, _cardViewMaterialDict, r, r.ItemId, 0,
                          static_cast<NoEvent*>(nullptr));
}

void InventoryView::UpdateItem(const MetaHullInstance& r, bool reorder) {
    Update<CardViewHull>(_cardViewHullDict, r, r.ItemId, r.Level, &OnCardHullClick, reorder);
}
void InventoryView::UpdateItem(const MetaHullPartInstance& r, bool reorder) {
    Update<CardViewHullPart>(_cardViewHullPartDict, r, r.ProductItemId, 0, &OnCardHullPartClick, reorder);
}
void InventoryView::UpdateItem(const MetaSkillInstance& r, bool reorder) {
    Update<CardViewSkill>(_cardViewSkillDict, r, r.ItemId, r.Level, &OnCardSkillClick, reorder);
}
void InventoryView::UpdateItem(const MetaSkillPartInstance& r, bool reorder) {
    Update<CardViewSkillPart>(_cardViewSkillPartDict, r, r.ProductItemId, 0, &OnCardSkillPartClick, reorder);
}
void InventoryView::UpdateItem(const MetaModInstance& r, bool reorder) {
    Update<CardViewMod>(_cardViewModDict, r, r.ItemId, r.Level, &OnCardModClick, reorder);
}
void InventoryView::UpdateItem(const MetaModPartInstance& r, bool reorder) {
    Update<CardViewModPart>(_cardViewModPartDict, r, r.ProductItemId, 0, &OnCardModPartClick, reorder);
}
// The reorder flag works as for the other kinds, but the level is always 0, so only the class or
// the item id can move the card.
void InventoryView::UpdateItem(const MetaMaterialInstance& r, bool reorder) {
    Update<CardViewMaterial>(_cardViewMaterialDict, r, r.ItemId, 0, static_cast<NoEvent*>(nullptr), reorder);
}

// Takes a card out of its map and the order list before destroying it, so that neither keeps a
// dangling pointer. An unknown id is ignored without a log entry.
void InventoryView::Remove(std::map<std::string, CardView*>& cards, const std::string& itemInstanceId) {
    auto it = cards.find(itemInstanceId);
    if (it == cards.end())
        return;
    // Saved first, because erasing the map entry invalidates the iterator.
    CardView* card = it->second;
    cards.erase(it);
    std::erase_if(_cardOrderList, [&](const CardOrderInfo& e) { return e.ItemInstanceId == itemInstanceId; });
    // Out of the container now, so the order list and the children stay one to one.
    card->gameObject().SetParent(nullptr, false);
    Engine::Runtime::Current().Destroy(&card->gameObject());
}

void InventoryView::RemoveItem(const MetaHullPartInstance& r) {
    Remove(_cardViewHullPartDict, r.ItemInstanceId);
}
void InventoryView::RemoveItem(const MetaSkillPartInstance& r) {
    Remove(_cardViewSkillPartDict, r.ItemInstanceId);
}
void InventoryView::RemoveItem(const MetaModPartInstance& r) {
    Remove(_cardViewModPartDict, r.ItemInstanceId);
}

// Searches the order list rather than the maps, so the caller needn't know the item's kind. Gives
// null when no card has the id.
CardView* InventoryView::CardOf(const std::string& itemInstanceId) const {
    for (const auto& e : _cardOrderList)
        if (e.ItemInstanceId == itemInstanceId)
            return e.Card;
    return nullptr;
}

// A new card takes on the current focus at once, just like the cards that were there when the
// focus was set. The list gets a copy of info, so its class can still be read afterwards.
void InventoryView::AddCard(CardOrderInfo info) {
    CardView* card = info.Card;
    InsertItemOnOrderedList(info);
    card->SetFocus(IsCardInFocus(info.ItemClass));
}

// One index serves both the container and the list, so children and entries must match one to one;
// a foreign child in the container would shift the cards.
void InventoryView::InsertItemOnOrderedList(CardOrderInfo info) {
    const int index = GetOrderInfoInsertIndex(info);
    info.Card->gameObject().SetSiblingIndex(index);
    _cardOrderList.insert(_cardOrderList.begin() + index, std::move(info));
}

// The old entry goes first, so the card isn't compared with itself and the index is counted
// without it. Moving A behind C in A, B, C searches B, C and gives index 2, its final place.
void InventoryView::UpdateItemOnOrderedList(CardOrderInfo info) {
    std::erase_if(_cardOrderList,
                  [&](const CardOrderInfo& e) { return e.ItemInstanceId == info.ItemInstanceId; });
    InsertItemOnOrderedList(std::move(info));
}

// Finds the place before the first entry that should follow: lower groups first, then names, then
// higher levels. The list must already be sorted this way, which holds as long as entries are
// added through InsertItemOnOrderedList.
int InventoryView::GetOrderInfoInsertIndex(const CardOrderInfo& info) const {
    const int group = CardOrderInfo::GroupOf(info.ItemClass);
    for (std::size_t i = 0; i < _cardOrderList.size(); ++i) {
        const auto& e = _cardOrderList[i];
        const int other = CardOrderInfo::GroupOf(e.ItemClass);
        if (group < other)
            return static_cast<int>(i);
        if (group > other)
            continue;
        auto name = ItemName(info.ItemId);
        auto otherName = ItemName(e.ItemId);
        // Names are compared only when both items have one; otherwise both ids are used, so a name
        // is never set against an id.
        const int order =
            name && otherName ? CultureCompare(*name, *otherName) : CultureCompare(info.ItemId, e.ItemId);
        // Among equal names, level 2 entering levels 3 and 1 passes the 3 and lands at index 1. A
        // card of the same level goes in front of the one already there.
        if (order < 0 || (order == 0 && info.Level >= e.Level))
            return static_cast<int>(i);
    }
    return static_cast<int>(_cardOrderList.size());
}

// No focus means that all cards are in focus. Groups are compared instead of class strings, so
// classes that share a group are focused together.
bool InventoryView::IsCardInFocus(const std::string& itemClass) const {
    return _currentFocus.empty() ||
           CardOrderInfo::GroupOf(_currentFocus) == CardOrderInfo::GroupOf(itemClass);
}

// Kept in _currentFocus for cards added later. An empty class has the same effect as ClearFocus.
void InventoryView::SetFocusItemClass(const std::string& itemClass) {
    _currentFocus = itemClass;
    for (const auto& e : _cardOrderList)
        e.Card->SetFocus(IsCardInFocus(e.ItemClass));
}

void InventoryView::ClearFocus() {
    _currentFocus.clear();
    for (const auto& e : _cardOrderList)
        e.Card->SetFocus(true);
}

// Called before a new routine starts, so that an older one can't wake from its pause and show its
// own choice over the newer one. The reset keeps a finished or stopped routine from being stopped
// twice.
void InventoryView::StopFilterRoutine() {
    if (_filterRoutine)
        StopRoutine(*_filterRoutine);
    _filterRoutine.reset();
}

// Works as a toggle: from no filter, a tap on hull applies it, a tap on skill then switches over,
// and a second tap on skill clears the filter. _currentFilter is set by the routines, not here.
void InventoryView::FilterTap(const std::string& itemClass, FilterButton* on) {
    StopFilterRoutine();
    if (_currentFilter != itemClass) {
        // Lights the tapped button and turns the others off, so one filter at most looks active.
        for (FilterButton* button : {_hullFilterButton, _skillFilterButton, _modFilterButton})
            if (button)
                button->SetEnabled(button == on);
        _filterRoutine = StartRoutine(ApplyFilter(itemClass));
    } else {
        if (on)
            on->SetEnabled(false);
        _filterRoutine = StartRoutine(ClearFilter());
    }
}

void InventoryView::OnHullFilterClick() {
    FilterTap("hull", _hullFilterButton);
}
void InventoryView::OnSkillFilterClick() {
    FilterTap("skill", _skillFilterButton);
}
void InventoryView::OnModFilterClick() {
    FilterTap("mod", _modFilterButton);
}

// Ends in the same state as tapping the active filter again, but needn't know which one is active.
void InventoryView::ClearAllFilters() {
    for (FilterButton* button : {_hullFilterButton, _skillFilterButton, _modFilterButton})
        if (button)
            button->SetEnabled(false);
    StopFilterRoutine();
    _filterRoutine = StartRoutine(ClearFilter());
}

void InventoryView::ShowAll(const std::function<bool(const CardOrderInfo&)>& shown) {
    for (const auto& e : _cardOrderList)
        e.Card->gameObject().SetActive(shown(e));
}

// The class is taken by value because the routine outlives the call that started it; a reference
// could dangle after the pause.
Engine::Routine InventoryView::ApplyFilter(std::string itemClass) {
    _currentFilter = itemClass;
    if (_currentFilterTitle)
        _currentFilterTitle->SetTerm("hangar_filter-" + itemClass);
    // Everything is hidden during the pause of 0.1 seconds, including cards that match.
    ShowAll([](const CardOrderInfo&) { return false; });
    co_await Engine::WaitSeconds(0.1);
    const int group = CardOrderInfo::GroupOf(_currentFilter);
    // The list is walked afresh after the pause, so cards added or removed meanwhile are accounted
    // for.
    ShowAll([group](const CardOrderInfo& e) { return CardOrderInfo::GroupOf(e.ItemClass) == group; });
    if (_scrollRect)
        _scrollRect->SetVerticalNormalizedPosition(1);
}

Engine::Routine InventoryView::ClearFilter() {
    if (_currentFilterTitle)
        _currentFilterTitle->SetTerm("hangar_filter-all");
    // Cleared before the pause, so a tap during it is judged against no filter and applies its
    // own.
    _currentFilter.clear();
    ShowAll([](const CardOrderInfo&) { return false; });
    co_await Engine::WaitSeconds(0.1);
    ShowAll([](const CardOrderInfo&) { return true; });
    if (_scrollRect)
        _scrollRect->SetVerticalNormalizedPosition(1);
}

} // namespace Nimbrel::Hangar
