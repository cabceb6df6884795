#pragma once

#include "data/DataJson.h"
#include "data/Hex.h"
#include "data/NimbrelDeck.h"
#include "engine/Result.h"
#include "platform/JsonValue.h"

#include <string_view>
#include <vector>

namespace NimbrelServer {
struct Command;
}

namespace NimbrelServer::CommandData::Incoming {
struct GameData;
struct Nimbs;
struct NimbFormations;
struct Turn;
struct Fire;
struct Skill;
struct Destroyed;
struct CommandError;
struct TutorialHexHandInfo;
struct TutorialSkillHandInfo;
struct TutorialMessageInfo;
struct TutorialQuestCompleteInfo;
struct HexInfo;
struct NimbrelInstanceInfo;
} // namespace NimbrelServer::CommandData::Incoming

namespace NimbrelServer {

// The command parser. The deck part lives here because the login reads the stored deck; the
// match commands' part is defined by the match library (include "match/CommandParser.h" for it,
// which brings their records). Match data is read with the exact-key tree reader: a missing
// required key, an unknown module type or hit type fails the whole parse.
class CommandParser {
public:
    // ---- the stored deck
    // The hex of "q" and "r" with s recomputed; a stored "s" is ignored.
    static Engine::Result<Hexagon::Hex> UnpackHex(const DataJson::Json& hexObject);
    static Engine::Result<NimbrelDeck> ParseNewDeck(std::string_view deckText);
    static Engine::Result<NimbrelDeck> ParseNewDeckTree(const DataJson::Json& deckTree);

    // ---- match commands (defined in the match library)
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
