/*
 * Runs a skill lesson as a fixed script on top of the match core. Fire and UseSkill check a move
 * against the current state and pass it to CoreFire or CoreUseSkill; OnCommandsReceived takes the
 * resulting commands, weaves prompts and quests between them and moves the script on. Some steps
 * change the state before the core call and others after the answer, so the order of state changes
 * and core calls must be kept.
 */
#include "match/SkillTutorialServer.h"

#include "match/Core.h"
#include "match/IServerEventHandler.h"
#include "match/LocalServer.h"
#include "match/TutorialUtil.h"
#include "platform/JsonMapper.h"
#include "shell/tutorial/MissionConfig.h"

#include <utility>

namespace NimbrelServer {

namespace {
using State = SkillTutorialServer::OnboardingState;
constexpr const char* kShootRight = "shoot_right_alert";
constexpr const char* kUseSkill = "should_use_skill_alert";

bool Same(const Hexagon::Hex& a, int q, int r) {
    return a.q == q && a.r == r;
}
} // namespace

SkillTutorialServer::SkillTutorialServer()
    : TutorialServerBase({Hexagon::Hex(0, 0), Hexagon::Hex(-1, 1), Hexagon::Hex(-1, 2), Hexagon::Hex(1, 0),
                          Hexagon::Hex(0, -1), Hexagon::Hex(0, -2), Hexagon::Hex(1, -2),
                          Hexagon::Hex(2, -2)}) {}

// Setup must have supplied the handler, core and mission, which are all dereferenced here. The
// state is reset before StartGame because the opening commands are handled under BEGINNING. With
// Server as the handler, the match info is raised at once while GAME_DATA waits in the locked
// queue.
void SkillTutorialServer::Connect() {
    BeginSetUp();
    _state = State::BEGINNING;
    _stateBeforeSkill.reset();
    _currentMatchInfo = NamedMatchInfo();
    _eventHandler->PushMatchInfo(Platform::JsonMapper::ToJson(_currentMatchInfo));
    Push(Command{"GAME_DATA", LocalServer::LocalGameData(*_core)});
    StartGame(PlayersText(PlayerDeckJson(), _missionConfig->rivalNimbs));
}

void SkillTutorialServer::CreateAndPushHelperCommand(int index, bool shouldActivateBoard, bool blockClick) {
    PushHelper(index, 0, shouldActivateBoard, blockClick);
}

void SkillTutorialServer::Fire(const Hexagon::Hex& hex) {
    switch (_state) {
    case State::USE_SKILL:
    case State::TAP_SECOND_SKILL:
        return PushWrongTile(kUseSkill);
    case State::TOP_NIMB_BOTTOM_HEX_FIRE:
        // Any hex but (0, -1) gets the alert and leaves the state alone, so the player can try
        // again. The right one moves the state on before CoreFire, and its answer is then handled
        // under TOP_NIMB_UP_HEX_FIRE.
        if (!Same(hex, 0, -1))
            return PushWrongTile(kShootRight);
        _state = State::TOP_NIMB_UP_HEX_FIRE;
        return CoreFire(Hexagon::Hex(0, -1));
    case State::TOP_NIMB_UP_HEX_FIRE:
        if (!Same(hex, 1, -2))
            return PushWrongTile(kShootRight);
        _state = State::BOTTOM_NIMB_USE_SKILL;
        return CoreFire(Hexagon::Hex(1, -2));
    default:
        return CoreFire(hex);
    }
}

void SkillTutorialServer::UseSkill(const std::string& skillInstanceId,
                                   const CommandData::Outgoing::SelectAreaParams& params) {
    switch (_state) {
    case State::USE_SKILL:
    case State::WIN_MATCH:
        _stateBeforeSkill = _state;
        break;
    case State::TAP_SECOND_SKILL:
        // The state moves on before the core has accepted the skill, so the old one is kept for a
        // refusal to return to.
        _stateBeforeSkill = _state;
        _state = State::HIGHLIGHT_LAST_ENEMY;
        break;
    default:
        // Ignored without an answer: the mission scene offers the skill bar only where the script
        // asks for a skill, since the battle waits for an answer once a skill is confirmed.
        return;
    }
    CoreUseSkill(skillInstanceId, params);
    // Forgotten once the call is over, or an ERROR answering a later shot would pass for a refused
    // skill.
    _stateBeforeSkill.reset();
}

void SkillTutorialServer::OnCommandsReceived(const Answer& answer) {
    // A skill the rules refused (an ERROR and no TURN) is shown and the script waits for it again.
    if (auto before = std::exchange(_stateBeforeSkill, std::nullopt);
        before && !answer.empty() && answer.front().cmd == "ERROR" && !FindTurn(answer)) {
        // A refused second skill, for example, had already moved TAP_SECOND_SKILL to
        // HIGHLIGHT_LAST_ENEMY; going back makes Fire keep answering with the skill alert until a
        // skill is accepted.
        _state = *before;
        PushFrom(answer, 0);
        return;
    }
    const auto turn = FindTurn(answer);
    switch (_state) {
    case State::BEGINNING:
        // Prompts take their place by push order. An answer of A, B, C, D goes out as A, B, helper
        // 0, C, D, helper 1, then the quest.
        PushAt(answer, 0);
        PushAt(answer, 1);
        CreateAndPushHelperCommand(0);
        PushFrom(answer, 2);
        CreateAndPushHelperCommand(1);
        Push(TutorialUtil::CreateQuestCommand("find_the_rest"));
        _state = State::USE_SKILL;
        return;
    case State::USE_SKILL:
        PushAt(answer, 0);
        CreateAndPushHelperCommand(2);
        Push(TutorialUtil::CreateQuestCompleteCommand("find_the_rest", "regular move"));
        PushFrom(answer, 1);
        CreateAndPushHelperCommand(3);
        Push(TutorialUtil::CreateQuestCommand("destroy_found"));
        _state = State::TOP_NIMB_BOTTOM_HEX_FIRE;
        return;
    case State::TOP_NIMB_BOTTOM_HEX_FIRE:
    case State::TOP_NIMB_UP_HEX_FIRE:
        Push(TutorialUtil::CreateHideHandCommand());
        if (!turn) {
            PushRestAndEndIfOver(answer, 0);
            return;
        }
        // The player's shot goes out before the bot's is made, so the two are presented in the
        // order they were played.
        PushFrom(answer, 0);
        if (turn->player == 1)
            BotShot();
        else if (_state == State::TOP_NIMB_UP_HEX_FIRE)
            CreateAndPushHelperCommand(4);
        return;
    case State::BOTTOM_NIMB_USE_SKILL:
        Push(TutorialUtil::CreateHideHandCommand());
        PushAt(answer, 0);
        PushAt(answer, 1);
        // The authored boards leave a rival after this shot; without a TURN the rest is not pushed.
        if (!turn)
            return;
        // This state can take two answers. The one that hands the turn to player 1 completes the
        // quest and triggers the bot, with the state unchanged; the bot's answer, once the turn is
        // no longer player 1's, brings helpers 5 and 6 and moves the script on.
        if (turn->player == 1) {
            Push(TutorialUtil::CreateQuestCompleteCommand("destroy_found", "regular move"));
            PushFrom(answer, 2);
            return BotShot();
        }
        CreateAndPushHelperCommand(5);
        PushFrom(answer, 2);
        CreateAndPushHelperCommand(6);
        Push(TutorialUtil::CreateQuestCommand("destroy_other"));
        _state = State::TAP_SECOND_SKILL;
        return;
    case State::HIGHLIGHT_LAST_ENEMY:
        PushAt(answer, 0);
        CreateAndPushHelperCommand(7);
        CreateAndPushHelperCommand(8);
        PushFrom(answer, 1);
        _state = State::WIN_MATCH;
        return;
    case State::WIN_MATCH:
        // The script asks for no particular move from here on: Fire passes any hex and UseSkill
        // any skill, and the state stays WIN_MATCH.
        PlayOutFreely(answer, turn, "destroy_other");
        return;
    default:
        // No state of the script expects it: the answer is dropped.
        return;
    }
}

} // namespace NimbrelServer
