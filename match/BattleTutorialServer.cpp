/*
 * Runs the first tutorial mission as a state machine laid over the local match core. Fire checks
 * the player's shot against the tile the script wants and moves the state on, and
 * OnCommandsReceived mixes the core's answer with helpers, quests and highlights according to that
 * state. The state is set before the core is asked for a shot, because the answer is handled by
 * the row of the new state. Once the scripted shots are done, WIN_MATCH lets the match play out
 * freely.
 */
#include "match/BattleTutorialServer.h"

#include "match/Core.h"
#include "match/IServerEventHandler.h"
#include "match/LocalServer.h"
#include "match/TutorialUtil.h"
#include "shell/tutorial/MissionConfig.h"

namespace NimbrelServer {

namespace {
using State = BattleTutorialServer::OnboardingState;
constexpr const char* kShootRight = "shoot_right_alert";

// Compares q and r alone.
bool Same(const Hexagon::Hex& a, int q, int r) {
    return a.q == q && a.r == r;
}
} // namespace

BattleTutorialServer::BattleTutorialServer()
    : TutorialServerBase({Hexagon::Hex(-1, 0), Hexagon::Hex(0, 0), Hexagon::Hex(0, 1), Hexagon::Hex(1, 0),
                          Hexagon::Hex(1, -1), Hexagon::Hex(2, -2), Hexagon::Hex(1, -2),
                          Hexagon::Hex(0, -2)}) {}

void BattleTutorialServer::Connect() {
    BeginSetUp();
    // Set before StartGame, since the opening answer is meant for the BEGINNING row; connecting
    // again restarts the script.
    _state = State::BEGINNING;
    _eventHandler->PushMatchInfo(_core->matchInfo);
    Push(Command{"GAME_DATA", LocalServer::LocalGameData(*_core)});
    StartGame(PlayersText(PlayerDeckJson(), _missionConfig->rivalNimbs));
}

void BattleTutorialServer::CreateAndPushHelperCommand(int index, bool shouldActivateBoard, bool blockClick) {
    PushHelper(index, 0, shouldActivateBoard, blockClick);
}

void BattleTutorialServer::Fire(const Hexagon::Hex& hex) {
    switch (_state) {
    case State::BEGINNING:
        // A wrong tile raises the alert and leaves the state alone, so the player can simply try
        // again.
        if (!Same(hex, 0, 0))
            return PushWrongTile(kShootRight);
        _state = State::FIRST_FIRE;
        return CoreFire(hex);
    case State::LEFT_HEX_FIRE:
        if (!Same(hex, 0, -1))
            return PushWrongTile(kShootRight);
        _state = State::RIGHT_HEX_FIRE;
        return CoreFire(Hexagon::Hex(0, -1));
    case State::RIGHT_HEX_FIRE:
        if (!Same(hex, 1, -1))
            return PushWrongTile(kShootRight);
        Push(TutorialUtil::CreateHideHandCommand());
        _state = State::FIND_AND_DESTROY;
        return CoreFire(Hexagon::Hex(1, -1));
    // The remaining four states put no limit on the tile.
    default:
        return CoreFire(hex);
    }
}

void BattleTutorialServer::UseSkill(const std::string& skillInstanceId,
                                    const CommandData::Outgoing::SelectAreaParams& params) {
    // Passed on unchecked: the mission's fleet carries no skill, and its answer is handled by the
    // state's row like a shot's.
    CoreUseSkill(skillInstanceId, params);
}

void BattleTutorialServer::OnCommandsReceived(const Answer& answer) {
    const auto turn = FindTurn(answer);
    switch (_state) {
    case State::BEGINNING:
        // The first two commands go out ahead of the helpers and the rest after the board change,
        // so the answer is split at index 2 with nothing sent twice.
        PushAt(answer, 0);
        PushAt(answer, 1);
        CreateAndPushHelperCommand(0);
        CreateAndPushHelperCommand(1);
        Push(TutorialUtil::CreateChangeBoardCommand());
        CreateAndPushHelperCommand(2);
        CreateAndPushHelperCommand(3, true);
        PushFrom(answer, 2);
        Push(TutorialUtil::CreateQuestCommand("shoot_center"));
        Push(TutorialUtil::CreateTileHighlightCommand(Hexagon::Hex(0, 0)));
        CreateAndPushHelperCommand(4);
        return;
    case State::FIRST_FIRE:
        Push(TutorialUtil::CreateHideHandCommand());
        PushAt(answer, 0);
        Push(TutorialUtil::CreateQuestCompleteCommand("shoot_center", "regular move"));
        CreateAndPushHelperCommand(5);
        PushFrom(answer, 1);
        // The bot's answer has to meet the next row, so the state moves on before BotShot.
        _state = State::FIRST_RIVAL_FIRE;
        return BotShot();
    case State::FIRST_RIVAL_FIRE:
        PushAt(answer, 0);
        PushFrom(answer, 1);
        Push(TutorialUtil::CreateQuestCommand("destroy_the_enemy"));
        CreateAndPushHelperCommand(6);
        _state = State::LEFT_HEX_FIRE;
        return;
    case State::LEFT_HEX_FIRE:
        // Nothing of the script is asked of the core here: the answer is dropped.
        return;
    case State::RIGHT_HEX_FIRE:
        // The authored boards give every answer here a TURN; one without is dropped.
        if (!turn)
            return;
        // Player 1 is the bot. If the left shot passes the turn to it, it shoots and the state
        // stays, so its answer returns to this same row; a TURN for the player then brings helpers
        // 7 and 8.
        if (turn->player == 1) {
            Push(TutorialUtil::CreateHideHandCommand());
            PushFrom(answer, 0);
            return BotShot();
        }
        PushAt(answer, 0);
        CreateAndPushHelperCommand(7);
        PushAt(answer, 1);
        // The authored answer is [FIRE, TURN]; the mission scene counts its overlays from exactly
        // these four, so nothing after index 1 is pushed.
        CreateAndPushHelperCommand(8);
        return;
    case State::FIND_AND_DESTROY:
        PushAt(answer, 0);
        PushAt(answer, 1);
        Push(TutorialUtil::CreateQuestCompleteCommand("destroy_the_enemy", "Destroy the enemy"));
        // Without a TURN the match may be over, so the rest goes through the end check and the
        // script stays in this state. Indices 0 and 1 are already out, hence the 2.
        if (!turn) {
            PushRestAndEndIfOver(answer, 2);
            return;
        }
        PushFrom(answer, 2);
        _state = State::WIN_MATCH;
        // The hit can hand the turn to the bot, which must then be told to shoot or the match
        // would stall.
        if (turn->player == 1)
            BotShot();
        Push(TutorialUtil::CreateQuestCommand("find_and_destroy"));
        return;
    case State::WIN_MATCH:
        PlayOutFreely(answer, turn, "find_and_destroy");
        return;
    }
}

} // namespace NimbrelServer
