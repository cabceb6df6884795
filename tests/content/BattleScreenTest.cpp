/*
 * Runs the battle screen, its HUD and the versus intro from their templates and checks them
 * against the engine's clock. The fixture builds one screen with two boards and a main camera; its
 * tests drive BattleScreenViewHandler and then read camera positions, play history and labels.
 * Many checks come in pairs, one just before a delay or slide should end and one just after, so a
 * change to a duration can break them. The versus test uses the bare engine fixture instead.
 */
#include "battle/board/BoardEvents.h"
#include "battle/hud/BattleHUDScreenViewHandler.h"
#include "battle/hud/TurnRibbon.h"
#include "battle/scene/BattleScreenViewHandler.h"
#include "battle/scene/Versus.h"
#include "battle/scene/VersusScreenViewHandler.h"
#include "content/templates/battle/BattleHudTemplates.h"
#include "content/templates/battle/BoardContent.h"
#include "content/templates/battle/VersusTemplate.h"
#include "engine/Animator.h"
#include "engine/AudioClip.h"
#include "engine/AudioSource.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/LocalizedText.h"
#include "engine/Screen.h"
#include "engine/Text.h"
#include "match/Util.h"
#include "tests/support/EngineFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

using namespace Nimbrel;
using namespace Nimbrel::Scene;
using Engine::GameObject;
using Engine::Vector3;

namespace {

void ExpectNear(Vector3 actual, Vector3 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3f);
    EXPECT_NEAR(actual.y, expected.y, 1e-3f);
    EXPECT_NEAR(actual.z, expected.z, 1e-3f);
}

// The battle screen from its template, a main camera, both boards of seven tiles.
class BattleScreenTest : public EngineFixture {
protected:
    // Registration has to come before Instantiate, which asks for the screen by its template. The
    // screen size and the orthographic size together fix how much of a board is in view, which the
    // focus test depends on.
    BattleScreenTest() {
        Engine::Screen::SetSize(1080, 1920);
        Content::RegisterBoardContent(rt());
        Content::RegisterBattleHudTemplates(rt());
        auto& cameraObject = Make("MainCamera");
        cameraObject.SetTag("MainCamera");
        camera = &cameraObject.AddComponent<Engine::Camera>();
        camera->orthographicSize = 7.77f;
        cameraObject.SetPosition({0, 0, -100});
        screen = rt().Instantiate(Content::BattleScreenTemplate);
        view = screen->GetComponent<BattleScreenViewHandler>();
        view->CreateBoard(Hexagon::Util::GenerateMap(7), {}, true);
        view->CreateBoard(Hexagon::Util::GenerateMap(7), {}, false);
        rt().RunFor(0.5); // the boards paint in
    }
    Vector3 CameraPosition() const { return camera->gameObject().position(); }
    Vector3 BgPosition() const { return view->bgCamera->gameObject().position(); }
    std::vector<std::string> Sounds() const {
        std::vector<std::string> out;
        for (const auto& s : view->audioSource->playHistory())
            out.push_back(s.Clip);
        return out;
    }

    Engine::Camera* camera = nullptr;
    GameObject* screen = nullptr;
    BattleScreenViewHandler* view = nullptr;
};

TEST_F(BattleScreenTest, BoardsStandAtTheirPlacesAndTheCameraStartsOnThePlayersOwn) {
    ASSERT_NE(view->playerBoard, nullptr);
    ASSERT_NE(view->opponentBoard, nullptr);
    ExpectNear(view->playerBoard->gameObject().position(), {15, -15, 0});
    ExpectNear(view->opponentBoard->gameObject().position(), {0, 0, 0});
    // True stands for the local player's turn, when the rival board is in view; false, as here,
    // means the camera is over the player's own board.
    EXPECT_FALSE(view->currentBoardIsLocal);
    ExpectNear(CameraPosition(), view->playerBoard->GetCameraInitPosition());
    ExpectNear(BgPosition(), view->dummy2->position());
}

TEST_F(BattleScreenTest, CameraMovesBetweenTheBoards) {
    const Vector3 rival = view->opponentBoard->GetCameraInitPosition();
    const Vector3 own = view->playerBoard->GetCameraInitPosition();
    const Vector3 aimed{1.5f, 0.5f, -100};
    // Each step: ShowBoard's arguments (or ChangeBoard), the sound it plays, where both cameras end.
    struct Step {
        const char* What;
        bool Change;
        bool IsLocalBoard;
        bool UseSaved;
        float Delay;
        const char* Sound; // null: none
        Vector3 Camera;
        bool BgAtDummy1;
        bool CurrentAfter;
    };
    // The steps run in order on one screen, each starting where the last one ended. That is why
    // the fourth plays no sound: the third already left the rival board in view. It still moves,
    // from the aimed spot to the start position, because UseSaved is false.
    const Step steps[] = {
        // The local player's turn: the camera goes to the rival board, where the player aims.
        {"local turn, nothing saved", false, true, true, 1, "BoardTransitionB", rival, true, true},
        {"rival turn", false, false, true, 1, "BoardTransitionA", own, false, false},
        {"local turn, back where the player aimed", false, true, true, 1, "BoardTransitionB", aimed, true,
         true},
        {"same board again: no sound, still moves", false, true, false, 0, nullptr, rival, true, true},
        {"toggle", true, false, false, 0, "BoardTransitionA", own, false, false},
        {"toggle back", true, false, false, 0, "BoardTransitionB", rival, true, true},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.What);
        // Picks its step by the word in the name, so renaming that step would drop this setup. The
        // camera is put at the aimed spot, saved there, then moved back to the own board, so that
        // the show has a distance to travel.
        if (std::string(step.What).find("aimed") != std::string::npos) {
            camera->gameObject().SetPosition(aimed);
            view->SaveCameraPosition();
            camera->gameObject().SetPosition(own);
        }
        auto soundsBefore = Sounds().size();
        const Vector3 start = CameraPosition();
        bool arrived = false;
        if (step.Change)
            view->ChangeBoard();
        else
            view->ShowBoard(step.IsLocalBoard, step.UseSaved, step.Delay, [&arrived] { arrived = true; });
        EXPECT_EQ(view->currentBoardIsLocal, step.CurrentAfter);
        if (step.Delay > 0) {
            // With a delay of 1 this stops at 0.95 s, when neither the move nor the sound may have
            // begun.
            rt().RunFor(step.Delay - 0.05);
            ExpectNear(CameraPosition(), start);
            EXPECT_EQ(Sounds().size(), soundsBefore) << "the sound waits for the delay";
        }
        rt().RunFor(0.2);
        // A delayed step is now at 1.15 s, 0.15 s into its move, and an undelayed one at 0.2 s.
        // The next 0.2 s takes them to 0.35 s and 0.4 s of movement, by when both must have
        // arrived. The move may therefore last more than 0.2 s but no more than 0.35 s.
        EXPECT_FALSE(arrived);
        rt().RunFor(0.2);
        // ChangeBoard is given no callback, so for the toggles only the position below shows the
        // arrival.
        EXPECT_TRUE(arrived || step.Change);
        ExpectNear(CameraPosition(), step.Camera);
        ExpectNear(BgPosition(), (step.BgAtDummy1 ? view->dummy1 : view->dummy2)->position());
        auto sounds = Sounds();
        if (step.Sound) {
            ASSERT_EQ(sounds.size(), soundsBefore + 1);
            EXPECT_EQ(sounds.back(), step.Sound);
        } else {
            EXPECT_EQ(sounds.size(), soundsBefore);
        }
    }
}

TEST_F(BattleScreenTest, FocusOnHexMovesOnlyWhenTheHexLeavesTheSafeArea) {
    // Half the height scaled by the aspect: 7.77 * 1080 / 1920 = 4.37. At 1081 the plain product
    // is about 4.375, still inside the tolerance.
    EXPECT_NEAR(BattleScreenViewHandler::HalfViewWidth(7.77f, 1080, 1920), 4.37f, 0.01f);
    EXPECT_NEAR(BattleScreenViewHandler::HalfViewWidth(7.77f, 1081, 1920), 4.37f, 0.01f); // whole pixels

    // The camera shows the player's board: a rival hex is far outside.
    bool done = false;
    view->FocusOnHex(Hexagon::Hex(0, 0), false, [&done] { done = true; });
    EXPECT_FALSE(done);
    EXPECT_EQ(Sounds(), std::vector<std::string>{"BoardTransitionA"});
    rt().RunFor(0.4);
    EXPECT_TRUE(done);
    const Vector3 p = view->opponentBoard->GetHexWorldPosition(Hexagon::Hex(0, 0));
    // The camera goes where GetValidCameraPosition allows for that hex, which need not be right
    // over it, and keeps its own depth of -100.
    const Vector3 valid = view->opponentBoard->GetValidCameraPosition(p);
    ExpectNear(CameraPosition(), {valid.x, valid.y, -100});
    const Vector3 bg = BgPosition();

    // Now inside: called back at once, the camera stays, the sound still plays.
    done = false;
    // The neighbouring hex is already in the safe area, so the callback runs inside the call,
    // before any time has passed. A caller must be ready for both orders.
    view->FocusOnHex(Hexagon::Hex(1, 0), false, [&done] { done = true; });
    EXPECT_TRUE(done);
    EXPECT_EQ(Sounds().size(), 2u);
    rt().RunFor(0.4);
    ExpectNear(CameraPosition(), {valid.x, valid.y, -100});
    ExpectNear(BgPosition(), bg);

    // The mission scene's way: no focus, no sound.
    view->DisableCameraFocusOnPlayersActions();
    done = false;
    view->FocusOnHex(Hexagon::Hex(0, 0), true, [&done] { done = true; });
    // Even with focus turned off the callback must come, or whoever waits for it would not go on.
    EXPECT_TRUE(done);
    EXPECT_EQ(Sounds().size(), 2u);
    rt().RunFor(0.4);
    ExpectNear(CameraPosition(), {valid.x, valid.y, -100});
}

TEST_F(BattleScreenTest, TheRivalBoardsTapsReachTheController) {
    std::vector<std::pair<Engine::HexCoord, std::string>> taps;
    // The boards were built in the fixture's constructor, before this handler is set, so a tap has
    // to look the handler up when it happens.
    view->OnBoardClicked = [&taps](Engine::HexCoord hex, const std::string& tile) {
        taps.push_back({hex, tile});
    };
    ASSERT_TRUE(view->opponentBoard->OnBoardClicked);
    view->opponentBoard->OnBoardClicked({1, -1}, "TileOpenA");
    EXPECT_EQ(taps.size(), 1u);
    EXPECT_EQ(taps[0].first, (Engine::HexCoord{1, -1}));
    EXPECT_EQ(taps[0].second, "TileOpenA");
    EXPECT_FALSE(view->playerBoard->OnBoardClicked);
}

TEST_F(BattleScreenTest, TurnRibbonByTurnType) {
    TurnRibbon& ribbon = *view->turnRibbons;
    struct Case {
        bool Local;
        const char* Type;
        const char* Label;
        const char* TypeLabel; // what the type label holds after, "" when never set
        const char* State;
        const char* Material;
        const char* Sound;
    };
    // Local alone picks the material and the sound. Type picks the state and the label, with Local
    // choosing between YOUR_TURN and RIVAL_TURN for a plain turn. Only extra_exploration and
    // extra_skill_hit use the extra state and write the type label. The order matters because that
    // label carries over: after the fifth case it stays EXTRA_TURN_SKILL_HIT to the end. An
    // unknown type such as "whatever" counts as a new turn.
    const Case cases[] = {
        {true, "new", "YOUR_TURN", "", "InTarjaTurno", Content::TurnRibbonPlayerMaterial, "TurnPlayer"},
        {false, "new", "RIVAL_TURN", "", "InTarjaTurno", Content::TurnRibbonEnemyMaterial, "TurnEnemy"},
        {true, "extra_shot_hit", "EXTRA_TURN", "", "InTarjaTurno", Content::TurnRibbonPlayerMaterial,
         "TurnPlayer"},
        {true, "extra_exploration", "EXTRA_TURN", "EXTRA_TURN_EXPLORATORY_SKILL", "InTarjaTurnoExtra",
         Content::TurnRibbonPlayerMaterial, "TurnPlayer"},
        {false, "extra_skill_hit", "EXTRA_TURN", "EXTRA_TURN_SKILL_HIT", "InTarjaTurnoExtra",
         Content::TurnRibbonEnemyMaterial, "TurnEnemy"},
        // The plain banner keeps the last type label.
        {false, "extra_shot_hit", "EXTRA_TURN", "EXTRA_TURN_SKILL_HIT", "InTarjaTurno",
         Content::TurnRibbonEnemyMaterial, "TurnEnemy"},
        {true, "whatever", "YOUR_TURN", "EXTRA_TURN_SKILL_HIT", "InTarjaTurno",
         Content::TurnRibbonPlayerMaterial, "TurnPlayer"},
    };
    const float restY = ribbon.turnRibbonDestination->transform.localPosition->y;
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.Type) + (c.Local ? " local" : " rival"));
        view->ShowTurnRibbon(c.Local, c.Type);
        EXPECT_TRUE(ribbon.gameObject().activeSelf());
        EXPECT_TRUE(ribbon.blocker->activeSelf());
        EXPECT_EQ(ribbon.turnLabelText->term(), c.Label);
        EXPECT_EQ(ribbon.turnTypeText->term(), c.TypeLabel);
        EXPECT_EQ(ribbon.animator->currentStateName(), c.State);
        EXPECT_EQ(ribbon.componentsWithMaterial[0]->materialName, c.Material);
        // The show puts the banner back at zero at once, although the previous case left it at its
        // resting place.
        EXPECT_EQ(ribbon.turnRibbonTransform->transform.localPosition, Vector3::Zero());
        auto played = ribbon.audioSource->playHistory().size();
        rt().RunFor(0.3);
        // The turn sound starts between 0.3 s and 0.5 s after the show, and only once.
        EXPECT_EQ(ribbon.audioSource->playHistory().size(), played);
        rt().RunFor(0.2);
        ASSERT_EQ(ribbon.audioSource->playHistory().size(), played + 1);
        EXPECT_EQ(ribbon.audioSource->playHistory().back().Clip, c.Sound);
        // In, then the rest: the banner slides to its place when the rest ends.
        rt().RunFor(Content::TurnRibbonInSeconds() + Content::TurnRibbonIdleSeconds() - 0.5 + 0.05);
        // The 0.5 s already run was subtracted from the wait, so this is 0.05 s past the end of
        // the rest: the slide has begun but not finished.
        EXPECT_LT(ribbon.turnRibbonTransform->transform.localPosition->y, restY);
        EXPECT_TRUE(ribbon.blocker->activeSelf());
        rt().RunFor(std::max(0.5f, Content::TurnRibbonOutSeconds()));
        EXPECT_FLOAT_EQ(ribbon.turnRibbonTransform->transform.localPosition->y, restY);
        EXPECT_FALSE(ribbon.blocker->activeSelf()) << "touches come back when the banner has gone";
    }
}

TEST_F(BattleScreenTest, TheHudTemplateHoldsEveryWidget) {
    auto* hud = screen->GetComponent<BattleHUDScreenViewHandler>();
    ASSERT_NE(hud, nullptr);
    EXPECT_NE(hud->localPlayerHUD, nullptr);
    EXPECT_NE(hud->rivalPlayerHUD, nullptr);
    EXPECT_NE(hud->skillBar, nullptr);
    EXPECT_NE(hud->skillInfoHUD, nullptr);
    EXPECT_NE(hud->formationsBar, nullptr);
    EXPECT_NE(hud->toggleBoardButton, nullptr);
    EXPECT_NE(hud->_timer, nullptr);
    EXPECT_NE(hud->_skillConfirmationHUD, nullptr);
    EXPECT_NE(screen->FindChild(Content::BattleHUDContainerName), nullptr);
    EXPECT_NE(screen->FindChild(Content::BattleBackgroundName), nullptr);
}

TEST_F(EngineFixture, VersusShowsNamesPlaysItsMusicAndReportsItsEnd) {
    auto& bgm = Make("Music");
    bgm.SetTag("BGM");
    // Versus is handed no reference to this source; the test only tags its object BGM. The checks
    // below want the clip swapped and the source playing.
    auto& source = bgm.AddComponent<Engine::AudioSource>();
    source.clip = std::make_shared<Engine::AudioClip>("Menu", 60);
    source.loop = true;
    source.Play();
    int finished = 0;
    // The signal belongs to the class, not to one Versus, so the test can connect before the
    // screen exists and miss no report.
    auto connection = Versus::OnAnimationFinished.Connect([&finished] { ++finished; });
    auto& root = rt().Build("Versus", Content::BuildVersus);
    auto* versus = root.GetComponent<Versus>();
    versus->OnSceneContextLoad(VersusContext::Init("Wren", "Pip"));
    EXPECT_EQ(versus->_viewHandler->playerLabel->text, "Wren");
    EXPECT_EQ(versus->_viewHandler->rivalLabel->text, "Pip");
    EXPECT_EQ(source.clip, versus->_musicToPlay);
    EXPECT_TRUE(source.isPlaying());
    rt().RunFor(Content::VersusIntroSeconds() - 0.1);
    EXPECT_EQ(finished, 0);
    rt().RunFor(0.2);
    EXPECT_EQ(finished, 1);
}

} // namespace
