/*
 * Fills a reward view from the reward's statistic: the gain, the icon and the translated name,
 * each only if its widget is set.
 */
#include "home/rewards/StatisticRewardView.h"

#include "data/Descriptors.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/LocalizedText.h"
#include "engine/Text.h"
#include "home/rewards/Reward.h"

#include <algorithm>
#include <cctype>

namespace Nimbrel::Common {

void StatisticRewardView::Populate(const Reward& reward) {
    // A reward without a statistic is shown with a default one instead of failing.
    const Statistic statistic = reward.statistic.value_or(Statistic{});
    if (_amount)
        _amount->text = "+" + std::to_string(statistic.delta);
    if (_icon && _itemDescriptors)
        if (auto it = _itemDescriptors->map.find(statistic.id); it != _itemDescriptors->map.end())
            _icon->sprite = it->second.icon;
    if (_name) {
        // Terms use the id in lower case, so an id of "Medals" looks up "statistic-medals-name".
        // The unsigned char parameter matters because tolower is undefined for negative char
        // values.
        std::string id = statistic.id;
        std::transform(id.begin(), id.end(), id.begin(), [](unsigned char c) { return std::tolower(c); });
        _name->SetTerm("statistic-" + id + "-name");
    }
}

// The icon stays active, so the picture itself can finish the flight.
void StatisticRewardView::HideLabel() {
    if (_amount)
        _amount->gameObject().SetActive(false);
    if (_name)
        _name->gameObject().SetActive(false);
}

} // namespace Nimbrel::Common
