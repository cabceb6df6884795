/*
 * Adds one row per bundle to a quantity list, dropped tables first and received items after them.
 * Populate works out each bundle's icon, name and quantity text, then an AddEntry overload gets a
 * row from NewRow and fills it. Rows of dropped tables carry a click handler that hands their
 * entry to the caller; received items carry none. Populate only appends, so rows already in the
 * list stay.
 */
#include "home/items/ItemQuantityListView.h"

#include "engine/GameObject.h"
#include "engine/Localization.h"
#include "engine/Log.h"
#include "engine/Runtime.h"
#include "home/items/ItemQuantityView.h"

namespace Nimbrel::Store::View {

namespace {

// Falls back to the term itself, so a received item without a translation shows its raw id.
std::string Translate(const std::string& term) {
    return Engine::Runtime::Current().localization().TryGetTranslation(term).value_or(term);
}

// The text after the first underscore, up to the next one.
std::string KindText(const std::string& dropId) {
    // In "x_hull_2" the underscores are at 1 and 6, so 6 - 1 - 1 = 4 characters from position 2
    // give "hull". "x_hull" gives the same, and "hull" alone gives an empty text.
    auto first = dropId.find('_');
    if (first == std::string::npos)
        return "";
    auto next = dropId.find('_', first + 1);
    return dropId.substr(first + 1, next == std::string::npos ? std::string::npos : next - first - 1);
}

} // namespace

void ItemQuantityListView::Populate(const std::vector<Chest::ItemBundle>& itemsReceived,
                                    const std::vector<Chest::ChestDropBundle>& droppedItems,
                                    std::function<void(const PlayFab::ChestDropItem&)> onItemClicked) {
    for (const auto& dropped : droppedItems) {
        const std::string kindText = KindText(dropped.item.ItemId);
        const DropTableType kind = DropTableTypeConverter::ConvertString(kindText);
        // These defaults stand when the kind has no descriptor; the row is still added, with its
        // name and amount.
        std::string sprite;
        Engine::Color color = Engine::Color::White();
        if (_dropTableDescriptors)
            if (auto it = _dropTableDescriptors->map.find(kind); it != _dropTableDescriptors->map.end()) {
                sprite = it->second.icon;
                color = it->second.color;
            }
        const auto& range = dropped.amount;
        // Equal ends collapse to one number: 3 to 3 reads "3", while 1 to 3 reads "1 - 3".
        std::string amount = range.min == range.max
                                 ? std::to_string(range.min)
                                 : std::to_string(range.min) + " - " + std::to_string(range.max);
        // The click comes after this loop has ended, when the caller's list may be gone, so the
        // handler keeps its own copy of the entry.
        PlayFab::ChestDropItem entry = dropped.item;
        AddEntry(sprite, color, Translate("drop-table-" + kindText + "-name"), amount,
                 [onItemClicked, entry] {
                     if (onItemClicked)
                         onItemClicked(entry);
                 });
    }
    for (const auto& received : itemsReceived) {
        std::string sprite;
        if (_itemDescriptors)
            if (auto it = _itemDescriptors->map.find(received.itemId); it != _itemDescriptors->map.end())
                sprite = it->second.icon;
        const auto& range = received.amount;
        std::string amount = range.min == range.max
                                 ? std::to_string(range.min)
                                 : std::to_string(range.min) + "-" + std::to_string(range.max);
        // This overload passes no colour on, leaving that to the row.
        AddEntry(sprite, Translate(received.itemId), amount, nullptr);
    }
}

ItemQuantityView* ItemQuantityListView::NewRow() {
    auto* row = Engine::Runtime::Current().Instantiate(_rowTemplate, &gameObject());
    auto* view = row ? row->GetComponent<ItemQuantityView>() : nullptr;
    // The null goes back through AddEntry, which then skips filling, so a bad template costs the
    // rows and logs an error for each bundle instead of crashing.
    if (!view)
        Engine::Log::Error("The item quantity row template " + _rowTemplate + " holds no row");
    return view;
}

ItemQuantityView* ItemQuantityListView::AddEntry(const std::string& sprite, Engine::Color color,
                                                 const std::string& name, const std::string& amount,
                                                 std::function<void()> onClickInfo) {
    auto* view = NewRow();
    if (view)
        view->Populate(sprite, color, name, amount, std::move(onClickInfo));
    return view;
}

ItemQuantityView* ItemQuantityListView::AddEntry(const std::string& sprite, const std::string& name,
                                                 const std::string& amount,
                                                 std::function<void()> onClickInfo) {
    auto* view = NewRow();
    if (view)
        view->Populate(sprite, name, amount, std::move(onClickInfo));
    return view;
}

} // namespace Nimbrel::Store::View
