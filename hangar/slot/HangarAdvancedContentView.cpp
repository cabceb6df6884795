/*
 * Shows the statistics of one hull, skill or mod, or of a part that builds one. A Populate call
 * first hides the whole block and then switches on the rows and the picture its record needs, so
 * one set of rows serves the different kinds. Values pass as a current and next pair to
 * PopulateQuantityItem; parts pass the current value twice because they have no next level here.
 */
#include "hangar/slot/HangarAdvancedContentView.h"

#include "data/ModuleStats.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "hangar/slot/SkillSlotView.h"
#include "hangar/slot/StatText.h"
#include "home/items/ItemQuantityView.h"

#include <variant>

namespace Nimbrel::Hangar {

namespace {

using namespace DataModels;
using NimbrelServer::CommandData::SkillType;
using NimbrelServer::CommandData::Incoming::NHitsInAreaInfo;
using NimbrelServer::CommandData::Incoming::NumericInfo;
using OptionalSkill = std::optional<NimbrelServer::CommandData::Incoming::SkillInfo>;

// Rows are optional, so a layout may leave some out.
void Hide(ItemQuantityView* row) {
    if (row)
        row->gameObject().SetActive(false);
}

int Number(const OptionalSkill& skill, ModuleType type) {
    return ModuleStats<NumericInfo>(skill, type).number;
}

// The hits a skill lands: its nHitsInArea module, else its chainLightning module.
int Hits(const OptionalSkill& skill) {
    // get_if gives null when the module holds another type of value, and the search then goes on
    // to chainLightning instead of stopping.
    if (const ModuleValue* v = FindModuleValue(skill, ModuleType::nHitsInArea))
        if (const auto* hits = std::get_if<NHitsInAreaInfo>(v))
            return hits->number;
    if (const ModuleValue* v = FindModuleValue(skill, ModuleType::chainLightning)) {
        if (const auto* hits = std::get_if<NHitsInAreaInfo>(v))
            return hits->number;
        // chainLightning may carry its count in either of two types, so both are tried.
        if (const auto* number = std::get_if<NumericInfo>(v))
            return number->number;
    }
    // A skill with neither module, or no skill, counts as 0 hits.
    return 0;
}

} // namespace

// Keeps the template's rows out of sight until the first record arrives.
void HangarAdvancedContentView::Awake() {
    HideContent();
}

// Without this reset a hull's speed row would still stand beside the rows of the skill opened
// after it. A new row or picture must be added here too.
void HangarAdvancedContentView::HideContent() {
    for (auto* row :
         {_speedItemView, _tilesItemView, _attackItemView, _visionItemView, _ammoItemView, _energyItemView})
        Hide(row);
    if (_skillSlotView)
        _skillSlotView->gameObject().SetActive(false);
    if (_shapeIcon)
        _shapeIcon->gameObject().SetActive(false);
}

void HangarAdvancedContentView::PopulateQuantityItem(ItemQuantityView* row, const std::string& term,
                                                     int currentValue, int nextLevelValue,
                                                     bool inverseColorCode, bool negativeValues) {
    if (!row)
        return;
    // HideContent switched the row off, so it has to be switched on again before it can be seen.
    row->gameObject().SetActive(true);
    row->SetLabel(StatText::Translate(term));
    row->SetAmount(StatText::Change(currentValue, nextLevelValue, inverseColorCode, negativeValues));
}

void HangarAdvancedContentView::ShowShape(const std::string& hullId, int level) {
    if (!_shapeIcon)
        return;
    _shapeIcon->gameObject().SetActive(true);
    // The default picture stands unless the table knows the hull and has a formation for this
    // level.
    std::string sprite = _shapedDescriptors ? _shapedDescriptors->hullDefaultSprite : "";
    // Levels count from 1 and the list from 0, so level 3 takes entry 2. Level 0, or a level
    // beyond the list, keeps the default. The test for level >= 1 comes before the cast, as a
    // negative number would turn into a huge unsigned one.
    if (_shapedDescriptors)
        if (auto it = _shapedDescriptors->map.find(hullId);
            it != _shapedDescriptors->map.end() && level >= 1 &&
            static_cast<std::size_t>(level) <= it->second.formationBig.size())
            sprite = it->second.formationBig[static_cast<std::size_t>(level - 1)];
    _shapeIcon->sprite = sprite;
}

void HangarAdvancedContentView::ShowSkillSlot(const std::string& skillId) {
    if (!_skillSlotView)
        return;
    _skillSlotView->gameObject().SetActive(true);
    // Falls back like ShowShape, but the icon found does not depend on the level.
    std::string sprite = _balloonDescriptors ? _balloonDescriptors->balloonDefaultSprite : "";
    if (_balloonDescriptors)
        if (auto it = _balloonDescriptors->map.find(skillId); it != _balloonDescriptors->map.end())
            sprite = it->second.icon;
    _skillSlotView->Populate(sprite);
}

void HangarAdvancedContentView::Populate(const MetaHullInstance& r) {
    HideContent();
    ShowShape(r.ItemId, r.Level);
    PopulateQuantityItem(_speedItemView, "speed", r.CurrentMetaShapeInfo.speed, r.NextMetaShapeInfo.speed,
                         false, false);
    PopulateQuantityItem(_tilesItemView, "tiles", r.CurrentMetaShapeInfo.tiles, r.NextMetaShapeInfo.tiles,
                         false, false);
}

void HangarAdvancedContentView::Populate(const MetaHullPartInstance& r) {
    HideContent();
    // The picture is the product's level 1 formation, looked up by the id of the hull that the
    // part builds.
    ShowShape(r.ProductItemId, 1);
    const auto& s = r.CurrentMetaShapeInfo;
    PopulateQuantityItem(_speedItemView, "speed", s.speed, s.speed, false, false);
    PopulateQuantityItem(_tilesItemView, "tiles", s.tiles, s.tiles, false, false);
}

// Shared by owned skills and skill parts. Energy passes true for the inverted colours because a
// higher cost is worse, while more ammunition is better.
void HangarAdvancedContentView::PopulateSkill(const OptionalSkill& current, const OptionalSkill& next) {
    PopulateQuantityItem(_ammoItemView, "ammo-limit", Number(current, ModuleType::activations),
                         Number(next, ModuleType::activations), false, false);
    PopulateQuantityItem(_energyItemView, "energy-cost", Number(current, ModuleType::energy),
                         Number(next, ModuleType::energy), true, false);
    PopulateInfoNHitsInArea(current, next);
}

void HangarAdvancedContentView::Populate(const MetaSkillInstance& r) {
    HideContent();
    ShowSkillSlot(r.ItemId);
    PopulateSkill(r.CurrentGameSkillInfo, r.NextGameSkillInfo);
}

void HangarAdvancedContentView::Populate(const MetaSkillPartInstance& r) {
    HideContent();
    ShowSkillSlot(r.ProductItemId);
    // With the same skill on both sides, each row compares a value with itself.
    PopulateSkill(r.CurrentGameSkillInfo, r.CurrentGameSkillInfo);
}

void HangarAdvancedContentView::PopulateInfoNHitsInArea(const OptionalSkill& current,
                                                        const OptionalSkill& next) {
    // This method is public and may be called without HideContent, so it clears both hits rows
    // itself; otherwise a change of skill type could leave the two visible together.
    Hide(_attackItemView);
    Hide(_visionItemView);
    // The current skill's type picks the row for both values. A missing skill counts as none and
    // shows no hits row.
    const SkillType type = current ? current->type : SkillType::none;
    if (type == SkillType::offensive)
        PopulateQuantityItem(_attackItemView, "skill_type-offensive", Hits(current), Hits(next), false,
                             false);
    else if (type == SkillType::exploratory)
        PopulateQuantityItem(_visionItemView, "skill_type-exploratory", Hits(current), Hits(next), false,
                             false);
}

void HangarAdvancedContentView::PopulateMod(const std::string& modId, int current, int next, bool isPart) {
    // The term is built from this prefix and the mod's name: a speed mod reads
    // "item-mod-speed-name" and its part "item-part-mod-speed-name".
    const std::string prefix = isPart ? "item-part-" : "item-";
    // A mod affects one statistic, so one row appears, and an id outside these four leaves the
    // block empty. The energy mod differs from the rest in passing both flags as true.
    if (modId == "mod-speed")
        PopulateQuantityItem(_speedItemView, prefix + "mod-speed-name", current, next, false, false);
    else if (modId == "mod-tiles")
        PopulateQuantityItem(_tilesItemView, prefix + "mod-tiles-name", current, next, false, false);
    else if (modId == "mod-ammo")
        PopulateQuantityItem(_ammoItemView, prefix + "mod-ammo-name", current, next, false, false);
    else if (modId == "mod-energy")
        PopulateQuantityItem(_energyItemView, prefix + "mod-energy-name", current, next, true, true);
}

void HangarAdvancedContentView::Populate(const MetaModInstance& r) {
    HideContent();
    PopulateMod(r.ItemId, r.CurrentMetaModInfo.effect, r.NextMetaModInfo.effect, false);
}

void HangarAdvancedContentView::Populate(const MetaModPartInstance& r) {
    HideContent();
    PopulateMod(r.ProductItemId, r.CurrentMetaModInfo.effect, r.CurrentMetaModInfo.effect, true);
}

} // namespace Nimbrel::Hangar
