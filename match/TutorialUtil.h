#pragma once

#include "data/Hex.h"
#include "engine/Result.h"
#include "match/Command.h"
#include "match/MatchRecords.h"
#include "match/TutorialRecords.h"

#include <string>
#include <vector>

namespace NimbrelServer {

// Builds the tutorial commands in the text that Server.RunCommand reads back. Ids go through as
// bare words; "plain" data are compact plain-record JSON, "mapped" data object-mapping JSON.
class TutorialUtil {
public:
    using SceneData = CommandData::Incoming::SceneData;
    using EndGame = CommandData::Incoming::EndGame;
    using EndGameRewards = CommandData::Incoming::EndGameRewards;
    using TutorialHelperData = CommandData::Incoming::TutorialHelperData;

    static Command CreateQuestCommand(const std::string& questId);
    static Command CreateQuestCompleteCommand(const std::string& questId, const std::string& action);
    static Command CreateAlertCommand(const std::string& alertId);
    static Command CreateHideHandCommand();
    static Command CreateTileHighlightCommand(const Hexagon::Hex& hex);
    static Command CreateChangeBoardCommand();
    static Command CreateHelperCommand(const TutorialHelperData& helper);
    static Command CreateChangeSceneCommand(const SceneData& scene);
    static Command CreateMissionEndGameCommand(const EndGameRewards& rewards);
    static Command CreateMessageCommand(const std::string& messageId, bool shouldActivateBoard);
    static Command CreateHandHexCommand(const std::vector<Hexagon::Hex>& hexes, const std::string& rotation,
                                        bool flip);
    static Command CreateHandSkillCommand(const std::string& skillId, const std::string& rotation, bool flip);
    static Command CreateSpotlightCommand(const std::string& spotlightId);
    static Command CreateHandCommand(const std::string& id);
    // The winner with every reward 0 or none and an empty match info.
    static Command CreateEndGameRewardsCommand(const EndGame& endGame);
    static Command CreateFinishTutorialCommand();

    // True when every hex of expected (by q and r) is among actual; order and repeats do not matter.
    static bool CompareHexCoordList(const std::vector<Hexagon::Hex>& expected,
                                    const std::vector<Hexagon::Hex>& actual);
    // The tiles hit by a SKILL's "nHitsInArea"; 0 for a command without a name. Fails when the
    // data is no SKILL or has no such module.
    static Engine::Result<int> GetSkillHits(const Command& command);
};

} // namespace NimbrelServer
