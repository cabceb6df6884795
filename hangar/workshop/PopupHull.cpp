/*
 * Fills a hull's popup and animates it towards the next level. Populate rebuilds the stat rows and
 * slot objects and stores the hull's values with the optional difference; PlayAnimation reads
 * those stored members, so it depends on a Populate having run first. The sequence steps hold
 * pointers to the labels, markers and slots that Populate made, which is why a new Populate kills
 * the sequence before it destroys them. Labels, containers and descriptor tables may be null, and
 * the parts they feed are then skipped or left without a sprite.
 */
#include "hangar/workshop/PopupHull.h"

#include "backend/StatsItem.h"
#include "data/Descriptors.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/LocalizedText.h"
#include "engine/Runtime.h"
#include "engine/Sequence.h"
#include "engine/Text.h"
#include "engine/TweenManager.h"
#include "hangar/workshop/WorkshopItems.h"

namespace Nimbrel::Workshop {

namespace {
// AddRow can return null, so the test for it sits here and callers pass its result on unchecked.
void FillRow(Nimbrel::Crafting::StatsItem* row, const std::string& icon, Engine::Color background,
             const std::string& term, int amount, bool hasDiff, int diff) {
    if (!row)
        return;
    if (row->iconImage)
        row->iconImage->sprite = icon;
    if (row->bgImage)
        row->bgImage->color = background;
    if (row->labelTitle)
        row->labelTitle->SetTerm(term);
    if (row->labelAmount)
        row->labelAmount->text = std::to_string(amount);
    SetDiffLabel(row->labelNewAmount, hasDiff, diff);
}
} // namespace

void PopupHull::Populate(const std::string& itemInstanceId, const std::string& itemId, int level,
                         const DataModels::MetaShapeInfo& hullInfo, Engine::Color baseColor, bool isMaxLevel,
                         bool hasEnoughGold, bool hasEnoughParts, int gold,
                         const std::optional<Nimbrel::Crafting::HullDiff>& hullDiff) {
    // A running animation refers to the rows and slots rebuilt here.
    _seq.Kill();
    _hullInfo = hullInfo;
    _hullDiff = hullDiff;
    const bool hasDiff = hullDiff.has_value();
    // An absent difference becomes a default one just so its fields can be read; hasDiff being
    // false keeps the difference labels hidden.
    const Nimbrel::Crafting::HullDiff diff = hullDiff.value_or(Nimbrel::Crafting::HullDiff{});
    if (labelTitle)
        labelTitle->SetTerm("item-" + itemId + "-name");

    const ShapeDescriptor* shape = nullptr;
    if (_hullDescriptors)
        if (auto it = _hullDescriptors->map.find(itemId); it != _hullDescriptors->map.end())
            shape = &it->second;
    // front() needs a non-empty list, so an unknown hull or one without images gets an empty
    // sprite name.
    if (iconImage)
        iconImage->sprite = shape && !shape->shapeImage.empty() ? shape->shapeImage.front() : std::string();

    if (_containerStats)
        DestroyChildren(*_containerStats);
    if (shape)
        if (auto* row = AddRow(_shapeRowTemplate)) {
            if (row->iconImage)
                row->iconImage->sprite = shape->formation.empty() ? std::string() : shape->formation.front();
            if (row->labelTitle)
                row->labelTitle->SetTerm("shape");
        }
    auto cleanImage = [this](const std::string& modId) {
        if (_modDescriptors)
            if (auto it = _modDescriptors->map.find(modId); it != _modDescriptors->map.end())
                return it->second.modImageClean;
        return std::string();
    };
    _itemSpeed = AddRow(_statRowTemplate);
    FillRow(_itemSpeed, cleanImage("mod-speed"), baseColor, "speed", hullInfo.speed, hasDiff, diff.speed);
    _itemTiles = AddRow(_statRowTemplate);
    FillRow(_itemTiles, cleanImage("mod-tiles"), baseColor, "tiles", hullInfo.tiles, hasDiff, diff.tiles);
    if (_labelWeightCapacity)
        _labelWeightCapacity->text = std::to_string(hullInfo.maxWeight);
    SetDiffLabel(_labelUpgradeWeight, hasDiff, diff.weight);

    _slots.clear();
    _newSlots.clear();
    if (_containerSlots) {
        DestroyChildren(*_containerSlots);
        auto& runtime = Engine::Runtime::Current();
        for (int i = 0; i < hullInfo.slots; ++i)
            if (auto* slot = runtime.Instantiate(_slotTemplate, _containerSlots))
                _slots.push_back(slot);
        // Markers are added after the current slots: 3 slots with a difference of 1 give three
        // entries in _slots and one in _newSlots. A zero or negative difference makes none.
        if (hasDiff)
            for (int i = 0; i < diff.slots; ++i)
                if (auto* slot = runtime.Instantiate(_newSlotTemplate, _containerSlots))
                    _newSlots.push_back(slot);
    }
    PopulateCommon(itemInstanceId, itemId, level, isMaxLevel, hasEnoughGold, hasEnoughParts, gold, hasDiff,
                   baseColor);
}

// Totals come from the stored values, so speed 10 with a difference of 2 is written as "12". They
// are not advanced here, hence Populate has to run again before a further upgrade is animated.
void PopupHull::PlayAnimation() {
    auto& sequence = BeginAnimation();
    if (!_hullDiff)
        return;
    const Nimbrel::Crafting::HullDiff diff = *_hullDiff;
    if (diff.speed != 0 && _itemSpeed)
        AppendValueStep(sequence, _itemSpeed->labelNewAmount, _itemSpeed->labelAmount,
                        std::to_string(_hullInfo.speed + diff.speed), _craftUpgradeNumber);
    if (diff.tiles != 0 && _itemTiles)
        AppendValueStep(sequence, _itemTiles->labelNewAmount, _itemTiles->labelAmount,
                        std::to_string(_hullInfo.tiles + diff.tiles), _craftUpgradeNumber);
    if (diff.weight != 0)
        AppendValueStep(sequence, _labelUpgradeWeight, _labelWeightCapacity,
                        std::to_string(_hullInfo.maxWeight + diff.weight), _craftUpgradeNumber);
    if (diff.slots <= 0 || !_containerSlots)
        return;
    auto& runtime = Engine::Runtime::Current();
    for (auto* marker : _newSlots) {
        // The slot is created while the sequence is being built, since its steps need an object to
        // hold; scale 0 and the inactive state keep it out of sight until its turn.
        auto* slot = runtime.Instantiate(_slotTemplate, _containerSlots);
        if (!slot)
            continue;
        slot->SetAsLastSibling();
        slot->transform.localScale = {0, 0, 1};
        slot->SetActive(false);
        _slots.push_back(slot);
        // Markers are swapped one by one: a marker goes off, its slot comes on with the sound and
        // grows from 0 to 1 in 0.3 seconds, and then the next marker follows.
        sequence.AppendCallback([marker] { marker->SetActive(false); });
        sequence.AppendCallback([this, slot] {
            slot->SetActive(true);
            PlaySound(_craftUpgradeWeight);
        });
        sequence.Append(
            runtime.tweens()
                .To<Engine::Vector3>([slot] { return slot->transform.localScale; },
                                     [slot](Engine::Vector3 s) { slot->transform.localScale = s; }, {1, 1, 1},
                                     0.3f)
                .SetEase(Engine::Ease::OutBack));
    }
}

} // namespace Nimbrel::Workshop
