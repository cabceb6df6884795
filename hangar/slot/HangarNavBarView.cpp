/*
 * Fills a row of slot views from a list of nimbrels, matching each view's position to the
 * nimbrel's equipped slot. A slot without a nimbrel becomes empty or locked.
 */
#include "hangar/slot/HangarNavBarView.h"

#include "hangar/slot/HangarNavBarSlotView.h"

namespace Nimbrel::Hangar {

void HangarNavBarView::Populate(const std::vector<DataModels::MetaNimbrelInstance>& nimbrels,
                                int unlockedSlots, int currentSlot, std::function<void(int)> onSlotSelected) {
    _onSlotSelected = onSlotSelected;
    for (std::size_t i = 0; i < _slots.size(); ++i) {
        const int index = static_cast<int>(i);
        const DataModels::MetaNimbrelInstance* shown = nullptr;
        // The first nimbrel equipped at this index wins; a later duplicate is ignored.
        for (const auto& n : nimbrels)
            if (n.HullInstance.EquippedSlot == index) {
                shown = &n;
                break;
            }
        // A nimbrel outranks the lock: with two unlocked slots, index 3 still shows its nimbrel,
        // while a bare index 2 is locked.
        if (shown)
            _slots[i]->PopulateNimbrel(index, index == currentSlot, onSlotSelected, *shown);
        else if (index < unlockedSlots)
            _slots[i]->SetEmpty(index, index == currentSlot, onSlotSelected);
        else
            _slots[i]->SetLocked();
    }
}

void HangarNavBarView::OnSlotSelected(int index) {
    if (_onSlotSelected)
        _onSlotSelected(index);
}

} // namespace Nimbrel::Hangar
