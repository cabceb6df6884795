// The shipped mission screen on the authored missions and the real tutorial servers: the skill
// exercise's checks, the queue it holds for its helpers, and the skip.
#include "content/templates/onboarding/MissionScene.h"
#include "battle/board/BoardEvents.h"
#include "battle/hud/BattleHUDScreenViewHandler.h"
#include "battle/hud/SkillBar.h"
#include "battle/scene/BattleEvents.h"
#include "battle/scene/BattleScreenViewHandler.h"
#include "content/templates/battle/BattleScene.h"
#include "content/templates/battle/SkillEffectTemplates.h"
#include "content/templates/match/ServerTemplate.h"
#include "content/templates/missions/MissionAssets.h"
#include "content/templates/shell/QuestTemplate.h"
#include "content/templates/shell/ShellContent.h"
#include "content/templates/shell/TutorialTemplates.h"
#include "data/PlayerInfo.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Screen.h"
#include "match/RemoteServerConfig.h"
#include "match/Server.h"
#include "onboarding/Mission.h"
#include "onboarding/Missions.h"
#include "shell/analytics/EventBroadcaster.h"
#include "shell/common/CameraState.h"
#include "shell/common/SettingsStoreUtil.h"
#include "shell/scenes/NimbrelScenesConfiguration.h"
#include "shell/tutorial/MissionDescriptors.h"
#include "tests/support/EngineFixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using Nimbrel::Scene::Mission;
using State = Mission::MissionState;
using Engine::HexCoord;

// Builds what surrounds a mission: assets, templates, camera, server and player. The mission
// itself is opened by the test, since each needs another context, and the mission pointer is null
// until then.
class MissionSceneTest : public EngineFixture {
protected:
    MissionSceneTest() {
        Engine::Screen::SetSize(1080, 1920);
        rt().RegisterAsset<NimbrelServer::RemoteServerConfig>(
            NimbrelServer::RemoteServerConfigAsset, std::make_shared<NimbrelServer::RemoteServerConfig>());
        // Templates have to be registered before the Instantiate calls below, which find them by
        // path.
        Nimbrel::Content::RegisterShellTemplates(rt());
        Nimbrel::Content::RegisterTutorialTemplates(rt());
        Nimbrel::Content::RegisterQuestTemplate(rt());
        Nimbrel::Content::RegisterBattleSceneContent(rt());
        Nimbrel::Content::RegisterServerTemplate(rt());
        // assets is already built here: member initialisers run before the constructor's body.
        Nimbrel::Content::RegisterMissionAssets(rt(), assets);
        auto& camera = Make("MainCamera");
        camera.SetTag("MainCamera");
        camera.AddComponent<Engine::Camera>();
        camera.AddComponent<CameraState>();
        camera.SetPosition({0, 0, -100});
        server =
            rt().Instantiate(Nimbrel::Content::ServerTemplatePath)->GetComponent<NimbrelServer::Server>();
        rt().Instantiate(Nimbrel::Content::FeedbackTemplate);
        rt().Instantiate(Nimbrel::Content::ShakeManagerTemplate);
        player.SetPlayerName("Ana");
    }

    // The screen opened with the mission's authored start context, its helpers loaded and its
    // tutorial server connected.
    void Open(const std::string& name) {
        auto config = assets.ftueBattles->Find(name);
        // A gtest ASSERT returns from the function it stands in, here only this helper, which is
        // also why these helpers return void.
        ASSERT_TRUE(config);
        OpenWith(config->contextOnInit);
    }
    // Apart from Open so that a test can pass a context that is not the authored one, such as a
    // replay's. A second call builds another screen and points mission at it.
    void OpenWith(std::shared_ptr<Nimbrel::Scene::MissionContext> context) {
        auto& root = Make("Mission");
        Nimbrel::Content::BuildMission(
            root,
            {&player, nullptr, std::make_shared<Nimbrel::SceneManagement::NimbrelScenesConfiguration>()});
        rt().RunFrames(1);
        mission = root.GetComponent<Mission>();
        ASSERT_TRUE(mission);
        mission->OnSceneContextLoad(std::move(context));
        rt().RunFor(2); // the helpers load, the server connects 1 s after the start
        ASSERT_NE(mission->_missionConfig, nullptr);
        // The opponent's board appears once the match has started, and Rival() dereferences it
        // without a check.
        ASSERT_NE(mission->_battleViewHandler->opponentBoard, nullptr) << "the match has not started";
    }
    Nimbrel::Board::BoardEvents& Rival() { return *mission->_battleViewHandler->opponentBoard; }
    // Raises the skill bar's event directly instead of tapping the screen. With interactable false
    // it stands for a skill that cannot be used, although the button state sent along is still
    // Enabled.
    void TapSkill(bool interactable = true) {
        mission->_battleHUDViewHandler->skillBar->OnClick.Emit("skill", "balloon", interactable,
                                                               Nimbrel::Scene::SkillButtonState::Enabled);
        rt().RunFrames(1);
    }
    void Select(const std::vector<HexCoord>& hexes) {
        // The callback is empty while the mission is not watching the selection, so this is
        // checked before the call.
        ASSERT_TRUE(Rival().OnSelectionUpdated) << "the mission is not watching the selection";
        Rival().OnSelectionUpdated(hexes);
        rt().RunFrames(1);
    }
    bool PanelShown() const { return mission->_battleHUDViewHandler->_skillConfirmationHUD->activeSelf(); }

    Nimbrel::Content::MissionAssets assets = Nimbrel::Content::BuildMissionAssets();
    NimbrelServer::Server* server = nullptr;
    PlayerInfo player;
    Mission* mission = nullptr;
};

// Walks one mission through the whole exercise. State carries over from row to row, so the order
// matters and a row added in the middle changes what the later ones start from.
TEST_F(MissionSceneTest, TheSkillExerciseAcceptsOnlyTheExpectedAreasBeforeAConfirm) {
    Open("basic_skill");
    ASSERT_EQ(mission->_state, State::SELECT_EXPLORATORY_SKILL);

    // Each step: what the player does, then the state, whether the selection counts and whether
    // the confirmation panel is up.
    enum class Act { TapSkill, TapUnusableSkill, Select, Confirm };
    struct Step {
        const char* What;
        Act Do;
        std::vector<HexCoord> Hexes;
        State After;
        bool Valid;
        bool Panel;
    };
    const std::vector<HexCoord> row{{0, -2}, {1, -2}, {2, -2}};
    // An area counts when it contains the whole expected row, and extra hexes do no harm: q from
    // -1 to 3 on r = -2 is accepted, while q from 1 to 3 is refused because (0, -2) is missing.
    // Valid stays true from the first accepted area onwards, even through the wrong turn. So the
    // flag alone does not let a confirm through; the state has to be one of the USE states as
    // well.
    const std::vector<Step> steps = {
        {"a skill that cannot be used is no start",
         Act::TapUnusableSkill,
         {},
         State::SELECT_EXPLORATORY_SKILL,
         false,
         false},
        {"a confirm before any area is ignored",
         Act::Confirm,
         {},
         State::SELECT_EXPLORATORY_SKILL,
         false,
         false},
        {"the exploratory skill", Act::TapSkill, {}, State::DRAG_EXPLORATORY_SKILL, false, false},
        {"a wrong area", Act::Select, {{0, 0}, {1, 0}, {2, 0}}, State::DRAG_EXPLORATORY_SKILL, false, false},
        {"a confirm on the wrong area is ignored",
         Act::Confirm,
         {},
         State::DRAG_EXPLORATORY_SKILL,
         false,
         false},
        {"half the row",
         Act::Select,
         {{1, -2}, {2, -2}, {3, -2}},
         State::DRAG_EXPLORATORY_SKILL,
         false,
         false},
        {"the row and more",
         Act::Select,
         {{-1, -2}, {0, -2}, {1, -2}, {2, -2}, {3, -2}},
         State::USE_EXPLORATORY_SKILL,
         true,
         true},
        {"the confirm is taken", Act::Confirm, {}, State::SELECT_OFFENSIVE_SKILL, true, false},
        {"the offensive skill", Act::TapSkill, {}, State::DRAG_OFFENSIVE_SKILL, true, false},
        {"the offensive row turns rotation on but is no end",
         Act::Select,
         {{-2, 2}, {-1, 2}, {0, 2}},
         State::DRAG_OFFENSIVE_SKILL,
         true,
         false},
        {"a confirm before the turn is ignored", Act::Confirm, {}, State::DRAG_OFFENSIVE_SKILL, true, false},
        {"a wrong turn", Act::Select, {{-1, 1}, {-1, 2}, {-1, 3}}, State::DRAG_OFFENSIVE_SKILL, true, false},
        {"the turned placement",
         Act::Select,
         {{-2, 3}, {-1, 2}, {0, 1}},
         State::USE_OFFENSIVE_SKILL,
         true,
         true},
        {"the confirm is taken and the state stays",
         Act::Confirm,
         {},
         State::USE_OFFENSIVE_SKILL,
         true,
         false},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.What);
        switch (step.Do) {
        case Act::TapSkill:
            TapSkill();
            break;
        case Act::TapUnusableSkill:
            TapSkill(false);
            break;
        case Act::Select:
            Select(step.Hexes);
            break;
        case Act::Confirm:
            // Called directly, since in several rows the panel with its button is hidden and the
            // confirm has to be ignored all the same.
            mission->OnConfirmSkill();
            rt().RunFrames(1);
            break;
        }
        EXPECT_EQ(mission->_state, step.After);
        EXPECT_EQ(mission->_validSelection, step.Valid);
        EXPECT_EQ(PanelShown(), step.Panel);
    }
    // From here on Select would fail, as it requires the callback.
    EXPECT_FALSE(Rival().OnSelectionUpdated) << "the last confirm stops watching the selection";
    // The free play after the exercise opens the panel for a chosen skill again.
    EXPECT_TRUE(mission->_battleEvents->_skillHUDEnabled);
}

TEST_F(MissionSceneTest, TheTurnedPlacementIsTakenBeforeTheRowAndCancelIsIgnored) {
    Open("basic_skill");
    TapSkill();
    // Four hexes that include the expected three, so the exploratory step is passed with one
    // selection.
    Select({{-1, -2}, {0, -2}, {1, -2}, {2, -2}});
    mission->OnConfirmSkill();
    TapSkill();
    mission->OnCancelSkill();
    EXPECT_EQ(mission->_state, State::DRAG_OFFENSIVE_SKILL) << "cancel is ignored in the skill mission";
    // Goes straight to the turned hexes without selecting the unturned row first, so that row is
    // not a condition for reaching the USE state.
    Select({{-2, 3}, {-1, 2}, {0, 1}});
    EXPECT_EQ(mission->_state, State::USE_OFFENSIVE_SKILL);
    EXPECT_TRUE(PanelShown());
}

TEST_F(MissionSceneTest, WithoutSkillHandsTheExerciseNeverStarts) {
    auto& root = Make("Mission");
    Nimbrel::Content::BuildMission(
        root, {&player, nullptr, std::make_shared<Nimbrel::SceneManagement::NimbrelScenesConfiguration>()});
    mission = root.GetComponent<Mission>();
    // Set before the first frame and before the context loads. OpenWith does both in one go and
    // leaves no room for this, so the screen is built by hand here.
    mission->_showSkillHands = false;
    rt().RunFrames(1);
    mission->OnSceneContextLoad(assets.ftueBattles->Find("basic_skill")->contextOnInit);
    rt().RunFor(2);
    TapSkill();
    // The state is the exercise's first one even when the exercise is off, so it is the lack of
    // any change after a tap and a confirm that shows it never started.
    EXPECT_EQ(mission->_state, State::SELECT_EXPLORATORY_SKILL);
    mission->OnConfirmSkill();
    EXPECT_EQ(mission->_state, State::SELECT_EXPLORATORY_SKILL);
}

TEST_F(MissionSceneTest, TheHelpersHoldTheQueueForTheirTimes) {
    Open("shoot_shapes");
    // Each command as the tutorial server sends it: how long the queue stays held after it.
    struct Case {
        // Data is JSON text, so a plain string carries its own quotes, as in "\"player\"".
        const char* Cmd;
        const char* Data;
        double HeldFor; // < 0: held until the player acts
    };
    const Case cases[] = {
        {"tutorial_hand", "", 0.2},
        {"tutorial_alert", "\"wrong_tile\"", 0.5},
        {"tutorial_change_board", "\"player\"", 0.3},
        {"tutorial_quest_complete", R"({"id":"shoot_center","action":""})", 1.5},
        {"tutorial_hide_hand", "", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Cmd);
        // The script is stopped and what it queued is let go first, so the case's own hold shows.
        server->instance()->Disconnect();
        // Unlocks and runs on until nothing is queued or held. Each round lasts 2 s, longer than
        // the longest hold of 1.5 s, and the limit of 50 rounds turns a queue that never empties
        // into a failed assertion instead of a hang.
        for (int i = 0; i < 50 && (server->queuedCommands() > 0 || server->queueLocked()); ++i) {
            server->UnlockQueue();
            rt().RunFor(2);
        }
        ASSERT_FALSE(server->queueLocked());
        server->PushGameCommand({c.Cmd, c.Data});
        // No frame runs between the push and this check, so a command without a hold must leave
        // the queue open at once. It also has no time window to test.
        if (c.HeldFor == 0) {
            EXPECT_FALSE(server->queueLocked());
            continue;
        }
        EXPECT_TRUE(server->queueLocked());
        // The hold may end from 0.05 s before to 0.1 s after its stated time. For 0.5 s the queue
        // has to be held at 0.45 and free at 0.60.
        rt().RunFor(c.HeldFor - 0.05);
        EXPECT_TRUE(server->queueLocked()) << "let go too early";
        rt().RunFor(0.15);
        EXPECT_FALSE(server->queueLocked()) << "held too long";
    }
}

TEST_F(MissionSceneTest, SkippingSetsTheBadgesLeavesUnrecordedAndStopsTheServer) {
    Open("shoot_shapes");
    // Both settings start at the opposite of what the skip should leave. The defaults given to
    // GetBool below are opposite too, so a missing key cannot pass for a written one.
    SettingsStoreUtil::SetBool("onboarding_base_complete", false);
    SettingsStoreUtil::SetBool("alert_basic_shot_onboarding_button", true);
    mission->OnSkipButtonClick();
    EXPECT_TRUE(mission->_skipping);
    EXPECT_TRUE(mission->_battleEvents->_disconnecting);
    EXPECT_TRUE(SettingsStoreUtil::GetBool("onboarding_base_complete", false));
    EXPECT_FALSE(SettingsStoreUtil::GetBool("alert_basic_shot_onboarding_button", true));
    EXPECT_FALSE(player.tutorialsCompleted) << "a skipped mission is not completed";
    // The listeners are gone: a later tutorial command holds nothing for the mission.
    server->UnlockQueue();
    server->PushGameCommand({"tutorial_hand", ""});
    EXPECT_FALSE(server->queueLocked());
}

// Plays cycle_A first as a replay from the mission list, then as a first-time run. Both tables
// hold the same config object, so the pointer alone does not tell the runs apart; the "context"
// value sent with the tutorial steps does.
TEST_F(MissionSceneTest, AFirstTimeRunAfterAListReplayStillUsesTheFirstTimeTable) {
    std::vector<std::string> contexts;
    // The handler refers to the local vector, so it has to be unsubscribed with the same key
    // before the test returns.
    EventBroadcaster::Subscribe("game_tutorial_step", {this, "steps"},
                                [&](const std::string&, EventBroadcaster::Parameters* parameters) {
                                    // An event may come without parameters and is then passed
                                    // over.
                                    if (!parameters)
                                        return;
                                    for (const auto& [key, value] : *parameters)
                                        if (key == "context")
                                            contexts.push_back(value);
                                });
    const auto authored = assets.ftueBattles->Find("cycle_A");
    ASSERT_TRUE(authored && assets.missionBattles->Find("cycle_A"));

    // The replay context is made from the shared start context, which must not be altered, because
    // the first-time run below loads that same object.
    OpenWith(Nimbrel::Scene::Missions::ReplayContext(*authored->contextOnInit));
    EXPECT_EQ(mission->_missionConfig, assets.missionBattles->Find("cycle_A"));
    ASSERT_FALSE(contexts.empty());
    EXPECT_EQ(contexts.front(), "mission");
    // The list run ends as a skip does; its screen stays, as the battle's shared objects do.
    mission->DisconnectAndRemoveAllListeners();
    rt().RunFor(1);

    // Emptied so that front() is the first step sent by the second run.
    contexts.clear();
    OpenWith(authored->contextOnInit);
    EXPECT_EQ(mission->_missionConfig, authored);
    ASSERT_FALSE(contexts.empty());
    EXPECT_EQ(contexts.front(), "ftue") << "the list run left the shared start context as authored";
    EventBroadcaster::Unsubscribe("game_tutorial_step", {this, "steps"});
}

} // namespace
