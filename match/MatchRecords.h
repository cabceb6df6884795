#pragma once

#include "data/BackendItems.h"
#include "match/ItemInstanceJson.h"
#include "match/MatchEnums.h"
#include "platform/JsonFields.h"
#include "shell/scenes/SceneName.h"

#include <optional>
#include <string>
#include <vector>

// Records that the object mapper reads (keys without regard to case, enums by name or number).
namespace NimbrelServer::CommandData::Incoming {

struct Player {
    std::string id; // "BOT" marks the bot
    std::string name;

    bool operator==(const Player&) const = default;
    NIMBREL_JSON_FIELDS(Player, id, name)
};

// Command player numbers are positions in players; profile is the local player's id.
struct MatchInfo {
    std::string profile;
    std::vector<Player> players;

    bool operator==(const MatchInfo&) const = default;
    NIMBREL_JSON_FIELDS(MatchInfo, profile, players)
};

struct RewardInfo {
    int goldDelta = 0;
    int goldTotal = 0;
    int trophiesDelta = 0;
    int trophiesTotal = 0;
    int level = 0;
    int xpDelta = 0;
    int xpTotal = 0;
    std::optional<::Nimbrel::ItemInstance> grantedChest;
    ChestFeedback chestFeedback = ChestFeedback::Loser;
    std::optional<std::vector<::Nimbrel::ItemInstance>> slotsGranted;
    std::string arena;

    bool operator==(const RewardInfo&) const = default;
    NIMBREL_JSON_FIELDS(RewardInfo, goldDelta, goldTotal, trophiesDelta, trophiesTotal, level, xpDelta,
                        xpTotal, grantedChest, chestFeedback, slotsGranted, arena)
};

// The end of a match as the local game core reports it; winnerId 0 is the local player.
struct EndGame {
    int winnerId = 0;

    bool operator==(const EndGame&) const = default;
    NIMBREL_JSON_FIELDS(EndGame, winnerId)
};

struct EndGameRewards {
    int winnerId = 0;
    RewardInfo rewards;
    MatchInfo matchInfo;

    bool operator==(const EndGameRewards&) const = default;
    NIMBREL_JSON_FIELDS(EndGameRewards, winnerId, rewards, matchInfo)
};

// A mission's scripted scene change; context is the resource path of the context asset.
struct SceneData {
    ::Nimbrel::SceneManagement::SceneName sceneName = ::Nimbrel::SceneManagement::SceneName::INTRO;
    std::string context;

    bool operator==(const SceneData&) const = default;
    NIMBREL_JSON_FIELDS(SceneData, sceneName, context)
};

} // namespace NimbrelServer::CommandData::Incoming
