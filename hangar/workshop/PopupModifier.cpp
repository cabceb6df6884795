/*
 * Fills a mod's popup with its description, one effect row and its weight, and animates an upgrade
 * of them. Populate stores the values and the optional difference, and PlayAnimation adds the two
 * to get the new numbers. The description is different: it is rebuilt from the values handed to
 * PlayAnimation.
 */
#include "hangar/workshop/PopupModifier.h"

#include "backend/StatsItem.h"
#include "data/Descriptors.h"
#include "data/TagReader.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/LocalizedText.h"
#include "engine/Sequence.h"
#include "engine/Text.h"
#include "hangar/workshop/WorkshopItems.h"

namespace Nimbrel::Workshop {

// The translated text is a pattern whose tags are filled from the mod's values and, when given,
// the difference. Passing no difference yields the text for the values alone.
void PopupModifier::ShowDescription(const std::string& itemId, const DataModels::MetaModInfo& modInfo,
                                    const std::optional<Nimbrel::Crafting::ModDiff>& diff) {
    if (_labelDescription)
        _labelDescription->text =
            TagReader::ReplaceTags(Translate("item-" + itemId + "-description"), modInfo, diff);
}

void PopupModifier::Populate(const std::string& itemInstanceId, const std::string& itemId, int level,
                             const DataModels::MetaModInfo& modInfo, Engine::Color baseColor, bool isMaxLevel,
                             bool hasEnoughGold, bool hasEnoughParts, int gold,
                             const std::optional<Nimbrel::Crafting::ModDiff>& modDiff) {
    _seq.Kill();
    _modInfo = modInfo;
    _modDiff = modDiff;
    if (labelTitle)
        labelTitle->SetTerm("item-" + itemId + "-name");
    const ModDescriptor* mod = nullptr;
    if (_modDescriptors)
        if (auto it = _modDescriptors->map.find(itemId); it != _modDescriptors->map.end())
            mod = &it->second;
    // An id without a descriptor clears the icon instead of keeping the one of the mod shown
    // before.
    if (iconImage)
        iconImage->sprite = mod ? mod->modImage : std::string();
    ShowDescription(itemId, modInfo, modDiff);

    if (_containerStats)
        DestroyChildren(*_containerStats);
    _statsItem = AddRow(_statRowTemplate);
    if (_statsItem) {
        if (_statsItem->iconImage)
            _statsItem->iconImage->sprite = mod ? mod->modImageClean : std::string();
        if (_statsItem->bgImage)
            _statsItem->bgImage->color = baseColor;
        if (_statsItem->labelTitle)
            _statsItem->labelTitle->gameObject().SetActive(false);
        if (_statsItem->labelAmount)
            _statsItem->labelAmount->text = std::to_string(modInfo.effect);
        // The difference is read only when there is one, as dereferencing an empty optional is
        // undefined; the 0 used otherwise leaves the label hidden.
        SetDiffLabel(_statsItem->labelNewAmount, modDiff.has_value(), modDiff ? modDiff->effect : 0);
    }
    if (_labelWeight)
        _labelWeight->text = std::to_string(modInfo.weight);
    SetDiffLabel(_labelUpgradeWeight, modDiff.has_value(), modDiff ? modDiff->weight : 0);
    PopulateCommon(itemInstanceId, itemId, level, isMaxLevel, hasEnoughGold, hasEnoughParts, gold,
                   modDiff.has_value(), baseColor);
}

void PopupModifier::PlayAnimation(const std::string& itemId, const DataModels::MetaModInfo& modInfo) {
    auto& sequence = BeginAnimation();
    // The step runs after this method has returned, so it captures copies of the id and values,
    // not the caller's references. It is added before the test for a difference, so the
    // description is refreshed even when no number changes.
    sequence.AppendCallback([this, itemId, modInfo] { ShowDescription(itemId, modInfo, std::nullopt); });
    if (!_modDiff)
        return;
    if (_modDiff->weight != 0)
        AppendValueStep(sequence, _labelUpgradeWeight, _labelWeight,
                        std::to_string(_modInfo.weight + _modDiff->weight), _updateAudio);
    if (_modDiff->effect != 0 && _statsItem)
        AppendValueStep(sequence, _statsItem->labelNewAmount, _statsItem->labelAmount,
                        std::to_string(_modInfo.effect + _modDiff->effect), _updateAudio);
}

} // namespace Nimbrel::Workshop
