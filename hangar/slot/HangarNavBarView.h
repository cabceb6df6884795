#pragma once

#include "data/MetaNimbrelInstance.h"
#include "engine/Component.h"

#include <functional>
#include <vector>

namespace Nimbrel::Hangar {

class HangarNavBarSlotView;

// The editor's slot switcher: each deck slot's nimbrel, an empty usable slot or a locked one.
class HangarNavBarView : public Engine::Component {
public:
    std::vector<HangarNavBarSlotView*> _slots;

    void Populate(const std::vector<DataModels::MetaNimbrelInstance>& nimbrels, int unlockedSlots,
                  int currentSlot, std::function<void(int)> onSlotSelected);
    void OnSlotSelected(int index);

private:
    std::function<void(int)> _onSlotSelected;
};

} // namespace Nimbrel::Hangar
