#pragma once

#include "engine/Math.h"
#include "engine/Result.h"
#include "shell/scenes/SceneContext.h"
#include "shell/tutorial/BaseMessagesDescriptor.h"
#include "shell/tutorial/MAPsDescriptor.h"
#include "shell/tutorial/MissionDescriptors.h"

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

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
// The mission scene's own dialogues, as BaseMessagesDescriptor assets.
inline constexpr const char* kBasicBattleDialogPath = "Missions/BasicBattleDialog";
inline constexpr const char* kSkillBattleDialogPath = "Missions/SkillBattleDialog";
// "Missions/<name>/Context" and "Missions/<name>/ArenaContext".
std::string MissionContextPath(const std::string& missionName);
std::string ArenaContextPath(const std::string& missionName);

// The missions' table and the hulls' shapes it places, under the content folder.
inline constexpr const char* kMissionsFile = "missions/missions.json";
inline constexpr const char* kHullsFile = "rules/hulls.json";
// How the hands and the spotlight move, placed at each mission's targets.
inline constexpr const char* kHelpersFile = "missions/helpers.json";

// Builds the missions from their table; the fleets take their hexes from the rules' hulls, the helpers
// their steps from the helpers' table. Fails naming the file and the key of a missing, mistyped or
// unknown value.
Engine::Result<MissionAssets> LoadMissionAssets(const std::filesystem::path& contentFolder);
// The same from the game's content folder, once the start-up check has loaded it; a broken table
// here is an install that skipped that check, and stops the run.
MissionAssets BuildMissionAssets();
// The tapping hand of the helpers' table, pointing at a screen point; for screens beside the
// missions that show the same hand.
std::shared_ptr<Scene::MAPsDescriptor> TapHandAt(Engine::Vector2 target);
// A screen's own tutorial: its hands and its dialogue entries, by the index the screen gives them.
struct ScreenTutorial {
    std::vector<std::shared_ptr<Scene::MAPsDescriptor>> hands;
    std::vector<std::shared_ptr<Scene::BaseMessagesDescriptor>> dialogues;
};
// Reads a screen's tutorial from a file of the content folder: each hand is the helpers' tapping
// hand at its point. Fails naming the file and the key of a broken value, or when the file does not
// hold exactly the hands and dialogue entries that the screen addresses.
Engine::Result<ScreenTutorial> LoadScreenTutorial(const std::filesystem::path& contentFolder,
                                                  const std::string& file, std::size_t hands,
                                                  std::size_t dialogues);
// Registers the two tables and the two dialogues at their paths and every context as a SceneContext
// asset.
void RegisterMissionAssets(Engine::Runtime& runtime, const MissionAssets& assets);

} // namespace Nimbrel::Content
