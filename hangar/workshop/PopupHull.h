/*
 * Declares the hull variant of the item popup, used by calling Populate and then PlayAnimation.
 * The public members supply the templates, labels, descriptor tables and sounds it works with,
 * while the private ones carry the rows, slots and values from the first call to the second.
 */
#pragma once

#include "data/Diffs.h"
#include "data/ItemStats.h"
#include "hangar/workshop/PopupPart.h"

#include <optional>

namespace Nimbrel {
struct ModDescriptors;
struct ShapeDescriptors;
} // namespace Nimbrel

namespace Nimbrel::Workshop {

// A hull's shape, speed, tiles, weight capacity and mod slots.
class PopupHull : public PopupPart {
public:
    std::string _shapeRowTemplate; // a StatsItem
    Engine::Text* _labelWeightCapacity = nullptr;
    Engine::Text* _labelUpgradeWeight = nullptr;
    Engine::GameObject* _containerSlots = nullptr;
    std::string _slotTemplate;
    // Makes the markers for slots the next level adds; PlayAnimation trades each for an object of
    // _slotTemplate.
    std::string _newSlotTemplate;
    const ShapeDescriptors* _hullDescriptors = nullptr;
    const ModDescriptors* _modDescriptors = nullptr;
    std::shared_ptr<const Engine::AudioClip> _craftUpgradeWeight;
    std::shared_ptr<const Engine::AudioClip> _craftUpgradeNumber;

    void Populate(const std::string& itemInstanceId, const std::string& itemId, int level,
                  const DataModels::MetaShapeInfo& hullInfo, Engine::Color baseColor, bool isMaxLevel,
                  bool hasEnoughGold, bool hasEnoughParts, int gold,
                  const std::optional<Nimbrel::Crafting::HullDiff>& hullDiff);
    // Turns the shown values into those of the next level, from the difference of the last Populate.
    void PlayAnimation();

    // Null until Populate has made the row, or when it could not make one. Fetch it again after
    // each Populate, which replaces the row.
    Nimbrel::Crafting::StatsItem* itemSpeed() const { return _itemSpeed; }
    Nimbrel::Crafting::StatsItem* itemTiles() const { return _itemTiles; }
    const std::vector<Engine::GameObject*>& slots() const { return _slots; }
    const std::vector<Engine::GameObject*>& newSlots() const { return _newSlots; }

private:
    Nimbrel::Crafting::StatsItem* _itemSpeed = nullptr;
    Nimbrel::Crafting::StatsItem* _itemTiles = nullptr;
    std::vector<Engine::GameObject*> _slots;
    std::vector<Engine::GameObject*> _newSlots;
    // Empty when Populate got no difference, in which case PlayAnimation ends after the level
    // step.
    std::optional<Nimbrel::Crafting::HullDiff> _hullDiff;
    DataModels::MetaShapeInfo _hullInfo;
};

} // namespace Nimbrel::Workshop
