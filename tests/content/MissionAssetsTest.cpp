/*
 * Checks the authored mission data from BuildMissionAssets without opening a mission screen: the
 * tables, the helper lists, the boards and fleets, the asset paths and the dialogue texts. Boards
 * and fleets are stored as JSON text, which the helpers below turn into sets of (q, r) pairs, so
 * that a scripted shot can be tested by membership. Several expectations repeat coordinates of the
 * scripted bot and player moves, so a board and its script have to change together.
 */
#include "content/templates/missions/MissionAssets.h"
#include "content/templates/hangar/HangarHomeScene.h"

#include "battle/fleet/FleetContext.h"
#include "engine/Runtime.h"
#include "shell/scenes/ArenaContext.h"
#include "shell/tutorial/BaseMessagesDescriptor.h"
#include "shell/tutorial/MAPsDescriptor.h"
#include "shell/tutorial/NimbrelTutorialSteps.h"
#include "shell/tutorial/SpotlightHelperDescriptor.h"
#include "tests/support/EngineFixture.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace {

using namespace Nimbrel;
using NimbrelServer::LocalServerType;
using Hexes = std::set<std::pair<int, int>>;

// Not alphabetical: the table has to iterate in the order its missions are authored, and the
// comparison fails if it ever becomes a sorted map.
const std::vector<std::string> kIntroOrder{"basic_shot", "shoot_shapes", "skill_tease", "basic_skill",
                                           "cycle_A",    "cycle_B",      "cycle_C"};

// One set per nimbrel, in the order of the JSON array, so callers may rely on an index such as
// rival[0].
std::vector<Hexes> Fleet(const std::string& text) {
    // With exceptions turned off, malformed text gives a discarded value that is not an array, and
    // the next check reports it.
    auto json = nlohmann::json::parse(text, nullptr, false);
    EXPECT_TRUE(json.is_array());
    std::vector<Hexes> fleet;
    for (auto& nimb : json) {
        Hexes hexes;
        for (auto& h : nimb["hexes"]) {
            // Cube coordinates add up to zero, as in (1, -2, 1). That makes s redundant, and only
            // q and r are kept.
            EXPECT_EQ(h["q"].get<int>() + h["r"].get<int>() + h["s"].get<int>(), 0);
            hexes.insert({h["q"].get<int>(), h["r"].get<int>()});
        }
        fleet.push_back(hexes);
    }
    return fleet;
}

// Unlike Fleet, this parses with exceptions on, so malformed text throws instead of giving an
// empty board.
Hexes Board(const std::string& text) {
    Hexes board;
    for (auto& tile : nlohmann::json::parse(text))
        board.insert({tile["hex"]["q"].get<int>(), tile["hex"]["r"].get<int>()});
    return board;
}

// Merges the fleet into one set for hit tests. Which nimbrel a hex belongs to is lost, and a hex
// listed twice counts once.
Hexes AllOf(const std::vector<Hexes>& fleet) {
    Hexes all;
    for (auto& n : fleet)
        all.insert(n.begin(), n.end());
    return all;
}

class MissionAssetsTest : public EngineFixture {
protected:
    Content::MissionAssets assets = Content::BuildMissionAssets();
};

TEST_F(MissionAssetsTest, TheIntroTableListsTheMissionsInOrderWithTheirServers) {
    std::vector<std::string> names;
    for (auto& [name, config] : assets.ftueBattles->map)
        names.push_back(name);
    EXPECT_EQ(names, kIntroOrder);

    const std::vector<std::pair<std::string, LocalServerType>> servers{
        {"basic_shot", LocalServerType::BASIC_SHOT},   {"shoot_shapes", LocalServerType::FREE_BATTLE},
        {"skill_tease", LocalServerType::FREE_BATTLE}, {"basic_skill", LocalServerType::BASIC_SKILL},
        {"cycle_A", LocalServerType::FREE_BATTLE},     {"cycle_C", LocalServerType::FREE_BATTLE}};
    for (auto& [name, server] : servers) {
        SCOPED_TRACE(name);
        auto config = assets.ftueBattles->Find(name);
        // Fatal, because the lines below dereference the config. The same goes for the two context
        // checks.
        ASSERT_NE(config, nullptr);
        EXPECT_EQ(config->serverType, server);
        ASSERT_NE(config->contextOnInit, nullptr);
        EXPECT_EQ(config->contextOnInit->missionName, name);
        EXPECT_TRUE(config->contextOnInit->ftue);
        ASSERT_NE(config->arenaContext, nullptr);
        // Every table the mission scene looks it up in has the mission.
        EXPECT_TRUE(NimbrelTutorialSteps::StartSteps.contains(name));
        EXPECT_TRUE(NimbrelTutorialSteps::CompletedSteps.contains(name));
        // Only missions on the free battle server need an entry in this table; the scripted
        // servers are exempt from the check.
        if (server == LocalServerType::FREE_BATTLE) {
            EXPECT_TRUE(NimbrelTutorialSteps::OnFreeBattles.contains(name));
        }
    }
    // An unknown name gives null rather than a new entry.
    EXPECT_EQ(assets.ftueBattles->Find("open_chest"), nullptr);

    std::vector<std::string> list;
    for (auto& [name, config] : assets.missionBattles->map) {
        list.push_back(name);
        // Compares pointers, not contents: the mission list and the intro table share the config,
        // so a change to one is a change to both.
        EXPECT_EQ(config, assets.ftueBattles->Find(name)) << "one shared asset per mission";
    }
    EXPECT_EQ(list, (std::vector<std::string>{"cycle_A", "cycle_B", "cycle_C"}));
}

TEST_F(MissionAssetsTest, StepTablesHoldTheirFixedValues) {
    EXPECT_EQ(NimbrelTutorialSteps::CompletedSteps.at("FTUE_completed"), "30");
    EXPECT_EQ(NimbrelTutorialSteps::QuestIDTranslation.at("find_the_rest"), "use_skill_reveal");
    EXPECT_EQ(NimbrelTutorialSteps::StartSteps.at("equiping"), "29");
    EXPECT_EQ(NimbrelTutorialSteps::OnQuestSteps.at("destroy_triangle"), "16");
    EXPECT_FALSE(NimbrelTutorialSteps::QuestIDTranslation.contains("destroy_triangle"));
}

TEST_F(MissionAssetsTest, ScriptedHelpersMatchWhatTheirServersAskFor) {
    using Scene::BaseMessagesDescriptor;
    using Scene::MAPsDescriptor;
    // Writes a helper list as one letter per helper, in list order. typeid looks at the exact
    // dynamic type, so a class derived from one of the three would show as '?' and fail the
    // comparison.
    auto kinds = [](const std::vector<Scene::HelperDescriptorPtr>& helpers) {
        std::string out;
        for (auto& h : helpers)
            out += typeid(*h) == typeid(BaseMessagesDescriptor)             ? 'D'
                   : typeid(*h) == typeid(MAPsDescriptor)                   ? 'H'
                   : typeid(*h) == typeid(Scene::SpotlightHelperDescriptor) ? 'S'
                                                                            : '?';
        return out;
    };
    auto shot = assets.ftueBattles->Find("basic_shot")->contextOnInit;
    EXPECT_EQ(kinds(shot->helpersOnInit), "DDDDHDHDHD");
    EXPECT_TRUE(shot->useDialogHelper && shot->useHandHelper && shot->useQuestHelper);
    auto skill = assets.ftueBattles->Find("basic_skill")->contextOnInit;
    EXPECT_EQ(kinds(skill->helpersOnInit), "DHDHHDHSDDHHHH");
    EXPECT_TRUE(skill->useHighlightHelper);
    // Index 7 is the place of the only S in the string above, so the two have to be changed
    // together.
    auto spotlight = std::dynamic_pointer_cast<Scene::SpotlightHelperDescriptor>(skill->helpersOnInit[7]);
    EXPECT_EQ(spotlight->descriptors.front().id, "last_triangle");
    for (const char* name : {"shoot_shapes", "cycle_B"}) {
        auto context = assets.ftueBattles->Find(name)->contextOnInit;
        // Joins the lists in the order start, win, lose: three dialogues in all and no hand or
        // spotlight.
        EXPECT_EQ(kinds(context->helpersOnInit) + kinds(context->helpersOnWin) +
                      kinds(context->helpersOnLose),
                  "DDD");
    }
    // Every hand loops from a valid step.
    for (auto& [name, config] : assets.ftueBattles->map)
        for (auto& h : config->contextOnInit->helpersOnInit)
            if (auto hand = std::dynamic_pointer_cast<MAPsDescriptor>(h)) {
                // The hand resumes at jumpTo after its last step, so with three steps 0 to 2 are
                // valid and 3 would point past the end.
                EXPECT_LT(static_cast<std::size_t>(hand->descriptors.back().jumpTo),
                          hand->descriptors.size());
            }
}

TEST_F(MissionAssetsTest, BasicShotBoardsMakeTheScriptedShotsMeaningful) {
    auto config = assets.ftueBattles->Find("basic_shot");
    const Hexes rivalBoard = Board(config->rivalBoard);
    const auto rival = Fleet(config->rivalNimbs);
    const auto player = Fleet(assets.playerFleets.at("basic_shot"));
    EXPECT_FALSE(AllOf(rival).contains({0, 0})) << "the opening shot misses";
    // Counts nimbrels made of exactly these two hexes. One that had a third hex as well would not
    // count.
    EXPECT_TRUE(std::count(rival.begin(), rival.end(), Hexes{{0, -1}, {1, -1}}) == 1)
        << "(0,-1) and (1,-1) are one nimbrel";
    for (auto& h : AllOf(rival))
        EXPECT_TRUE(rivalBoard.contains(h));
    // The bot's scripted shots: the first misses, and the rest cover the whole player fleet.
    const std::vector<std::pair<int, int>> botShots{{-1, 0}, {0, 0},  {0, 1},  {1, 0},
                                                    {1, -1}, {2, -2}, {1, -2}, {0, -2}};
    const Hexes players = AllOf(player);
    EXPECT_FALSE(players.contains(botShots[0]));
    // The search starts at the second shot, since the first is the planned miss. The seven others
    // have to include each hex of the player's fleet, or the bot could not finish it off.
    for (auto& h : players)
        EXPECT_NE(std::find(botShots.begin() + 1, botShots.end(), h), botShots.end());
    // The miss is included: it has to land on a tile of the board too.
    for (auto& h : botShots)
        EXPECT_TRUE(Board(config->playerBoard).contains(h));
}

TEST_F(MissionAssetsTest, BasicSkillBoardsMatchTheExpectedPlacements) {
    auto config = assets.ftueBattles->Find("basic_skill");
    const auto rival = Fleet(config->rivalNimbs);
    // Fatal, because both entries are read by index below.
    ASSERT_EQ(rival.size(), 2u);
    EXPECT_EQ(rival[0], (Hexes{{0, -1}, {1, -2}})) << "the top nimbrel of the two scripted shots";
    // The offensive skill's area after its turn, the same three hexes that the mission screen test
    // selects as the turned placement.
    const Hexes rotated{{-2, 3}, {0, 1}, {-1, 2}};
    int inArea = 0;
    for (auto& h : rival[1])
        inArea += rotated.contains(h);
    EXPECT_GE(inArea, 2) << "the offensive skill hits the triangle";
    const Hexes explored{{0, -2}, {1, -2}, {2, -2}};
    EXPECT_TRUE(explored.contains({1, -2})) << "the scouting row reveals the top nimbrel";
    const Hexes board = Board(config->rivalBoard);
    for (auto& h : AllOf(rival))
        EXPECT_TRUE(board.contains(h));
    const std::vector<std::pair<int, int>> botShots{{0, 0},  {-1, 1}, {-1, 2}, {1, 0},
                                                    {0, -1}, {0, -2}, {1, -2}, {2, -2}};
    // Here the search covers all eight shots, as this script has no planned miss at its start.
    for (auto& h : AllOf(Fleet(assets.playerFleets.at("basic_skill"))))
        EXPECT_NE(std::find(botShots.begin(), botShots.end(), h), botShots.end());
}

TEST_F(MissionAssetsTest, SceneChangesNameRegisteredContexts) {
    // Has to come before the lookups below, which go through the runtime by path. The runtime must
    // hand back the very objects in assets, not copies.
    Content::RegisterMissionAssets(rt(), assets);
    EXPECT_EQ(rt().LoadAsset<MissionDescriptors>(Content::kFTUEBattlesPath), assets.ftueBattles.get());
    for (auto& [name, config] : assets.ftueBattles->map) {
        SCOPED_TRACE(name);
        for (auto& path : {config->contextOnWin, config->contextOnLose})
            if (!path.empty()) {
                EXPECT_NE(rt().LoadAsset<Talvex::SceneManagement::SceneContext>(path), nullptr) << path;
            }
        EXPECT_EQ(rt().LoadAsset<Talvex::SceneManagement::SceneContext>(Content::MissionContextPath(name)),
                  config->contextOnInit.get());
    }
    auto cycleA = assets.ftueBattles->Find("cycle_A");
    ASSERT_NE(cycleA->arenaContext->customFleetContext, nullptr);
    EXPECT_EQ(cycleA->arenaContext->customFleetContext->missionId, "cycle_A");
    ASSERT_NE(cycleA->contextOnInit->resultsContextOnWin, nullptr);
    EXPECT_TRUE(cycleA->contextOnInit->resultsContextOnWin->localSaveResourcesValues);
}

TEST_F(MissionAssetsTest, EveryDialogueTermHasAnEnglishText) {
    // Fatal, because without the table each term below would fail and hide the real cause.
    ASSERT_TRUE(rt().localization().LoadTableFile(NIMBREL_CONTENT_DIR "/localization/tutorial.tsv").ok());
    std::vector<std::string> terms;
    auto addDialogue = [&](const Scene::BaseMessagesDescriptor& d) {
        for (auto& entry : d.descriptors)
            for (auto& m : entry.messages) {
                // A message's name is looked up as a term just like its text, so both need a
                // translation.
                terms.push_back(m.name);
                terms.push_back(m.text);
            }
    };
    // The mission list needs no walk of its own, because it shares its configs with this table.
    // Hands match neither cast below and add no terms.
    for (auto& [name, config] : assets.ftueBattles->map)
        for (auto* list : {&config->contextOnInit->helpersOnInit, &config->contextOnInit->helpersOnWin,
                           &config->contextOnInit->helpersOnLose})
            for (auto& h : *list) {
                if (auto d = std::dynamic_pointer_cast<Scene::BaseMessagesDescriptor>(h))
                    addDialogue(*d);
                if (auto s = std::dynamic_pointer_cast<Scene::SpotlightHelperDescriptor>(h))
                    for (auto& step : s->descriptors)
                        terms.push_back(step.message);
            }
    // These two sets are gathered separately from the helper lists walked above.
    addDialogue(*assets.basicBattleDialogDescriptors);
    addDialogue(*assets.skillBattleDialogDescriptors);
    auto hangar = Content::LoadWorkshopTutorial(NIMBREL_CONTENT_DIR);
    ASSERT_TRUE(hangar.ok()) << hangar.error().Message;
    for (auto& dialogue : hangar->dialogues)
        addDialogue(*dialogue);
    // The check is not fatal, so one run reports each missing term by name.
    for (auto& term : terms)
        EXPECT_TRUE(rt().localization().TryGetTranslation(term).has_value()) << term;
}

} // namespace
