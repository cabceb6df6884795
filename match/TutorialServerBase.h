#pragma once

#include "data/Hex.h"
#include "engine/Signal.h"
#include "match/Command.h"
#include "match/IServer.h"
#include "match/MatchRecords.h"
#include "match/MoveRecords.h"

#include <optional>
#include <string>
#include <vector>

namespace NimbrelServer {

// What the scripted mission servers share: the game's set-up over the local core, pushing, the
// helper and wrong-tile answers, the scripted bot shots and the end of the mission.
// Player 0 is the local player, 1 the bot.
class TutorialServerBase : public IServer {
public:
    using Answer = std::vector<Command>;

    void Setup(IServerEventHandler& handler, Core* core, const ::Nimbrel::MissionConfig* mission,
               PlayerInfo* player) override;
    void Disconnect() override;
    void PlayNow() override {}
    virtual void OnCommandsReceived(const Answer& answer) = 0;

    // The first TURN and the first END_GAME of an answer.
    static std::optional<CommandData::Incoming::Turn> FindTurn(const Answer& answer);
    static std::optional<CommandData::Incoming::EndGame> FindEndGame(const Answer& answer);

protected:
    explicit TutorialServerBase(std::vector<Hexagon::Hex> botShots) : _botShots(std::move(botShots)) {}

    // Bot shot counter to 0, subscribed to the core.
    void BeginSetUp();
    // The mission's fleets and boards for the core, player first.
    std::string PlayersText(const std::string& playerFleet, const std::string& rivalFleet) const;
    // The player's fleet as the object-mapping JSON of the mission's deck.
    std::string PlayerDeckJson() const;
    // The core's match info with the player's name and a bot name drawn from the mission's list.
    CommandData::Incoming::MatchInfo NamedMatchInfo() const;
    void StartGame(const std::string& players);

    void Push(const Command& command);
    // answer[from..]; nothing when from is past the end.
    void PushFrom(const Answer& answer, std::size_t from);
    void PushAt(const Answer& answer, std::size_t index);
    void PushHelper(int index, int helperType, bool shouldActivateBoard = false, bool blockClick = false);
    // ERROR for FIRE, then the alert.
    void PushWrongTile(const std::string& alertId);
    // The next scripted hex, or the rules' own bot once the script has no shot left.
    void BotShot();
    void CoreFire(const Hexagon::Hex& hex);
    void CoreUseSkill(const std::string& skillInstanceId,
                      const CommandData::Outgoing::SelectAreaParams& params);
    // MISSION_END_GAME with no rewards, then the scene change of the outcome.
    void EndMission(int winnerId);
    void PushMissionEndGame(int winnerId, const CommandData::Incoming::MatchInfo& matchInfo);
    // To nextSceneOnWin when the player (0) won, else nextSceneOnLose, with the matching context.
    void ChangeScene(int winnerId);
    // What a state would otherwise drop: answer[from..] but END_GAME, then the end of the mission
    // when the match is over. Returns true when it ended.
    bool PushRestAndEndIfOver(const Answer& answer, std::size_t from);
    // The free play at a mission's end: each answer shown (the bot's shot on its turn); at the
    // match's end the last helper, the quest completed and the end of the mission.
    void PlayOutFreely(const Answer& answer, const std::optional<CommandData::Incoming::Turn>& turn,
                       const std::string& questId);

    const ::Nimbrel::MissionConfig* _missionConfig = nullptr;
    IServerEventHandler* _eventHandler = nullptr;
    Core* _core = nullptr;
    PlayerInfo* _playerInfo = nullptr;
    int _botShotCounter = 0;
    std::vector<Hexagon::Hex> _botShots;
    // The scripted tutorials write the context path as a JSON text between quotes.
    bool _quotedContext = true;

private:
    Engine::Connection _subscription;
};

} // namespace NimbrelServer
