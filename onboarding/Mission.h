/*
 * Declares the controller of the tutorial battle together with the state it keeps for one run.
 * Template references are filled in before the run, helper pointers are filled in while it loads,
 * and the flags below them record how far it has come. The public handlers are entered from scene
 * hooks, buttons and server signals, while the private methods hold the shared steps: loading,
 * showing helpers, locking the queue and leaving. Handlers affect one another through these
 * fields, so a change to one flag has to be followed through the others.
 */
#pragma once

#include "battle/hud/SkillButtonState.h"
#include "data/Hex.h"
#include "engine/HexCoord.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "engine/Signal.h"
#include "match/BoardRecords.h"
#include "match/MatchRecords.h"
#include "match/MoveRecords.h"
#include "match/TutorialRecords.h"
#include "shell/scenes/SceneBase.h"
#include "shell/scenes/SceneName.h"
#include "shell/tutorial/MissionContext.h"
#include "shell/tutorial/SavingProgressMode.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

class PlayerInfo;

namespace Engine {
class GameObject;
}

namespace NimbrelServer {
class Server;
}

namespace Nimbrel {
struct MissionConfig;
struct MissionDescriptors;
namespace PlayFab {
class PlayFabProfile;
}
namespace SceneManagement {
class NimbrelScenesConfiguration;
}
} // namespace Nimbrel

namespace Nimbrel::Scene {

class BattleEvents;
class BattleHUDScreenViewHandler;
class BattleScreenViewHandler;
class BaseMessagesDescriptor;
class Dialog;
class HandHelper;
class Highlight;
class Quest;

// The MISSION screen: a scripted tutorial battle on the battle screen's own objects. It starts the
// mission's tutorial server, turns each tutorial command into a helper on screen (dialogue, hand,
// spotlight, quest) and holds the server's queue while a helper waits for the player; the battle
// controller presents every other command. A skill mission also checks each step of the skill
// exercise before the player may confirm.
class Mission : public Talvex::SceneManagement::SceneBase<MissionContext> {
public:
    using SavingProgressMode = Scene::SavingProgressMode;
    // The values matter: OnTutorialHelper compares them with the plain integer in the server's
    // command.
    enum class HelperType { OnInit = 0, OnWin = 1, OnLose = 2 };
    // Steps of the skill exercise, used only in a BASIC_SKILL mission. A normal run goes 0, 1, 2
    // for the exploratory skill and then 3, 4, 6 for the offensive one; the rotation is judged
    // while the state is still 4.
    enum class MissionState {
        SELECT_EXPLORATORY_SKILL = 0,
        DRAG_EXPLORATORY_SKILL = 1,
        USE_EXPLORATORY_SKILL = 2,
        SELECT_OFFENSIVE_SKILL = 3,
        DRAG_OFFENSIVE_SKILL = 4,
        ROTATE_OFFENSIVE_SKILL = 5,
        USE_OFFENSIVE_SKILL = 6
    };

    // Where the skill exercise's areas must lie on the rival board.
    static const std::vector<Hexagon::Hex> ExploratoryRow;
    // The offensive skill is first dragged to this row, then turned in place to the next one.
    static const std::vector<Hexagon::Hex> OffensiveRow;
    static const std::vector<Hexagon::Hex> OffensiveRotated;

    // ---- set on the template
    BattleScreenViewHandler* _battleViewHandler = nullptr;
    // Pointers set on the template are not owned by this class. Awake checks the required ones.
    BattleHUDScreenViewHandler* _battleHUDViewHandler = nullptr;
    BattleEvents* _battleEvents = nullptr;
    // Default dialogue sets: Show gives this one to the dialogue box in a shot mission and the
    // next one in a skill mission. A helper command may replace either later.
    std::shared_ptr<BaseMessagesDescriptor> _basicBattleDialogDescriptors;
    std::shared_ptr<BaseMessagesDescriptor> _skillBattleDialogDescriptors;
    Engine::GameObject* _skipButton = nullptr;
    std::shared_ptr<SceneManagement::NimbrelScenesConfiguration> _scenesConfiguration;
    std::shared_ptr<MissionDescriptors> _FTUEBattles;
    std::shared_ptr<MissionDescriptors> _missionBattles;
    PlayerInfo* _playerInfo = nullptr;
    // When false, skill button clicks are ignored by the exercise and OnConfirmSkill does not
    // close the hand.
    bool _showSkillHands = true;

    // ---- the running mission
    NimbrelServer::Server* _Server = nullptr;
    MissionState _state = MissionState::SELECT_EXPLORATORY_SKILL;
    std::shared_ptr<MissionConfig> _missionConfig;
    // Set by OnSelectionUpdated when the area lies on a target row. It is not enough on its own:
    // OnConfirmSkill also wants a USE state.
    bool _validSelection = false;
    // Set by the skip button and never cleared during the run. Spotlights and delayed quest
    // completions check it.
    bool _skipping = false;
    // True once the results popup has been requested; OnChangeScene then leaves the loading of the
    // next scene alone.
    bool _hasResultsContext = false;
    // Counts OnTurn calls, so that a free battle reports its step only on the first.
    int _turnCount = 0;
    // Stays false until the mission end names a winner, so leaving earlier is treated as not
    // having won.
    bool _isWinner = false;
    // These point into the canvases instantiated under this screen's object. Each is null if the
    // context did not ask for the helper or its template is missing, so test before use.
    Dialog* _dialog = nullptr;
    Highlight* _highlightHelper = nullptr;
    HandHelper* _handHelper = nullptr;
    Engine::GameObject* _dialogObject = nullptr;
    Engine::GameObject* _handObject = nullptr;
    Engine::GameObject* _highlightObject = nullptr;
    Engine::GameObject* _questObject = nullptr;
    PlayFab::PlayFabProfile* _playFabProfile = nullptr;
    std::string currentQuest;
    // Read through ShouldHoldSceneShow; true from the opening until the versus popup has loaded.
    bool _shouldHoldSceneShow = false;

    // ---- scene hooks
    void OnSceneContext(std::shared_ptr<MissionContext> context) override;
    void OnPopupLoaded(SceneManagement::SceneName name) override;
    bool ShouldHoldSceneShow() override { return _shouldHoldSceneShow; }

    // ---- buttons
    void OnSkipButtonClick();
    void OnConfirmSkill();
    void OnCancelSkill();

    // ---- the server's tutorial commands
    void OnTutorialMessage(const NimbrelServer::CommandData::Incoming::TutorialMessageInfo& data);
    void OnTutorialQuest(const std::string& questId);
    void OnTutorialQuestComplete(const NimbrelServer::CommandData::Incoming::TutorialQuestCompleteInfo& data);
    void OnTutorialHighlightTile(const Hexagon::Hex& hex);
    void OnTutorialAlert(const std::string& alertId);
    void OnTutorialHideHand();
    // Runs closed after the hand has closed, or at once if there is no hand. Use this form when
    // the next step must not overlap the hand.
    void OnTutorialHideHand(std::function<void()> closed);
    void OnTutorialSpotlight(const std::string& spotlightId);
    void OnTutorialShowHand();
    void OnTutorialHandHelperBlock();
    void OnTutorialChangeBoard(const std::string& board);
    void OnTurn(const NimbrelServer::CommandData::Incoming::Turn& data);
    void OnChangeScene(SceneManagement::SceneName scene, const std::string& contextPath);
    void OnTutorialHelper(const NimbrelServer::CommandData::Incoming::TutorialHelperData& data);
    void OnMissionEndGame(const NimbrelServer::CommandData::Incoming::EndGameRewards& data);

    // ---- the skill exercise
    void OnSkillButtonClicked(const std::string& id, const std::string& balloonId, bool interactable,
                              SkillButtonState state);
    void OnSelectionUpdated(const std::vector<Engine::HexCoord>& hexes);

    // Disconnects the server if it still exists, then drops this screen's connections.
    // OnChangeScene, ExitOnboarding and OnDestroy all call it.
    void DisconnectAndRemoveAllListeners();
    void RemoveAllListeners();

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    Engine::Routine LoadHelpers();
    void Show();
    void ShowDialogMessage(const std::string& data, bool shouldActivateBoard, std::function<void()> done);
    void ShowSpotlightMessage(const std::string& id, std::function<void()> done);
    void ShowHandAction(bool blockClick, std::function<void()> shown);
    void CallHelperByType(const std::shared_ptr<HelperDescriptor>& helper,
                          const NimbrelServer::CommandData::Incoming::TutorialHelperExtraData& extra);
    void ShowHelper(int index);
    void SaveProgressAndAnalytics();
    void ExitOnboarding();
    void LockQueue();
    void UnlockQueue();
    void BoardInput(bool on);
    // A delayed call on scaled game time that dies with this screen.
    void After(double seconds, std::function<void()> action);
    Quest* QuestBanner() const;
    void TutorialStep(const std::string& stepNumber, const std::string& subtype);
    bool IsSkillMission() const;

    // Connections to the server's static signals. Their callbacks capture this, so they must be
    // cut before the screen goes.
    std::vector<Engine::Connection> _serverConnections;
    Engine::Connection _skillBarClicks;
    // Tracks whether the server still exists, which the plain _Server pointer cannot tell.
    Engine::Ref<NimbrelServer::Server> _serverAlive;
};

} // namespace Nimbrel::Scene
