/*
 * Runs a mission match on the device from set-up to scene change. Connect sends the match info and
 * the game data, then SetUpGame reads the hull shapes, places both fleets and starts the game with
 * the players' text. From then on OnCommandsReceived is the hub: it forwards the answers, adds
 * helpers, lets the bot move and ends the mission. _state tells the opening answer from later
 * ones, and _missionConfig must be set before any of this runs.
 */
#include "match/FreeBattleTutorialServer.h"

#include "engine/Log.h"
#include "match/BoardRoutines.h"
#include "match/CommandParser.h"
#include "match/Core.h"
#include "match/IServerEventHandler.h"
#include "match/JsonHelper.h"
#include "match/LocalServer.h"
#include "match/TutorialUtil.h"
#include "platform/JsonMapper.h"
#include "platform/JsonValue.h"
#include "shell/tutorial/MissionConfig.h"
#include "shell/tutorial/MissionContext.h"

namespace NimbrelServer {

using namespace CommandData::Incoming;
using State = FreeBattleTutorialServer::OnboardingState;

void FreeBattleTutorialServer::Connect() {
    BeginSetUp();
    // Set before SetUpGame, because the core delivers its answers before a call returns and the
    // first one must still find BEGINNING.
    _state = State::BEGINNING;
    _quotedContext = false;
    _currentMatchInfo = NamedMatchInfo();
    _eventHandler->PushMatchInfo(Platform::JsonMapper::ToJson(_currentMatchInfo));
    Push(Command{"GAME_DATA", LocalServer::LocalGameData(*_core)});
    if (auto done = SetUpGame(); !done)
        Engine::Log::Error("The free mission could not start: " + done.error().Message);
}

// Every error return lies before StartGame, so a failed set-up starts no game. A bad board or an
// unknown hull fails it even with both random flags off, since both fleets are placed first.
Engine::Result<void> FreeBattleTutorialServer::SetUpGame() {
    auto shapes = ReadShapes(_core->hulls);
    if (!shapes)
        return shapes.error();
    const std::string playerDeck = PlayerDeckJson();
    // Both are placed whatever the flags say; the flags only choose which fleet the core gets.
    auto playerFleet = RandomizeNimbrels(_missionConfig->playerBoard, playerDeck, *shapes);
    if (!playerFleet)
        return playerFleet.error();
    auto rivalFleet = RandomizeNimbrels(_missionConfig->rivalBoard, _missionConfig->rivalNimbs, *shapes);
    if (!rivalFleet)
        return rivalFleet.error();
    // With only the player's flag set, the game gets the placed player fleet and the rival text
    // exactly as the mission holds it.
    const std::string players = PlayersText(
        _missionConfig->randomPlayerPositions ? Platform::JsonMapper::ToJson(*playerFleet) : playerDeck,
        _missionConfig->randomRivalPositions ? Platform::JsonMapper::ToJson(*rivalFleet)
                                             : _missionConfig->rivalNimbs);
    StartGame(players);
    return Engine::Ok();
}

Engine::Result<FreeBattleTutorialServer::Shapes>
FreeBattleTutorialServer::ReadShapes(const std::string& hullsText) {
    auto tree = Platform::JsonValue::Parse(hullsText);
    if (!tree)
        return Engine::Error{"The hulls are not JSON: " + tree.error().Message};
    Shapes shapes;
    for (const auto& [hullId, hull] : tree->Members()) {
        auto directions = hull.Get("directions");
        if (!directions)
            return Engine::Error{"Hull " + hullId + ": " + directions.error().Message};
        auto offsets = CommandParser::UnpackOffsets(*directions);
        if (!offsets)
            return Engine::Error{"Hull " + hullId + ": " + offsets.error().Message};
        shapes[hullId].directions = std::move(*offsets);
    }
    return shapes;
}

Engine::Result<std::vector<NimbrelInstanceInfo>>
FreeBattleTutorialServer::RandomizeNimbrels(const std::string& boardText, const std::string& fleetText,
                                            const Shapes& shapes) {
    auto board = JsonHelper::FromJson<HexInfo>(boardText);
    if (!board)
        return Engine::Error{"The board is not a list of tiles: " + board.error().Message};
    auto fleet = JsonHelper::FromJson<NimbrelInstanceInfo>(fleetText);
    if (!fleet)
        return Engine::Error{"The fleet is not a list of nimbrels: " + fleet.error().Message};
    std::vector<NimbrelInstanceInfo> placed;
    placed.reserve(fleet->size());
    for (const NimbrelInstanceInfo& nimbrel : *fleet) {
        auto shape = shapes.find(nimbrel.hullId);
        if (shape == shapes.end())
            return Engine::Error{"No shape for hull \"" + nimbrel.hullId + "\""};
        // The result keeps the fleet's order and size. Each call sees the nimbrels handled before
        // it: the third of three is placed with two already in the list.
        placed.push_back(BoardRoutines::RandomizeNimbrelsPositions(*board, placed, nimbrel, shape->second));
    }
    return placed;
}

void FreeBattleTutorialServer::CreateHelperCommandsFromList(
    const std::vector<std::shared_ptr<::Nimbrel::Scene::HelperDescriptor>>& helpers, int helperType) {
    for (std::size_t i = 0; i < helpers.size(); ++i)
        PushHelper(static_cast<int>(i), helperType);
}

void FreeBattleTutorialServer::Fire(const Hexagon::Hex& hex) {
    CoreFire(hex);
}

void FreeBattleTutorialServer::UseSkill(const std::string& skillInstanceId,
                                        const CommandData::Outgoing::SelectAreaParams& params) {
    CoreUseSkill(skillInstanceId, params);
}

void FreeBattleTutorialServer::OnCommandsReceived(const Answer& answer) {
    const auto* context = _missionConfig->contextOnInit.get();
    if (_state == State::BEGINNING) {
        // Changed before the pushes, so an answer that arrives during them counts as a later one.
        // Of five commands, 0 and 1 go out, then the opening helpers, then 2 to 4; the return
        // leaves the turn and end handling below to later answers.
        _state = State::START_BATTLE;
        PushAt(answer, 0);
        PushAt(answer, 1);
        if (context)
            CreateHelperCommandsFromList(context->helpersOnInit, 0);
        PushFrom(answer, 2);
        return;
    }
    const auto turn = FindTurn(answer);
    const auto end = FindEndGame(answer);
    // END_GAME goes along: the queue has no event for it.
    PushFrom(answer, 0);
    // PlayBot delivers the bot's answer before it returns, so this answer is pushed first to keep
    // the order. A bot answer that gives the bot another turn nests one call deeper.
    if (turn && turn->player == 1)
        if (auto done = _core->PlayBot(); !done)
            Engine::Log::Error(done.error().Message);
    if (end) {
        PushMissionEndGame(end->winnerId, _currentMatchInfo);
        HandleEndGame(end->winnerId);
    }
}

void FreeBattleTutorialServer::HandleEndGame(int winnerId) {
    const auto* context = _missionConfig->contextOnInit.get();
    if (context) {
        // Helper type 1 goes with a win and 2 with a loss, next to 0 for the opening; any winner
        // but 0 counts as a loss. Without a context only the helpers are skipped, and the scene
        // still changes.
        if (winnerId == 0)
            CreateHelperCommandsFromList(context->helpersOnWin, 1);
        else
            CreateHelperCommandsFromList(context->helpersOnLose, 2);
    }
    ChangeScene(winnerId);
}

} // namespace NimbrelServer
