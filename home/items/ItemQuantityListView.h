#pragma once

#include "data/Descriptors.h"
#include "engine/Component.h"
#include "home/items/ItemBundle.h"

#include <functional>
#include <string>
#include <vector>

class ItemQuantityView;

namespace Nimbrel::Store::View {

// Lists what a purchase or a chest gives: the drop-table entries first, then the items.
class ItemQuantityListView : public Engine::Component {
public:
    const ItemDescriptors* _itemDescriptors = nullptr;
    const DropTableDescriptors* _dropTableDescriptors = nullptr;
    // Made under this list's object, one per row.
    std::string _rowTemplate;

    // Appends after the rows already there; either list may be empty.
    void Populate(const std::vector<Chest::ItemBundle>& itemsReceived,
                  const std::vector<Chest::ChestDropBundle>& droppedItems,
                  std::function<void(const PlayFab::ChestDropItem&)> onItemClicked);
    ItemQuantityView* AddEntry(const std::string& sprite, Engine::Color color, const std::string& name,
                               const std::string& amount, std::function<void()> onClickInfo);
    ItemQuantityView* AddEntry(const std::string& sprite, const std::string& name, const std::string& amount,
                               std::function<void()> onClickInfo);

private:
    ItemQuantityView* NewRow();
};

} // namespace Nimbrel::Store::View
