/*
 * Declares a popup that is filled by Populate and may then be animated by PlayAnimation, which
 * reads the diff, numbers and rows the first call left behind.
 */
#pragma once

#include "data/CommandDataTypes.h"
#include "data/Diffs.h"
#include "data/ItemStats.h"
#include "data/SkillInfo.h"
#include "hangar/workshop/PopupPart.h"

#include <map>
#include <optional>

namespace Nimbrel {
struct BalloonDescriptors;
}

namespace Nimbrel::Workshop {

// A balloon's skill, weight, energy cost and ammo.
class PopupBalloon : public PopupPart {
public:
    Engine::Text* _labelWeight = nullptr;
    Engine::Text* _labelUpgradeWeight = nullptr;
    Engine::Text* _labelDescription = nullptr;
    std::string _skillRowTemplate; // a StatsItem
    // Sprites for the energy row and, below, the activations row.
    std::string _iconModuleEnergy;
    std::string _iconModuleActivations;
    // When this is null or lacks the item, the icons are set to an empty sprite.
    const BalloonDescriptors* _balloonDescriptors = nullptr;
    std::shared_ptr<const Engine::AudioClip> _updateAudio;

    // An empty skillDiff means there are no upgrade numbers to show.
    void Populate(const std::string& itemInstanceId, const std::string& itemId, int level,
                  const NimbrelServer::CommandData::Incoming::SkillInfo& skillInfo,
                  const DataModels::MetaBalloonInfo& balloonInfo, Engine::Color baseColor, bool isMaxLevel,
                  bool hasEnoughGold, bool hasEnoughParts, int gold,
                  const std::optional<Nimbrel::Crafting::SkillDiff>& skillDiff);
    // The arguments feed only the description; the stepped numbers come from the last Populate.
    void PlayAnimation(const std::string& itemId,
                       const NimbrelServer::CommandData::Incoming::SkillInfo& skillInfo,
                       const DataModels::MetaBalloonInfo& balloonInfo);

    // Points at rows inside the stats container without owning them; entries hold until the next
    // Populate, which empties both.
    std::map<NimbrelServer::CommandData::ModuleType, Nimbrel::Crafting::StatsItem*> modulesStatsItems;

private:
    void ShowDescription(const std::string& itemId, const DataModels::MetaBalloonInfo& balloonInfo,
                         const NimbrelServer::CommandData::Incoming::SkillInfo& skillInfo,
                         const std::optional<Nimbrel::Crafting::SkillDiff>& diff);

    // State of the last Populate, from which PlayAnimation works out the final values.
    std::optional<Nimbrel::Crafting::SkillDiff> _skillDiff;
    DataModels::MetaBalloonInfo _balloonInfo;
    NimbrelServer::CommandData::Incoming::SkillInfo _skillInfo;
};

} // namespace Nimbrel::Workshop
