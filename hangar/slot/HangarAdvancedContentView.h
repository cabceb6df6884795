/*
 * Declares the stats block with a Populate overload per record type, all sharing one set of rows.
 * The private helpers hold what an item and its part have in common: the picture, the skill rows
 * and the mod row.
 */
#pragma once

#include "data/Descriptors.h"
#include "data/MetaInstances.h"
#include "engine/Component.h"

#include <string>

// Declared at global scope, unlike SkillSlotView, which belongs to the namespace below.
class ItemQuantityView;

namespace Engine {
class Image;
}

namespace Nimbrel::Hangar {

class SkillSlotView;

// The item popup's stats block: one row per statistic with its change to the next level.
class HangarAdvancedContentView : public Engine::Component {
public:
    // Either table may be null; the picture name is then empty.
    const BalloonDescriptors* _balloonDescriptors = nullptr;
    const ShapeDescriptors* _shapedDescriptors = nullptr;
    Engine::Image* _shapeIcon = nullptr;
    SkillSlotView* _skillSlotView = nullptr;
    // Rows are reused between kinds: the speed row shows a hull's speed or the effect of a speed
    // mod. A null row is skipped.
    ItemQuantityView* _speedItemView = nullptr;
    ItemQuantityView* _tilesItemView = nullptr;
    ItemQuantityView* _attackItemView = nullptr;
    ItemQuantityView* _visionItemView = nullptr;
    ItemQuantityView* _ammoItemView = nullptr;
    ItemQuantityView* _energyItemView = nullptr;

    void Populate(const DataModels::MetaHullInstance& record);
    void Populate(const DataModels::MetaHullPartInstance& record);
    void Populate(const DataModels::MetaSkillInstance& record);
    void Populate(const DataModels::MetaSkillPartInstance& record);
    void Populate(const DataModels::MetaModInstance& record);
    void Populate(const DataModels::MetaModPartInstance& record);
    void HideContent();
    // Switches the row on as well as filling it, so call it just for rows that should be seen.
    void PopulateQuantityItem(ItemQuantityView* row, const std::string& term, int currentValue,
                              int nextLevelValue, bool inverseColorCode, bool negativeValues);
    // The hits row: attack for an offensive skill, vision for an exploratory one.
    void
    PopulateInfoNHitsInArea(const std::optional<NimbrelServer::CommandData::Incoming::SkillInfo>& current,
                            const std::optional<NimbrelServer::CommandData::Incoming::SkillInfo>& next);

protected:
    void Awake() override;

private:
    // Levels count from 1.
    void ShowShape(const std::string& hullId, int level);
    void ShowSkillSlot(const std::string& skillId);
    void PopulateSkill(const std::optional<NimbrelServer::CommandData::Incoming::SkillInfo>& current,
                       const std::optional<NimbrelServer::CommandData::Incoming::SkillInfo>& next);
    // The id must be that of the mod itself, so parts pass their product's id.
    void PopulateMod(const std::string& modId, int current, int next, bool isPart);
};

} // namespace Nimbrel::Hangar
