#pragma once

#include "data/DeckReader.h"
#include "data/Hex.h"
#include "engine/Result.h"
#include "match/BoardRecords.h"
#include "match/Command.h"
#include "match/MoveRecords.h"
#include "match/NimbrelInstanceInfo.h"
#include "match/TutorialRecords.h"
#include "platform/JsonValue.h"

#include <string_view>
#include <vector>

namespace NimbrelServer {

// The command parser: the stored deck's reader and the match commands' parsers, with the records
// they return. Match data is read with the exact-key tree reader: a missing required key, an
// unknown module type or hit type fails the whole parse.
class CommandParser : public DeckReader {
public:
    // The local core's output: a JSON array of {"cmd", "cmdData"}.
    static Engine::Result<std::vector<Command>> ParseCommands(std::string_view coreOutput);
    // The find_match reply: a bare JSON number.
    static Engine::Result<float> ParseFindMatch(std::string_view data);
    static Engine::Result<CommandData::Incoming::GameData> ParseGameData(std::string_view data);
    static Engine::Result<CommandData::Incoming::Nimbs> ParseNimbs(std::string_view data);
    static Engine::Result<CommandData::Incoming::NimbFormations> ParseNimbFormations(std::string_view data);
    static Engine::Result<CommandData::Incoming::Turn> ParseTurn(std::string_view data);
    static Engine::Result<CommandData::Incoming::Fire> ParseFire(std::string_view data);
    static Engine::Result<CommandData::Incoming::Skill> ParseSkill(std::string_view data);
    static Engine::Result<CommandData::Incoming::Destroyed> ParseDestroyed(std::string_view data);
    static Engine::Result<CommandData::Incoming::CommandError> ParseCommandError(std::string_view data);
    static Engine::Result<Hexagon::Hex> ParseTutorialHighlightTile(std::string_view data);
    static Engine::Result<CommandData::Incoming::TutorialHexHandInfo>
    ParseTutorialHandHex(std::string_view data);
    static Engine::Result<CommandData::Incoming::TutorialSkillHandInfo>
    ParseTutorialHandSkill(std::string_view data);
    static Engine::Result<CommandData::Incoming::TutorialMessageInfo>
    ParseTutorialMessage(std::string_view data);
    static Engine::Result<CommandData::Incoming::TutorialQuestCompleteInfo>
    ParseTutorialQuestComplete(std::string_view data);

    // Building blocks on one tree node, for readers of the same shapes.
    using DeckReader::UnpackHex;
    static Engine::Result<Hexagon::Hex> UnpackHex(const Platform::JsonValue& hexObject);
    static Engine::Result<std::vector<Hexagon::Hex>> UnpackHexes(const Platform::JsonValue& hexArray);
    static Engine::Result<std::vector<std::vector<Hexagon::Hex>>>
    UnpackOffsets(const Platform::JsonValue& arrays);
    static Engine::Result<CommandData::Incoming::HexInfo> UnpackHexInfo(const Platform::JsonValue& tile);
    static Engine::Result<std::vector<CommandData::Incoming::HexInfo>>
    UnpackHexesInfo(const Platform::JsonValue& tiles);
    static Engine::Result<CommandData::Incoming::NimbrelInstanceInfo>
    UnpackNimbrelInstanceInfo(const Platform::JsonValue& nimb);
};

} // namespace NimbrelServer
