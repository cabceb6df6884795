/*
 * Runs the shared part of a scripted mission on top of the local game core. Moves go to the core,
 * its answers come back through the subscription to the derived server's OnCommandsReceived, and
 * that handler decides what is pushed on to the event handler. Setup has to run before BeginSetUp,
 * and BeginSetUp before the first move, or the answers would not be heard. Errors returned by the
 * core's calls are logged and not passed on. A mission ends with MISSION_END_GAME followed by
 * CHANGE_SCENE.
 */
#include "match/TutorialServerBase.h"

#include "data/Descriptors.h"
#include "data/PlayerInfo.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "match/CommandParser.h"
#include "match/Core.h"
#include "match/IServerEventHandler.h"
#include "match/TutorialUtil.h"
#include "platform/JsContext.h"
#include "platform/JsonMapper.h"
#include "shell/tutorial/MissionConfig.h"

#include <cassert>

namespace NimbrelServer {

using namespace CommandData::Incoming;

// Keeps bare pointers and owns none of them, so the objects must outlive their use here. The
// player may be null: NamedMatchInfo then leaves the first name as the core gave it.
void TutorialServerBase::Setup(IServerEventHandler& handler, Core* core,
                               const ::Nimbrel::MissionConfig* mission, PlayerInfo* player) {
    _eventHandler = &handler;
    _core = core;
    _missionConfig = mission;
    _playerInfo = player;
}

void TutorialServerBase::Disconnect() {
    _subscription.Disconnect();
}

// The first TURN decides. If its data cannot be read, the error is logged and the result is empty,
// which a caller cannot tell from an answer without a TURN.
std::optional<Turn> TutorialServerBase::FindTurn(const Answer& answer) {
    for (const Command& command : answer) {
        if (command.cmd != "TURN")
            continue;
        auto turn = CommandParser::ParseTurn(command.cmdData);
        if (!turn) {
            Engine::Log::Error("Could not read the game core's TURN: " + turn.error().Message);
            return std::nullopt;
        }
        return *turn;
    }
    return std::nullopt;
}

std::optional<EndGame> TutorialServerBase::FindEndGame(const Answer& answer) {
    for (const Command& command : answer) {
        if (command.cmd != "END_GAME")
            continue;
        auto end = Platform::JsonMapper::FromJson<EndGame>(command.cmdData);
        if (!end) {
            Engine::Log::Error("Could not read the game core's END_GAME: " + end.error().Message);
            return std::nullopt;
        }
        return *end;
    }
    return std::nullopt;
}

void TutorialServerBase::BeginSetUp() {
    assert(_eventHandler && _core && _missionConfig);
    _botShotCounter = 0;
    // The lambda holds this, so the server has to stay alive for as long as the connection is up.
    _subscription =
        _core->OnCommandsReceived.Connect([this](const Answer& answer) { OnCommandsReceived(answer); });
}

std::string TutorialServerBase::PlayerDeckJson() const {
    // An empty array keeps the text built by PlayersText valid JSON when the mission has no fleet
    // for the player.
    if (!_missionConfig->playerNimbs)
        return "[]";
    return Platform::JsonMapper::ToJson(_missionConfig->playerNimbs->deck);
}

// Fleets and boards are pasted in unquoted, so they must already be JSON; only the profile name is
// turned into a string literal here. The place in the array is the player's number: 0 for the
// local player, 1 for the bot.
std::string TutorialServerBase::PlayersText(const std::string& playerFleet,
                                            const std::string& rivalFleet) const {
    const std::string profile =
        Platform::JsContext::JsStringLiteral(::Nimbrel::BotProfileName(_missionConfig->botProfile));
    return "[{\"nimbs\":" + playerFleet + ",\"board\":" + _missionConfig->playerBoard +
           "},{\"botProfile\":" + profile + ",\"nimbs\":" + rivalFleet +
           ",\"board\":" + _missionConfig->rivalBoard + "}]";
}

// Reads the match info held by the core at the moment of the call. Text that cannot be read gives
// a default MatchInfo without names.
MatchInfo TutorialServerBase::NamedMatchInfo() const {
    auto info = Platform::JsonMapper::FromJson<MatchInfo>(_core->matchInfo);
    if (!info) {
        Engine::Log::Error("Could not read the local match info: " + info.error().Message);
        return {};
    }
    if (!info->players.empty() && _playerInfo)
        info->players[0].name = _playerInfo->PlayerName;
    if (info->players.size() > 1) {
        auto names = Platform::JsonMapper::FromJson<std::vector<std::string>>(_missionConfig->botNames);
        // The draw relies on Range leaving out its upper bound: with three names the index must be
        // 0, 1 or 2.
        if (names && !names->empty())
            info->players[1].name =
                (*names)[static_cast<std::size_t>(Engine::Random::Range(0, static_cast<int>(names->size())))];
        else
            Engine::Log::Warning("The mission has no bot names");
    }
    return *info;
}

void TutorialServerBase::StartGame(const std::string& players) {
    if (auto done = _core->StartGame(_missionConfig->gameConfig, players); !done)
        Engine::Log::Error(done.error().Message);
}

void TutorialServerBase::Push(const Command& command) {
    _eventHandler->PushGameCommand(command);
}

void TutorialServerBase::PushFrom(const Answer& answer, std::size_t from) {
    for (std::size_t i = from; i < answer.size(); ++i)
        Push(answer[i]);
}

// An index past the end is ignored, so a script can name a fixed position even when the answer is
// shorter.
void TutorialServerBase::PushAt(const Answer& answer, std::size_t index) {
    if (index < answer.size())
        Push(answer[index]);
}

void TutorialServerBase::PushHelper(int index, int helperType, bool shouldActivateBoard, bool blockClick) {
    // The inner braces follow the field order of TutorialHelperExtraData, blockClick first, which
    // is the reverse of this method's parameters.
    Push(TutorialUtil::CreateHelperCommand(
        TutorialHelperData{index, helperType, {blockClick, shouldActivateBoard}}));
}

// The core is not called, so the match stays as it was and the player can shoot again.
void TutorialServerBase::PushWrongTile(const std::string& alertId) {
    Push(Command{"ERROR", R"({"msg":"Wrong tile to attack","cmd":"FIRE"})"});
    Push(TutorialUtil::CreateAlertCommand(alertId));
}

// With two scripted hexes, the first two calls fire them and the third goes to PlayBot. The
// counter goes on rising after the script, so it counts bot turns and not just scripted shots.
void TutorialServerBase::BotShot() {
    if (_botShotCounter >= static_cast<int>(_botShots.size())) {
        ++_botShotCounter;
        if (auto done = _core->PlayBot(); !done)
            Engine::Log::Error(done.error().Message);
        return;
    }
    // The counter moves on before the core is called, so a BotShot made while this one is being
    // answered would take the next hex and not repeat this one.
    const Hexagon::Hex hex = _botShots[static_cast<std::size_t>(_botShotCounter++)];
    if (auto done = _core->Fire(1, hex); !done)
        Engine::Log::Error(done.error().Message);
}

void TutorialServerBase::CoreFire(const Hexagon::Hex& hex) {
    if (auto done = _core->Fire(0, hex); !done)
        Engine::Log::Error(done.error().Message);
}

void TutorialServerBase::CoreUseSkill(const std::string& skillInstanceId,
                                      const CommandData::Outgoing::SelectAreaParams& params) {
    if (auto done = _core->UseSkill(0, skillInstanceId, params); !done)
        Engine::Log::Error(done.error().Message);
}

void TutorialServerBase::EndMission(int winnerId) {
    PushMissionEndGame(winnerId, {});
    ChangeScene(winnerId);
}

void TutorialServerBase::PushMissionEndGame(int winnerId, const MatchInfo& matchInfo) {
    EndGameRewards rewards;
    rewards.winnerId = winnerId;
    rewards.matchInfo = matchInfo;
    Push(TutorialUtil::CreateMissionEndGameCommand(rewards));
}

void TutorialServerBase::ChangeScene(int winnerId) {
    // A winner other than 0 counts as a loss.
    const bool won = winnerId == 0;
    const std::string& context = won ? _missionConfig->contextOnWin : _missionConfig->contextOnLose;
    // With _quotedContext the context becomes a JSON string first and is encoded again with the
    // scene, so the reader gets a value that still has its own quotes.
    SceneData scene{won ? _missionConfig->nextSceneOnWin : _missionConfig->nextSceneOnLose,
                    _quotedContext ? Platform::JsonMapper::ToJson(context) : context};
    Push(TutorialUtil::CreateChangeSceneCommand(scene));
}

// Expects turn to be what FindTurn gave for the same answer. With a turn the match goes on;
// without one it is either over or the move was refused.
void TutorialServerBase::PlayOutFreely(const Answer& answer,
                                       const std::optional<CommandData::Incoming::Turn>& turn,
                                       const std::string& questId) {
    if (turn) {
        // The answer is shown before the bot shoots, so the bot's own answer cannot get ahead of
        // it.
        PushFrom(answer, 0);
        if (turn->player == 1)
            BotShot();
        return;
    }
    // Holds back the last command, where END_GAME is expected to stand, until it is known whether
    // the match is over. Writing i + 1 < size also copes with an empty answer, where size - 1
    // would wrap around.
    for (std::size_t i = 0; i + 1 < answer.size(); ++i)
        Push(answer[i]);
    const auto end = FindEndGame(answer);
    if (!end) {
        // Without an END_GAME the last command is a move's own (a refusal): it is shown too.
        PushFrom(answer, answer.empty() ? 0 : answer.size() - 1);
        return;
    }
    PushHelper(9, 0);
    Push(TutorialUtil::CreateQuestCompleteCommand(questId, "regular move"));
    EndMission(end->winnerId);
}

// For an answer of three with END_GAME last and from = 1, command 1 is pushed and the mission
// ends.
bool TutorialServerBase::PushRestAndEndIfOver(const Answer& answer, std::size_t from) {
    for (std::size_t i = from; i < answer.size(); ++i)
        if (answer[i].cmd != "END_GAME")
            Push(answer[i]);
    // Searches the whole answer, so an END_GAME before from ends the mission too.
    auto end = FindEndGame(answer);
    if (!end)
        return false;
    EndMission(end->winnerId);
    return true;
}

} // namespace NimbrelServer
