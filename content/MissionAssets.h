#pragma once

#include "shell/BaseMessagesDescriptor.h"
#include "shell/MissionDescriptors.h"
#include "shell/SceneContext.h"

#include <map>
#include <memory>
#include <string>

namespace Engine {
class Runtime;
}

namespace Nimbrel::Content {

// The authored mission assets of one run; every screen that holds them shares these instances.
struct MissionAssets {
    // The first-time battles, in the order the intro walks them.
    std::shared_ptr<MissionDescriptors> ftueBattles;
    // The mission list's missions (the same assets as the free first-time battles).
    std::shared_ptr<MissionDescriptors> missionBattles;
    // The mission scene's own dialogue messages for the scripted battles.
    std::shared_ptr<Scene::OnboardingBattleMessagesDescriptor> basicBattleDialogDescriptors;
    std::shared_ptr<Scene::OnboardingSkillMessagesDescriptor> skillBattleDialogDescriptors;
    // Context assets by resource path, as the tutorial servers' scene changes name them.
    std::map<std::string, Talvex::SceneManagement::SceneContextPtr> contexts;
    // Each mission's player fleet as the object-mapping JSON of its deck, by mission name; the
    // fleet records of the match layer are read from it.
    std::map<std::string, std::string> playerFleets;
};

inline constexpr const char* kFTUEBattlesPath = "Missions/FTUEBattles";
inline constexpr const char* kMissionBattlesPath = "Missions/MissionBattles";
// "Missions/<name>/Context" and "Missions/<name>/ArenaContext".
std::string MissionContextPath(const std::string& missionName);
std::string ArenaContextPath(const std::string& missionName);

MissionAssets BuildMissionAssets();
// Registers the two tables at their paths and every context as a SceneContext asset.
void RegisterMissionAssets(Engine::Runtime& runtime, const MissionAssets& assets);

} // namespace Nimbrel::Content
