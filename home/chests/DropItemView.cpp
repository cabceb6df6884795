/*
 * Shows one drop-table entry as an icon, a name and a percentage. SetItem stores the entry with
 * its table's total weight, and UpdateView paints from those two. A nested table is painted
 * straight from its id, while any other entry gets its icon and name in the callback of a catalog
 * lookup. The chance needs no lookup and is written either way.
 */
#include "home/chests/DropItemView.h"

#include "backend/PlayFabInventory.h"
#include "data/BackendItems.h"
#include "data/DescriptorTypes.h"
#include "data/Descriptors.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/LocalizedText.h"
#include "engine/RequiredReference.h"
#include "engine/Runtime.h"
#include "engine/Text.h"

#include <algorithm>
#include <cstdio>

using Nimbrel::PlayFab::ChestDropItemIdType;

void DropItemView::Awake() {
    Engine::RequireReference(*this, _icon, "_icon");
    Engine::RequireReference(*this, _name, "_name");
    Engine::RequireReference(*this, _dropRate, "_dropRate");
    // SetItem relies on this having run: while the inventory is null, an entry that is not a table
    // gets only its chance and keeps the template's icon and name.
    if (auto* playFab = Engine::Runtime::Current().FindWithTag("PlayFab"))
        _playFabInventory = playFab->GetComponent<Nimbrel::PlayFab::PlayFabInventory>();
}

void DropItemView::SetItem(const Nimbrel::PlayFab::ChestDropItem& item, int totalWeight) {
    _item = item;
    _totalWeight = totalWeight;
    UpdateView();
}

// Weight 1 of 3 reads 33.3% and 3 of 3 reads 100.0%. The casts come before the division because 1
// / 3 in integers is 0. A negative weight counts as 0, as it does in the total DropTableWeights
// sums.
std::string DropItemView::DropRateText(int weight, int totalWeight) {
    // A table whose weights sum to 0 can drop nothing from it: 0 %, not a division by zero.
    const float rate =
        totalWeight > 0 ? static_cast<float>(std::max(0, weight)) / static_cast<float>(totalWeight) * 100.0f
                        : 0.0f;
    char text[32];
    std::snprintf(text, sizeof text, "%.1f%%", static_cast<double>(rate));
    return text;
}

void DropItemView::UpdateView() {
    if (_item.Type == ChestDropItemIdType::TableId) {
        // The table's kind sits between the id's first and second underscores.
        std::string kind;
        // Without an underscore the kind stays empty and the name's term becomes
        // "drop-table--name"; without a second one the kind runs to the end of the id.
        if (auto first = _item.ItemId.find('_'); first != std::string::npos) {
            auto second = _item.ItemId.find('_', first + 1);
            kind = _item.ItemId.substr(first + 1,
                                       second == std::string::npos ? std::string::npos : second - first - 1);
        }
        if (_icon && _dropTableDescriptors)
            if (auto found =
                    _dropTableDescriptors->map.find(Nimbrel::DropTableTypeConverter::ConvertString(kind));
                found != _dropTableDescriptors->map.end())
                _icon->sprite = found->second.icon;
        if (_name)
            _name->SetTerm("drop-table-" + kind + "-name");
    } else if (_playFabInventory) {
        // A missing catalog item keeps the template's look.
        Engine::Ref<DropItemView> self(this);
        _playFabInventory->GetItemById(
            _item.ItemId,
            [self](const Nimbrel::CatalogItem& catalog) {
                // The row may be gone when the answer arrives, since DropTableWeights destroys its
                // rows whenever it shows another table. The callback therefore captures a Ref and
                // stops if it no longer resolves.
                auto* view = self.get();
                if (!view)
                    return;
                const std::string& id = view->_item.ItemId;
                if (view->_icon) {
                    // Bound by reference, so a branch that finds no descriptor assigns nothing and
                    // the current picture stays.
                    auto& sprite = view->_icon->sprite;
                    // The catalog class picks the one map to search. A hull, skill or mod missing
                    // from its own map does not fall back to the item descriptors, which serve
                    // only the remaining classes.
                    if (catalog.ItemClass == "hull") {
                        if (view->_hullDescriptors)
                            if (auto f = view->_hullDescriptors->map.find(id);
                                f != view->_hullDescriptors->map.end() && !f->second.shapeImage.empty())
                                sprite = f->second.shapeImage.front();
                    } else if (catalog.ItemClass == "skill") {
                        if (view->_skillDescriptor)
                            if (auto f = view->_skillDescriptor->map.find(id);
                                f != view->_skillDescriptor->map.end() && !f->second.balloonImage.empty())
                                sprite = f->second.balloonImage.front();
                    } else if (catalog.ItemClass == "mod") {
                        if (view->_modDescriptors)
                            if (auto f = view->_modDescriptors->map.find(id);
                                f != view->_modDescriptors->map.end())
                                sprite = f->second.modImage;
                    } else if (view->_itemDescriptors) {
                        if (auto f = view->_itemDescriptors->map.find(id);
                            f != view->_itemDescriptors->map.end())
                            sprite = f->second.icon;
                    }
                }
                if (view->_name)
                    view->_name->SetTerm("item-" + id + "-name");
                // The catalog tags the parts that crafting takes "part" and other crafting stock
                // "material": both are what the marker flags.
                if (view->_partsObject)
                    view->_partsObject->SetActive(
                        std::any_of(catalog.Tags.begin(), catalog.Tags.end(), [](const std::string& tag) {
                            // One matching tag is enough. An item without tags turns the marker
                            // off, whatever state the template left it in.
                            return tag == "part" || tag == "material";
                        }));
            },
            nullptr);
    }
    if (_dropRate)
        _dropRate->text = DropRateText(_item.Weight, _totalWeight);
}

void DropItemView::OnSelect() {
    if (OnSelected)
        OnSelected(_item);
}
