/*
 * Fills the popup of a balloon and animates its numbers through an upgrade. Populate keeps copies
 * of the skill, the balloon info and the diff, rebuilds the stat rows and records them by module
 * type. PlayAnimation then adds the stored diff to the stored numbers and steps the labels of
 * those recorded rows, so it depends on an earlier Populate. Only activations and energy get a
 * stat row.
 */
#include "hangar/workshop/PopupBalloon.h"

#include "backend/StatsItem.h"
#include "data/Descriptors.h"
#include "data/TagReader.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/LocalizedText.h"
#include "engine/Runtime.h"
#include "engine/Sequence.h"
#include "engine/Text.h"
#include "hangar/workshop/WorkshopItems.h"

namespace Nimbrel::Workshop {

using NimbrelServer::CommandData::ModuleType;
using NimbrelServer::CommandData::Incoming::NumericInfo;

namespace {
bool Shown(ModuleType type) {
    return type == ModuleType::activations || type == ModuleType::energy;
}

const NumericInfo* Number(const NimbrelServer::CommandData::Incoming::ModuleInfo& module) {
    // Null when the module's value holds something other than a number.
    return std::get_if<NumericInfo>(&module.value);
}

// Zero stands for no diff at all as well as for a module the diff does not name; callers read both
// as no change.
int ModuleDiff(const std::optional<Nimbrel::Crafting::SkillDiff>& diff, ModuleType type) {
    if (!diff)
        return 0;
    auto it = diff->modules.find(type);
    return it == diff->modules.end() ? 0 : it->second;
}
} // namespace

void PopupBalloon::ShowDescription(const std::string& itemId, const DataModels::MetaBalloonInfo& balloonInfo,
                                   const NimbrelServer::CommandData::Incoming::SkillInfo& skillInfo,
                                   const std::optional<Nimbrel::Crafting::SkillDiff>& diff) {
    if (!_labelDescription)
        return;
    const std::string term = "item-" + itemId + "-description";
    // The tags in the translated text are filled from the numbers passed in, so the same term
    // serves before and after an upgrade.
    _labelDescription->text = HasTranslation(term)
                                  ? TagReader::ReplaceTags(Translate(term), balloonInfo, skillInfo, diff)
                                  : "Fail to get translation for this item!";
}

void PopupBalloon::Populate(const std::string& itemInstanceId, const std::string& itemId, int level,
                            const NimbrelServer::CommandData::Incoming::SkillInfo& skillInfo,
                            const DataModels::MetaBalloonInfo& balloonInfo, Engine::Color baseColor,
                            bool isMaxLevel, bool hasEnoughGold, bool hasEnoughParts, int gold,
                            const std::optional<Nimbrel::Crafting::SkillDiff>& skillDiff) {
    // The value steps of PlayAnimation work on labels of rows that are destroyed below, so a
    // running sequence has to stop first.
    _seq.Kill();
    // Kept by value, since PlayAnimation needs these starting numbers after the caller's objects
    // may be gone.
    _skillInfo = skillInfo;
    _balloonInfo = balloonInfo;
    _skillDiff = skillDiff;
    const std::string nameTerm = "item-" + itemId + "-name";
    if (labelTitle) {
        // Without a translation the skill's own name stands, not the raw term.
        const bool translated = HasTranslation(nameTerm);
        labelTitle->SetEnabled(translated);
        if (translated)
            labelTitle->SetTerm(nameTerm);
        else if (auto* text = labelTitle->gameObject().GetComponent<Engine::Text>())
            text->text = skillInfo.name;
    }
    const BalloonDescriptor* balloon = nullptr;
    if (_balloonDescriptors)
        if (auto it = _balloonDescriptors->map.find(itemId); it != _balloonDescriptors->map.end())
            balloon = &it->second;
    if (iconImage)
        iconImage->sprite =
            balloon && !balloon->balloonImage.empty() ? balloon->balloonImage.front() : std::string();
    ShowDescription(itemId, balloonInfo, skillInfo, skillDiff);

    // The map points at the rows in the container, so it is emptied along with them.
    modulesStatsItems.clear();
    if (_containerStats)
        DestroyChildren(*_containerStats);
    // The skill's own row comes first and is not recorded in the map, so PlayAnimation does not
    // touch it.
    if (auto* row = AddRow(_skillRowTemplate))
        if (row->iconImage)
            row->iconImage->sprite = balloon ? balloon->icon : std::string();
    if (_labelWeight)
        _labelWeight->text = std::to_string(balloonInfo.weight);
    // Without a diff the label is told so and given 0, which keeps the optional from being read
    // while empty.
    SetDiffLabel(_labelUpgradeWeight, skillDiff.has_value(), skillDiff ? skillDiff->weight : 0);

    for (const auto& module : skillInfo.modules) {
        if (!Shown(module.module))
            continue;
        auto* row = AddRow(_statRowTemplate);
        if (!row)
            continue;
        const bool energy = module.module == ModuleType::energy;
        if (row->labelTitle)
            row->labelTitle->SetTerm(energy ? "energy-cost" : "ammo-limit");
        if (row->labelAmount) {
            const auto* number = Number(module);
            // A module without a number shows an empty amount.
            row->labelAmount->text = number ? std::to_string(number->number) : std::string();
        }
        if (row->iconImage)
            row->iconImage->sprite = energy ? _iconModuleEnergy : _iconModuleActivations;
        if (row->bgImage)
            row->bgImage->color = baseColor;
        if (row->labelNewAmount) {
            const int diff = ModuleDiff(skillDiff, module.module);
            row->labelNewAmount->text = "+" + std::to_string(diff);
            // An unchanged value hides its label; PlayAnimation skips the same modules.
            row->labelNewAmount->gameObject().SetActive(diff != 0);
        }
        // Keyed by type, so a second module of one type would replace the first row here.
        modulesStatsItems[module.module] = row;
    }
    PopulateCommon(itemInstanceId, itemId, level, isMaxLevel, hasEnoughGold, hasEnoughParts, gold,
                   skillDiff.has_value(), baseColor);
}

void PopupBalloon::PlayAnimation(const std::string& itemId,
                                 const NimbrelServer::CommandData::Incoming::SkillInfo& skillInfo,
                                 const DataModels::MetaBalloonInfo& balloonInfo) {
    auto& sequence = BeginAnimation();
    // The callback runs later in the sequence, so it captures the arguments by value. It shows
    // them with no diff, while the steps below count from what Populate stored.
    sequence.AppendCallback([this, itemId, skillInfo, balloonInfo] {
        ShowDescription(itemId, balloonInfo, skillInfo, std::nullopt);
    });
    const int weightDiff = _skillDiff ? _skillDiff->weight : 0;
    // An unchanged weight adds neither the pause nor a step.
    if (weightDiff != 0) {
        sequence.AppendInterval(0.2f);
        // With a stored weight of 12 and a diff of -2, the weight label ends at 10.
        AppendValueStep(sequence, _labelUpgradeWeight, _labelWeight,
                        std::to_string(_balloonInfo.weight + weightDiff), _updateAudio);
    }
    for (const auto& module : _skillInfo.modules) {
        const int diff = ModuleDiff(_skillDiff, module.module);
        if (!Shown(module.module) || diff == 0)
            continue;
        // A module has no entry when its row could not be created.
        auto it = modulesStatsItems.find(module.module);
        if (it == modulesStatsItems.end() || !it->second)
            continue;
        const auto* number = Number(module);
        // A stored energy of 30 with a diff of -5 ends at 25.
        AppendValueStep(sequence, it->second->labelNewAmount, it->second->labelAmount,
                        number ? std::to_string(number->number + diff) : std::string(), _updateAudio);
    }
}

} // namespace Nimbrel::Workshop
