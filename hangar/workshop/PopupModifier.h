/*
 * Declares the mod variant of the item popup, which shows a single stats row beside a weight and a
 * description. Populate comes first, because PlayAnimation works from the row, values and
 * difference it stored.
 */
#pragma once

#include "data/Diffs.h"
#include "data/ItemStats.h"
#include "hangar/workshop/PopupPart.h"

#include <optional>

namespace Nimbrel {
struct ModDescriptors;
}

namespace Nimbrel::Workshop {

// A mod's weight and effect.
class PopupModifier : public PopupPart {
public:
    Engine::Text* _labelWeight = nullptr;
    Engine::Text* _labelUpgradeWeight = nullptr;
    Engine::Text* _labelDescription = nullptr;
    const ModDescriptors* _modDescriptors = nullptr;
    std::shared_ptr<const Engine::AudioClip> _updateAudio;

    void Populate(const std::string& itemInstanceId, const std::string& itemId, int level,
                  const DataModels::MetaModInfo& modInfo, Engine::Color baseColor, bool isMaxLevel,
                  bool hasEnoughGold, bool hasEnoughParts, int gold,
                  const std::optional<Nimbrel::Crafting::ModDiff>& modDiff);
    // The arguments serve the description only; weight and effect are computed from the last
    // Populate. With effect 5 and a difference of 3 the amount becomes "8", whatever modInfo
    // holds.
    void PlayAnimation(const std::string& itemId, const DataModels::MetaModInfo& modInfo);

    Nimbrel::Crafting::StatsItem* statsItem() const { return _statsItem; }

private:
    void ShowDescription(const std::string& itemId, const DataModels::MetaModInfo& modInfo,
                         const std::optional<Nimbrel::Crafting::ModDiff>& diff);

    DataModels::MetaModInfo _modInfo;
    std::optional<Nimbrel::Crafting::ModDiff> _modDiff;
    Nimbrel::Crafting::StatsItem* _statsItem = nullptr;
};

} // namespace Nimbrel::Workshop
