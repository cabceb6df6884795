/*
 * Writes a currency reward's amount, icon and name term into the template's widgets, and hides the
 * two texts on request.
 */
#include "home/rewards/CurrencyRewardView.h"

#include "data/Descriptors.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/LocalizedText.h"
#include "engine/Text.h"
#include "home/rewards/Reward.h"

#include <algorithm>
#include <cctype>

namespace Nimbrel::Common {

namespace {
std::string Lower(std::string text) {
    // Taking the character as unsigned char matters: std::tolower is undefined for negative values
    // other than EOF.
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}
} // namespace

void CurrencyRewardView::Populate(const Reward& reward) {
    const RewardCurrency currency = reward.currency.value_or(RewardCurrency{});
    // Zero gives "+0"; a negative delta leaves the text as it was.
    if (currency.delta >= 0 && _amount)
        _amount->text = "+" + std::to_string(currency.delta);
    if (_icon) {
        // Assigned even when no descriptor matches, so an earlier reward's picture does not stay.
        std::string icon;
        if (_itemDescriptors)
            if (auto it = _itemDescriptors->map.find(currency.id); it != _itemDescriptors->map.end())
                icon = it->second.icon;
        _icon->sprite = icon;
    }
    // The id "GO" gives the term "currency-go-name".
    if (_name)
        _name->SetTerm("currency-" + Lower(currency.id) + "-name");
}

void CurrencyRewardView::HideLabel() {
    if (_name)
        _name->gameObject().SetActive(false);
    if (_amount)
        _amount->gameObject().SetActive(false);
}

} // namespace Nimbrel::Common
