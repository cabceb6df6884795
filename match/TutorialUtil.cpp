/*
 * Builds tutorial commands as pairs of a command name and its data text, and answers two questions
 * scripts ask about a move: whether certain hexes are in a list, and how many tiles a skill hit.
 * Nothing is kept between calls and nothing is sent; the caller pushes the result. Names and JSON
 * style must match what the reader of the commands expects.
 */
#include "match/TutorialUtil.h"

#include "match/CommandParser.h"
#include "platform/JsonMapper.h"
#include "platform/PlainJson.h"

#include <algorithm>
#include <variant>

namespace NimbrelServer {

using namespace CommandData::Incoming;
using Platform::JsonMapper;
using Platform::PlainJson;

// The id is the whole data text, without quotes or JSON around it.
Command TutorialUtil::CreateQuestCommand(const std::string& questId) {
    return {"tutorial_quest", questId};
}

Command TutorialUtil::CreateQuestCompleteCommand(const std::string& questId, const std::string& action) {
    return {"tutorial_quest_complete", PlainJson::ToJson(TutorialQuestCompleteInfo{questId, action})};
}

Command TutorialUtil::CreateAlertCommand(const std::string& alertId) {
    return {"tutorial_alert", alertId};
}

Command TutorialUtil::CreateHideHandCommand() {
    return {"tutorial_hide_hand", ""};
}

Command TutorialUtil::CreateTileHighlightCommand(const Hexagon::Hex& hex) {
    return {"tutorial_highlight_tile", PlainJson::ToJson(hex)};
}

Command TutorialUtil::CreateChangeBoardCommand() {
    return {"tutorial_change_board", ""};
}

// Uses the object mapper, unlike the other tutorial_ commands with JSON data. The two writers are
// not interchangeable, as the reader has to use the matching form.
Command TutorialUtil::CreateHelperCommand(const TutorialHelperData& helper) {
    return {"tutorial_helper", JsonMapper::ToJson(helper)};
}

Command TutorialUtil::CreateChangeSceneCommand(const SceneData& scene) {
    return {"CHANGE_SCENE", JsonMapper::ToJson(scene)};
}

Command TutorialUtil::CreateMissionEndGameCommand(const EndGameRewards& rewards) {
    return {"MISSION_END_GAME", JsonMapper::ToJson(rewards)};
}

Command TutorialUtil::CreateMessageCommand(const std::string& messageId, bool shouldActivateBoard) {
    return {"tutorial_message", PlainJson::ToJson(TutorialMessageInfo{messageId, shouldActivateBoard})};
}

Command TutorialUtil::CreateHandHexCommand(const std::vector<Hexagon::Hex>& hexes,
                                           const std::string& rotation, bool flip) {
    return {"tutorial_hand_hex", PlainJson::ToJson(TutorialHexHandInfo{hexes, rotation, flip})};
}

Command TutorialUtil::CreateHandSkillCommand(const std::string& skillId, const std::string& rotation,
                                             bool flip) {
    return {"tutorial_hand_skill", PlainJson::ToJson(TutorialSkillHandInfo{skillId, rotation, flip})};
}

Command TutorialUtil::CreateSpotlightCommand(const std::string& spotlightId) {
    return {"tutorial_spotlight", spotlightId};
}

Command TutorialUtil::CreateHandCommand(const std::string& id) {
    return {"tutorial_hand", id};
}

// Only the winner is taken from endGame; the other fields keep the defaults of EndGameRewards.
Command TutorialUtil::CreateEndGameRewardsCommand(const EndGame& endGame) {
    EndGameRewards rewards;
    rewards.winnerId = endGame.winnerId;
    return {"END_GAME_REWARDS", JsonMapper::ToJson(rewards)};
}

Command TutorialUtil::CreateFinishTutorialCommand() {
    return {"tutorial_finish", ""};
}

// Tests for a subset, not for equality. Expected {(0,1)} against actual {(0,1),(2,0)} is true, the
// other way round is false, and an empty expected list is true for whatever actual holds. Each
// wanted hex scans actual from the start, which suits short lists.
bool TutorialUtil::CompareHexCoordList(const std::vector<Hexagon::Hex>& expected,
                                       const std::vector<Hexagon::Hex>& actual) {
    return std::all_of(expected.begin(), expected.end(), [&](const Hexagon::Hex& want) {
        return std::any_of(actual.begin(), actual.end(),
                           [&](const Hexagon::Hex& got) { return got.q == want.q && got.r == want.r; });
    });
}

Engine::Result<int> TutorialUtil::GetSkillHits(const Command& command) {
    // A command without a name counts as no skill used, which is zero hits and not an error.
    if (command.cmd.empty())
        return 0;
    auto skill = CommandParser::ParseSkill(command.cmdData);
    if (!skill)
        return skill.error();
    for (const auto& [name, value] : skill->modules) {
        if (name != "nHitsInArea")
            continue;
        const auto* area = std::get_if<HexTileInfo>(&value);
        // A module of the right name that holds another type leaves the loop and ends in the same
        // error as a missing module.
        if (area == nullptr)
            break;
        // Only tiles in state Hit count: two Hit tiles and one in another state give 2.
        return static_cast<int>(std::count_if(area->tiles.begin(), area->tiles.end(), [](const HexInfo& t) {
            return t.state == CommandData::HexState::Hit;
        }));
    }
    return Engine::Error{"The skill has no \"nHitsInArea\" module"};
}

} // namespace NimbrelServer
