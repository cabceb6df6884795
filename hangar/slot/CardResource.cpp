/*
 * Draws one resource cell: a background in the kind's colour, an icon, and the parts held against
 * the parts needed. Each Populate overload picks colour and icon for Show, then passes its counts
 * to SetAmount. Owned items are asked CanUpgrade, part instances CanCraft.
 */
#include "hangar/slot/CardResource.h"

#include "engine/Image.h"
#include "engine/RequiredReference.h"
#include "engine/Text.h"
#include "hangar/slot/StatText.h"

namespace Nimbrel::Hangar {

namespace {

using namespace DataModels;

const Engine::Color kHullColor = Engine::Color::FromBytes(255, 167, 84, 255);
const Engine::Color kSkillColor = Engine::Color::FromBytes(203, 141, 223, 255);
const Engine::Color kModColor = Engine::Color::FromBytes(239, 100, 113, 255);

// Only the first resource counts: amounts of 20 and 5 give 20. An empty list gives 0, and must be
// tested because front() on it is undefined.
template <class Item> int Needed(const Item& item) {
    return item.CraftInfo.resources.empty() ? 0 : item.CraftInfo.resources.front().amount;
}

} // namespace

std::string CardResource::HullIcon(const std::string& id) const {
    if (!_shapeDescriptors)
        return "";
    auto it = _shapeDescriptors->map.find(id);
    // An unknown id and a known one without pictures both get the default sprite. The emptiness
    // test has to precede index 0, which is the first picture whatever the item's level.
    return it != _shapeDescriptors->map.end() && !it->second.shapeImage.empty()
               ? it->second.shapeImage[0]
               : _shapeDescriptors->hullDefaultSprite;
}

std::string CardResource::BalloonIcon(const std::string& id) const {
    if (!_balloonDescriptors)
        return "";
    auto it = _balloonDescriptors->map.find(id);
    // Follows the same fallback as HullIcon, with the balloon table's own default.
    return it != _balloonDescriptors->map.end() && !it->second.balloonImage.empty()
               ? it->second.balloonImage[0]
               : _balloonDescriptors->balloonDefaultSprite;
}

std::string CardResource::ModIcon(const std::string& id) const {
    // An id the table lacks is left to ModImage; "" is returned here only when there is no table.
    return _modDescriptors ? _modDescriptors->ModImage(id) : "";
}

void CardResource::Show(Engine::Color background, const std::string& icon) {
    if (_bgImage)
        _bgImage->color = background;
    if (_iconImage)
        _iconImage->sprite = icon;
}

void CardResource::Populate(const MetaHullInstance& r) {
    Show(kHullColor, HullIcon(r.ItemId));
    SetAmount(r.CanUpgrade(-1), r.NumberOfParts, Needed(r));
}
void CardResource::Populate(const MetaHullPartInstance& r) {
    // A part is looked up by the id of the hull it builds, so both show the same picture.
    Show(kHullColor, HullIcon(r.ProductItemId));
    SetAmount(r.CanCraft(-1), r.NumberOfParts, Needed(r));
}
void CardResource::Populate(const MetaSkillInstance& r) {
    Show(kSkillColor, BalloonIcon(r.ItemId));
    SetAmount(r.CanUpgrade(-1), r.NumberOfParts, Needed(r));
}
void CardResource::Populate(const MetaSkillPartInstance& r) {
    Show(kSkillColor, BalloonIcon(r.ProductItemId));
    SetAmount(r.CanCraft(-1), r.NumberOfParts, Needed(r));
}
void CardResource::Populate(const MetaModInstance& r) {
    Show(kModColor, ModIcon(r.ItemId));
    SetAmount(r.CanUpgrade(-1), r.NumberOfParts, Needed(r));
}
void CardResource::Populate(const MetaModPartInstance& r) {
    Show(kModColor, ModIcon(r.ProductItemId));
    SetAmount(r.CanCraft(-1), r.NumberOfParts, Needed(r));
}

// The flag only picks the colour and is not checked against the numbers: false with 12 of 20 shows
// those counts in _lackOfPartsColor.
void CardResource::SetAmount(bool canDoAction, int current, int target) {
    if (_labelAmount)
        _labelAmount->text =
            StatText::Parts(canDoAction ? _enoughPartsColor : _lackOfPartsColor, current, target);
}

} // namespace Nimbrel::Hangar
