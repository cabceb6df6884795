/*
 * Drives a whole battle screen by pushing server commands as JSON text and checks what is shown,
 * when each command starts, and what the player's taps send back. The server queue hands out one
 * command at a time, and a presentation can lock it; a recorder notes the real time at which the
 * watched commands begin, so a gap between two marks measures how long the first held the queue.
 * Most tests run the same opening first, then push commands, advance frames and compare gaps
 * within a frame or two. The JSON builders describe one small match: a board of radius 2, one
 * skill and two-hex hulls.
 */
#include "battle/board/Selection.h"
#include "battle/effects/Shake.h"
#include "battle/effects/ShakeManager.h"
#include "battle/hud/FormationBar.h"
#include "battle/hud/FormationWidget.h"
#include "battle/hud/SkillInfoHUD.h"
#include "battle/hud/Timer.h"
#include "battle/hud/ToggleBoardButton.h"
#include "tests/battle/BattleFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

using namespace Nimbrel;
using namespace Nimbrel::Scene;
using Hexagon::Hex;

namespace {

// One frame in seconds. A wait can only end on a frame boundary, so timing checks allow one frame
// of slack, or two where two waits follow each other.
constexpr double kFrame = 1.0 / 30;

std::string HexJson(const Hex& h) {
    return "{\"q\":" + std::to_string(h.q) + ",\"r\":" + std::to_string(h.r) +
           ",\"s\":" + std::to_string(h.s) + "}";
}

std::string TileJson(const Hex& h, const char* state) {
    return "{\"hex\":" + HexJson(h) + ",\"state\":\"" + state + "\"}";
}

// Every hex within radius 2 of the centre, closed.
std::string BoardJson() {
    std::ostringstream out;
    // Gives 19 tiles: of the 25 pairs with q and r in -2..2, the six with |q + r| above 2 are left
    // out, such as (2, 1) and (-1, -2).
    out << "{\"array\":[";
    bool first = true;
    for (int q = -2; q <= 2; ++q)
        for (int r = -2; r <= 2; ++r)
            if (std::abs(q + r) <= 2) {
                out << (first ? "" : ",") << TileJson(Hex(q, r), "closed");
                first = false;
            }
    out << "]}";
    return out.str();
}

// Pass the two hexes in hull order. The direction is fixed at 0, for which kGameData gives the
// offsets (0,0) and (1,0), so b must be a with q one higher: Hex(-2, 0) goes with Hex(-1, 0). The
// uid is pasted in unescaped and must not contain quotes.
std::string NimbJson(const std::string& uid, const Hex& a, const Hex& b) {
    return R"({"balloonId":"skill-common","hullId":"hull-mini","uid":")" + uid +
           R"(","balloonLevel":1,"hullLevel":1,"direction":0,"hits":0,"hex":)" + HexJson(a) +
           R"(,"alive":true,"hexes":[)" + HexJson(a) + "," + HexJson(b) + "]}";
}

// The one skill costs 2 energy and has 2 activations. TurnJson gives 3 energy by default, enough
// to use it, while a turn with 0 energy leaves its button in LackEnergy. The area has two shapes:
// offsets index 0 lies along q, index 1 along r.
const std::string kGameData =
    R"({"Hulls":{"hull-mini":{"size":2,"formation":"2line","directions":[[{"q":0,"r":0},{"q":1,"r":0}]]}},)"
    R"("Skills":{"s1":{"id":"skill-common","name":"skill-common-name","type":"offensive","modules":[)"
    R"({"module":"activations","value":{"number":2}},{"module":"energy","value":{"number":2}},)"
    R"({"module":"selectArea","area":true,"value":{"offsets":[[{"q":0,"r":0},{"q":1,"r":0}],[{"q":0,"r":0},{"q":0,"r":1}]]}},)"
    R"({"module":"nHitsInArea","value":{"number":2,"type":"hit","missEndsTurn":true}}]}}})";

std::string Nimbs() {
    return R"({"playerId":0,"board":)" + BoardJson() + R"(,"nimbs":[)" +
           NimbJson("p1", Hex(0, 0), Hex(1, 0)) +
           R"(],"skills":[{"id":"s1","skillId":"skill-common","nimbId":"p1","active":true,)"
           R"("modules":[{"module":"energy","value":2},{"module":"activations","value":2}]}]})";
}

// The rival's fleet comes as types and sizes without hexes. Where r1, r2 and r3 lie is first told
// by the nimbs inside a DESTROYED command.
std::string Formations() {
    return R"({"playerId":1,"board":)" + BoardJson() +
           R"(,"formations":[{"uid":"r1","type":"2line","hexes":2},{"uid":"r2","type":"2line","hexes":2},)"
           R"({"uid":"r3","type":"2line","hexes":2}],"skills":[{"id":"rs1","skillId":"skill-common","nimbId":"r1"}]})";
}

std::string TurnJson(int player, const char* type, int energy = 3, int duration = 30) {
    std::string out = "{\"player\":" + std::to_string(player) + ",\"energy\":" + std::to_string(energy) +
                      ",\"energy_total\":10,\"changed\":true,\"type\":\"" + type + "\"";
    // A negative duration leaves the field out altogether, which is how the "no duration" case is
    // made; 0 would still be written.
    if (duration >= 0)
        out += ",\"duration\":" + std::to_string(duration);
    return out + "}";
}

// Here turn is the side that shot and player is the side whose board was hit. FireJson(0, 1, ...)
// is therefore the local player's shot and changes the opponent's board; the rival's shots swap
// the two numbers.
std::string FireJson(int turn, int player, const Hex& hex, const char* state) {
    return "{\"player\":" + std::to_string(player) + ",\"turn\":" + std::to_string(turn) +
           ",\"hex\":" + HexJson(hex) + ",\"tiles\":[" + TileJson(hex, state) + "]}";
}

std::string DestroyedJson(int turn, int player, const std::vector<std::string>& nimbs) {
    std::string list;
    for (const auto& n : nimbs)
        list += (list.empty() ? "" : ",") + n;
    return "{\"player\":" + std::to_string(player) + ",\"turn\":" + std::to_string(turn) +
           ",\"energy\":2,\"energy_total\":10,\"destroyedNimbs\":[" + list +
           "],\"deactivatedSkills\":[\"s1\"]}";
}

// A battle screen from its content over the root's services, a server whose back end records what
// is sent, and a log of the moment (real time) each command began to be presented.
class BattleControllerTest : public BattleRootFixture {
protected:
    BattleControllerTest() {
        server->PlugBackEnds(&backEnd, nullptr);
        server->StartMatchmaking(); // the fleet lobby holds the queue from here
        using namespace NimbrelServer::CommandData::Incoming;
        using NimbrelServer::Server;
        auto mark = [this](const char* name) {
            // The inner lambda takes const auto& so that one recorder fits signals with different
            // argument types. The data itself is ignored; only the name and the moment are kept.
            return [this, name](const auto&) { starts.push_back({name, Now()}); };
        };
        connections.push_back(Server::OnNimbFormations.Connect(mark("NIMB_FORMATIONS")));
        connections.push_back(Server::OnTurn.Connect(mark("TURN")));
        connections.push_back(Server::OnFire.Connect(mark("FIRE")));
        connections.push_back(Server::OnSkill.Connect(mark("SKILL")));
        connections.push_back(Server::OnDestroyed.Connect(mark("DESTROYED")));
        // Built after the recorder, so a command run from inside another's unlock still shows in
        // arrival order.
        root = &rt().Build("Battle", [this](Engine::GameObject& r) {
            Content::BuildBattle(r, {&player, &parts});
        });
        // These pointers belong to components of the built scene and are looked up once. The
        // boards on view are a different matter: the opening test checks them only after
        // StartMatch.
        events = root->GetComponent<BattleEvents>();
        battle = root->GetComponent<Battle>();
        view = root->GetComponent<BattleScreenViewHandler>();
        hud = root->GetComponent<BattleHUDScreenViewHandler>();
        rt().RunFrames(1);
    }

    // Loading the context shows the battle and lets go of the queue that matchmaking has held.
    // Commands pushed earlier then start running inside this call, up to the first one that locks
    // the queue. "me" is the local player's id, so "Wren" goes to the local HUD and "Pip" to the
    // rival's.
    void StartMatch() {
        auto context = std::make_shared<BattleContext>();
        context->isVSBot = true;
        context->matchInfo = {"me", {{"me", "Wren"}, {"BOT", "Pip"}}};
        battle->OnSceneContextLoad(context);
    }
    void Push(const std::string& cmd, const std::string& data) { server->PushGameCommand({cmd, data}); }
    // Match info, both fleets, and the first turn for the local player, all presented.
    void Opening() {
        StartMatch();
        Push("GAME_DATA", kGameData);
        Push("NIMBS", Nimbs());
        Push("NIMB_FORMATIONS", Formations());
        Push("TURN", TurnJson(0, "new"));
        // A failed ASSERT in a helper leaves only the helper, so the calling test still runs on
        // after the failure is recorded.
        ASSERT_TRUE(rt().RunUntil([this] { return !server->queueLocked(); }, 200));
        rt().RunFor(0.5); // the turn ribbon has gone
    }
    // Seconds until the queue is free again.
    double RunUntilUnlocked(int maxFrames = 300) {
        const double from = Now();
        // On a timeout this records a failure but still returns the time that passed, so the
        // caller's own check on the duration is also evaluated.
        EXPECT_TRUE(rt().RunUntil([this] { return !server->queueLocked(); }, maxFrames));
        return Now() - from;
    }
    // Uses at(), so asking for a command that has not started throws and fails the test instead of
    // reading past the end.
    double Start(std::size_t index) const { return starts.at(index).At; }

    struct Mark {
        std::string Name;
        double At;
    };
    RecordingBackEnd backEnd;
    Engine::GameObject* root = nullptr;
    // This name hides BattleRootFixture::events() inside the tests. Tap is compiled in the base
    // class and still reaches the event system.
    BattleEvents* events = nullptr;
    Battle* battle = nullptr;
    BattleScreenViewHandler* view = nullptr;
    BattleHUDScreenViewHandler* hud = nullptr;
    // One entry for each watched command, in the order they began. GAME_DATA, NIMBS and ERROR are
    // not watched and leave no entry, so an index here is not an index into what was pushed.
    std::vector<Mark> starts;
    // The server's signals are static and the handlers capture this fixture. Declared after
    // starts, the connections are destroyed before the list the handlers write to.
    std::vector<Engine::Connection> connections;
};

TEST_F(BattleControllerTest, TheOpeningWaitsForTheGuiAndTheFormationsHoldOneSecond) {
    Push("GAME_DATA", kGameData);
    Push("NIMBS", Nimbs());
    Push("NIMB_FORMATIONS", Formations());
    Push("TURN", TurnJson(0, "new"));
    rt().RunFor(1);
    EXPECT_EQ(server->queuedCommands(), 4u) << "matchmaking holds the queue until the battle shows";
    EXPECT_FALSE(root->FindChild(Content::BattleHUDContainerName)->activeSelf());

    StartMatch();
    EXPECT_TRUE(root->FindChild(Content::BattleHUDContainerName)->activeSelf());
    EXPECT_TRUE(root->FindChild(Content::BattleBackgroundName)->activeSelf());
    ASSERT_EQ(starts.size(), 1u) << "GAME_DATA and NIMBS hold nothing; the formations hold the rest";
    EXPECT_EQ(starts[0].Name, "NIMB_FORMATIONS");
    ASSERT_NE(view->playerBoard, nullptr);
    ASSERT_NE(view->opponentBoard, nullptr);
    EXPECT_EQ(hud->skillBar->buttons.size(), 1u);
    EXPECT_EQ(hud->formationsBar->widgets.size(), 3u);
    EXPECT_EQ(hud->localPlayerHUD->nameLabel->text, "Wren");
    EXPECT_EQ(hud->rivalPlayerHUD->nameLabel->text, "Pip");

    rt().RunUntil([this] { return starts.size() == 2; }, 100);
    ASSERT_EQ(starts.size(), 2u);
    // The formations are the only thing between the two marks, so the gap is their hold: 1 s, plus
    // at most the frame on which the wait ends.
    EXPECT_NEAR(Start(1) - Start(0), 1.0, kFrame + 1e-6);
    // The battle music replaced the menu's, faded in.
    rt().RunFor(1);
    EXPECT_EQ(bgm->clip->name(), Content::BattleMusicClip);
    EXPECT_TRUE(bgm->loop);
    EXPECT_FLOAT_EQ(bgm->volume, 1.0f);
}

TEST_F(BattleControllerTest, TurnUnlocksTwoRealSecondsLaterAndOnlyTheFirstCounterIsCompensated) {
    rt().RunFor(10.0);
    StartMatch(); // the match info at 10.0 s of game time
    Push("GAME_DATA", kGameData);
    Push("NIMBS", Nimbs());
    Push("NIMB_FORMATIONS", Formations());
    rt().RunFor(3.2);
    // Slowed game time must not stretch the turn's presentation.
    rt().SetTimeScale(0.5f);
    struct Case {
        const char* What;
        std::string Turn;
        int Counter;
    };
    // The clock stands at 13.2 s when the first turn starts, 3.2 s after the match info; rounded
    // up that is the extra 4 taken off, giving 24. Later turns lose only the fixed 2. The case
    // without a duration expects -3, the same as -1 less 2. The first entry must stay first, since
    // only the first turn of a match is compensated.
    const Case cases[] = {
        {"first turn at 13.2 s: 30 - 2 - 4", TurnJson(0, "new"), 24},
        {"later turns: 30 - 2", TurnJson(1, "new"), 28},
        {"no duration", TurnJson(0, "new", 3, -1), -3},
        // After a refused shot the server says how much of the turn is left: the countdown goes on
        // from there, not from a full turn.
        {"a retry with 21 s left: 21 - 2", TurnJson(0, "retry", 3, 21), 19},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.What);
        Push("TURN", c.Turn);
        EXPECT_TRUE(server->queueLocked());
        EXPECT_EQ(hud->_timer->totalSeconds, c.Counter);
        // RunUntilUnlocked measures real time. With the time scale at 0.5, a wait counted in game
        // time would take 4 s here and fail.
        EXPECT_NEAR(RunUntilUnlocked(), 2.0, kFrame + 1e-6);
    }
}

TEST_F(BattleControllerTest, TurnTypesDecideTheCameraAndWhenInputComesBack) {
    Opening();
    struct Case {
        const char* What;
        int Player;
        const char* Type;
        bool InputAtOnce;
        bool InputAfterCamera;
        bool CameraMoves;
    };
    // The order matters, as each case starts from the camera and turn the last one left. Opening
    // has already presented a local new turn, so the rival's turn comes first to move the camera
    // away; only then does a local new turn have somewhere to move it.
    const Case cases[] = {
        {"rival's new turn", 1, "new", false, false, true},
        {"local new turn: input once the camera is on the rival board", 0, "new", false, true, true},
        {"local extra turn: input at once, camera stays", 0, "extra_shot_hit", true, true, false},
        {"rival extra turn", 1, "extra_skill_hit", false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.What);
        const Engine::Vector3 before = camera->gameObject().position();
        Push("TURN", TurnJson(c.Player, c.Type));
        EXPECT_EQ(events->_isLocalPlayerTurn, c.InputAtOnce);
        // About 1.37 s, still inside the turn's 2 s hold. The checks below thus show that input
        // depends on the camera's arrival and not on the queue being unlocked.
        rt().RunFor(1.0 + 0.3 + 2 * kFrame); // the camera's delay and move
        EXPECT_EQ(events->_isLocalPlayerTurn, c.InputAfterCamera);
        EXPECT_EQ(!(camera->gameObject().position() == before), c.CameraMoves);
        EXPECT_EQ(hud->skillBar->buttons.at("s1")->Enabled(), c.InputAfterCamera);
        RunUntilUnlocked();
        rt().RunFor(0.5);
    }
}

TEST_F(BattleControllerTest, FirePausesAroundTheTileUpdate) {
    Opening();
    const Hex target(1, -1);
    Tap(ScreenOf(*view->opponentBoard, target));
    ASSERT_EQ(backEnd.shots.size(), 1u) << "a tap on a closed rival hex shoots";
    EXPECT_EQ(backEnd.shots[0], target);
    EXPECT_FALSE(hud->skillBar->buttons.at("s1")->Enabled()) << "no second move while the shot is out";

    Push("FIRE", FireJson(0, 1, target, "hit"));
    Push("TURN", TurnJson(0, "extra_shot_hit"));
    // The TURN pushed above is waiting behind the FIRE, so the last mark is still the FIRE.
    const double fired = Start(starts.size() - 1);
    double painted = -1;
    rt().RunUntil(
        [&] {
            // Noted once, on the first frame that shows the new tile. The check comes before the
            // return value is worked out, so a tile painted on the very last frame is still
            // caught.
            if (painted < 0 && TileName(*view->opponentBoard, target) == "TileHit")
                painted = Now();
            return starts.back().Name == "TURN" && Start(starts.size() - 1) > fired;
        },
        200);
    ASSERT_GT(painted, 0);
    const double effect = Content::SkillClipCompleteTime(VFXType::SKILL_DEFAULT);
    EXPECT_NEAR(painted - fired, 0.2 + effect, 2 * kFrame + 1e-6) << "0.2 s, then the shot's animation";
    EXPECT_NEAR(Start(starts.size() - 1) - painted, 0.2, kFrame + 1e-6) << "0.2 s after the tiles";

    // A tap on the tile just hit is refused on the spot and sends nothing.
    rt().RunFor(2.5);
    // The 2.5 s cover the extra turn's 2 s hold and its ribbon. The turn is still the player's and
    // input is on, so it is the tile's state that stops this shot.
    Tap(ScreenOf(*view->opponentBoard, target));
    EXPECT_EQ(backEnd.shots.size(), 1u);
    EXPECT_TRUE(feedback->isShowing());
    EXPECT_TRUE(events->_isLocalPlayerTurn);
}

TEST_F(BattleControllerTest, AHitShakesTheBattlesCamerasTogetherAndLeavesThemWhereTheyWere) {
    camera->gameObject().AddComponent<Nimbrel::Shake>(); // as the root scene's main camera carries one
    Opening();
    ShakeManager* shakes = ShakeManager::Instance();
    ASSERT_NE(shakes, nullptr);
    EXPECT_EQ(shakes->cameraCount(), 2u) << "the main camera and the battle's background camera";
    Engine::GameObject& background = view->bgCamera->gameObject();
    // Taken after Opening, because a new turn moves the main camera and an earlier position would
    // not be the one it returns to.
    const Engine::Vector3 mainRest = camera->gameObject().position();
    const Engine::Vector3 backgroundRest = background.position();

    const Hex target(1, -1);
    Tap(ScreenOf(*view->opponentBoard, target));
    Push("FIRE", FireJson(0, 1, target, "hit"));
    // An extra turn leaves the camera where it is. A "new" turn here would move the main camera
    // during the loop and spoil the offsets measured from mainRest.
    Push("TURN", TurnJson(0, "extra_shot_hit"));
    ASSERT_TRUE(rt().RunUntil([&] { return shakes->shaking(); }, 200)) << "the hit shakes";
    EXPECT_FLOAT_EQ(shakes->strength(), shakes->_cameraShakeDescriptor->strengthHit);
    float largest = 0;
    for (int frame = 0; shakes->shaking(); ++frame) {
        // Stops a shake that does not end from looping for ever; 60 frames are 2 s.
        ASSERT_LT(frame, 60);
        rt().RunFrames(1);
        const Engine::Vector3 a = camera->gameObject().position() - mainRest;
        const Engine::Vector3 b = background.position() - backgroundRest;
        EXPECT_NEAR(a.x, b.x, 1e-4) << "both cameras by the same offset";
        EXPECT_NEAR(a.y, b.y, 1e-4);
        largest = std::max({largest, std::fabs(a.x), std::fabs(a.y)});
    }
    // Without this, two cameras that did not move at all would pass the equal-offset checks above.
    EXPECT_GT(largest, 0.0f);
    EXPECT_EQ(camera->gameObject().position(), mainRest);
    EXPECT_EQ(background.position(), backgroundRest);
}

TEST_F(BattleControllerTest, DestroyedUnlocksAtTheFirstCompletionAndNoLaterCompletionUnlocksAgain) {
    Opening();
    const std::vector<std::string> destroyed = {NimbJson("r1", Hex(-2, 0), Hex(-1, 0)),
                                                NimbJson("r2", Hex(0, -2), Hex(1, -2)),
                                                NimbJson("r3", Hex(-1, 2), Hex(0, 2))};
    // The queue is free, so the DESTROYED pushed next starts at once and gets this index; the TURN
    // becomes d + 1 and the FIRE d + 2.
    const std::size_t d = starts.size();
    Push("DESTROYED", DestroyedJson(0, 1, destroyed));
    Push("TURN", TurnJson(0, "extra_shot_hit"));
    Push("FIRE", FireJson(0, 1, Hex(2, -2), "open"));
    rt().RunUntil([&] { return starts.size() >= d + 2; }, 300);
    ASSERT_EQ(starts[d].Name, "DESTROYED");
    const double explosion = Content::EffectParticleDuration(VFXType::MULTIPLE_EXPLOSION);
    // Three nimbs explode, yet the hold is one explosion long, not three: the first completion
    // frees the queue.
    EXPECT_NEAR(Start(d + 1) - Start(d), explosion, 2 * kFrame + 1e-6);
    rt().RunUntil([&] { return starts.size() >= d + 3; }, 300);
    ASSERT_EQ(starts.back().Name, "FIRE");
    // The other explosions may finish while the turn is being presented. If one of them unlocked
    // the queue again, the FIRE would start early and this gap would fall short of 2 s.
    EXPECT_NEAR(Start(d + 2) - Start(d + 1), 2.0, kFrame + 1e-6) << "the turn keeps its whole 2 s";
    for (const char* uid : {"r1", "r2", "r3"})
        EXPECT_TRUE(hud->formationsBar->widgets.at(uid)->destroyedIcon->activeSelf()) << uid;
    // Hex(0, 2) is the second hex of the last nimb in the list, so the check reaches beyond the
    // first nimb and beyond a nimb's first hex.
    EXPECT_EQ(TileName(*view->opponentBoard, Hex(0, 2)), "TileDestroyed");

    // Nothing destroyed: nothing to wait for.
    Push("DESTROYED", DestroyedJson(0, 1, {}));
    RunUntilUnlocked();
    const std::size_t before = starts.size();
    Push("DESTROYED", DestroyedJson(0, 1, {}));
    Push("FIRE", FireJson(0, 1, Hex(2, -1), "open"));
    EXPECT_EQ(starts.size(), before + 2);
    // Exact equality is meant: no frame runs between the two pushes, so the clock reads the same
    // unless the DESTROYED held the queue.
    EXPECT_EQ(starts[before + 1].At, starts[before].At);
}

TEST_F(BattleControllerTest, ASkillWithTwoAreasHoldsTheQueueUntilBothChainsHavePlayed) {
    Opening();
    Push("TURN", TurnJson(1, "new"));
    RunUntilUnlocked();
    // The rival's skill on the player's board: one area strikes nothing, the other hits.
    const std::string skill = R"({"id":"rs1","skillId":"skill-common","turn":1,"player":0,"modules":[)"
                              R"({"module":"nHitsInArea","value":{"hexes":[)" +
                              HexJson(Hex(-2, 2)) +
                              R"(],"tiles":[]}},)"
                              R"({"module":"chainLightning","value":{"hexes":[)" +
                              HexJson(Hex(0, 0)) + R"(],"tiles":[)" + TileJson(Hex(0, 0), "hit") +
                              R"(]}},{"module":"energy","value":1},{"module":"activations","value":0}]})";
    Push("SKILL", skill);
    Push("TURN", TurnJson(1, "extra_skill_hit"));
    const std::size_t s = starts.size() - 1;
    ASSERT_EQ(starts[s].Name, "SKILL");
    // Read before any frame has run, while neither area's chain can have finished.
    EXPECT_EQ(events->pendingAreaChains(), 2);
    double painted = -1;
    rt().RunUntil(
        [&] {
            if (painted < 0 && TileName(*view->playerBoard, Hex(0, 0)) == "TileHit")
                painted = Now();
            return starts.size() > s + 1;
        },
        600);
    ASSERT_GT(painted, 0);
    ASSERT_EQ(starts.size(), s + 2);
    // The area without tiles has nothing to paint, so the moment of painting belongs to the other
    // chain. Releasing the queue when just one chain had ended could start the TURN at some other
    // distance from it.
    EXPECT_NEAR(Start(s + 1) - painted, 0.2, kFrame + 1e-6) << "the hitting chain's pause ends the skill";
    EXPECT_EQ(events->pendingAreaChains(), 0);
    EXPECT_EQ(hud->_rivalEnergy, 1);
    EXPECT_EQ(hud->skillBar->buttons.at("s1")->state, SkillButtonState::Enabled)
        << "the rival's modules stay theirs";

    // A skill without an area has nothing to show: the next command runs at once.
    RunUntilUnlocked();
    const std::size_t before = starts.size();
    Push(
        "SKILL",
        R"({"id":"rs1","skillId":"skill-common","turn":1,"player":0,"modules":[{"module":"energy","value":0}]})");
    Push("TURN", TurnJson(0, "new"));
    ASSERT_EQ(starts.size(), before + 2);
    EXPECT_EQ(starts[before + 1].At, starts[before].At);
}

TEST_F(BattleControllerTest, ABurstOfCommandsIsPresentedOneAtATime) {
    // Everything the server might send in one breath, before the battle has even shown.
    const std::string area = R"({"id":"rs1","skillId":"skill-common","turn":1,"player":0,"modules":[)"
                             R"({"module":"nHitsInArea","value":{"hexes":[)" +
                             HexJson(Hex(1, 0)) + R"(],"tiles":[)" + TileJson(Hex(1, 0), "hit") + R"(]}}]})";
    // Ten commands but only eight marks, because GAME_DATA and NIMBS are not watched. The rows of
    // steps below must follow this list from NIMB_FORMATIONS on.
    const std::vector<std::pair<std::string, std::string>> burst = {
        {"GAME_DATA", kGameData},
        {"NIMBS", Nimbs()},
        {"NIMB_FORMATIONS", Formations()},
        {"TURN", TurnJson(0, "new")},
        {"FIRE", FireJson(0, 1, Hex(-2, 0), "hit")},
        {"DESTROYED", DestroyedJson(0, 1, {NimbJson("r1", Hex(-2, 0), Hex(-1, 0))})},
        {"TURN", TurnJson(1, "new")},
        {"FIRE", FireJson(1, 0, Hex(0, 0), "hit")},
        {"SKILL", area},
        {"TURN", TurnJson(0, "new")},
    };
    for (const auto& [cmd, data] : burst)
        Push(cmd, data);
    StartMatch();
    // What each presentation takes at least, from its start to the next command's.
    const double shot = 0.4 + Content::SkillClipCompleteTime(VFXType::SKILL_DEFAULT);
    // The shot time above is the two pauses of 0.2 s around the tile update plus the shot's
    // animation, as measured in the test of FIRE alone.
    const double explosion = Content::EffectParticleDuration(VFXType::MULTIPLE_EXPLOSION);
    struct Step {
        const char* Name;
        double AtLeast;
        double AtMost;
    };
    const Step steps[] = {
        {"NIMB_FORMATIONS", 1.0, 1.0},
        {"TURN", 2.0, 2.0},
        {"FIRE", shot, shot + 0.3},
        {"DESTROYED", explosion, explosion},
        {"TURN", 2.0, 2.0},
        {"FIRE", shot, shot + 0.3},
        {"SKILL", 0.4, 10},
        {"TURN", 2.0, 2.0},
    };
    // Allows 1200 frames, or 40 s, for the whole burst.
    ASSERT_TRUE(rt().RunUntil([this] { return starts.size() == 8; }, 30 * 40));
    // Lets the last turn's 2 s hold run out, so the queue can be checked as free and empty, and
    // gives an unexpected ninth command time to show up.
    rt().RunFor(2.5);
    ASSERT_EQ(starts.size(), 8u);
    EXPECT_FALSE(server->queueLocked());
    EXPECT_EQ(server->queuedCommands(), 0u);
    for (std::size_t i = 0; i < starts.size(); ++i) {
        SCOPED_TRACE(steps[i].Name);
        EXPECT_EQ(starts[i].Name, steps[i].Name);
        // The last command has no successor to measure against; only its name is checked.
        if (i + 1 == starts.size())
            break;
        const double took = Start(i + 1) - Start(i);
        EXPECT_GE(took, steps[i].AtLeast - kFrame - 1e-6);
        EXPECT_LE(took, steps[i].AtMost + 2 * kFrame + 1e-6);
    }
}

TEST_F(BattleControllerTest, ARefusedSkillGivesInputBackOnlyDuringThePlayersOwnTurn) {
    Opening();
    struct Case {
        const char* What;
        int TurnOf; // -1: stay in the current local turn
        bool InputBack;
    };
    const Case cases[] = {
        {"refused during the local turn", -1, true},
        {"refusal arriving in the rival's turn", 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.What);
        if (c.TurnOf >= 0) {
            Push("TURN", TurnJson(c.TurnOf, "new"));
            RunUntilUnlocked();
            rt().RunFor(0.5);
        } else {
            // Confirming sends the skill and switches input off until the answer.
            view->DisableInteraction();
            hud->skillBar->DisableInteraction();
        }
        // Counted afresh in each case, because the shot sent at the end of the first case stays in
        // the list.
        const std::size_t shots = backEnd.shots.size();
        Push("ERROR", R"({"cmd":"SKILL","msg":"Nothing left to strike in the area"})");
        EXPECT_FALSE(server->queueLocked()) << "an error holds nothing";
        EXPECT_TRUE(feedback->isShowing());
        EXPECT_EQ(hud->skillBar->buttons.at("s1")->Enabled(), c.InputBack);
        rt().RunFor(3.5); // the alert has gone
        // The buttons alone would not prove that the board takes input again. A closed hex is
        // tapped, so a shot goes out exactly when input is back: one more in the first case, none
        // in the second.
        Tap(ScreenOf(*view->opponentBoard, Hex(2, -2)));
        EXPECT_EQ(backEnd.shots.size(), shots + (c.InputBack ? 1 : 0));
    }
}

TEST_F(BattleControllerTest, ChoosingAndConfirmingASkillThroughTheHud) {
    Opening();
    SkillButton* button = hud->skillBar->buttons.at("s1");
    Tap(CenterOf(button->gameObject()));
    Engine::GameObject* panel = hud->_skillConfirmationHUD;
    ASSERT_TRUE(panel->activeSelf()) << "the confirmation panel opens";
    EXPECT_TRUE(view->opponentBoard->selection()->IsActive());
    EXPECT_TRUE(hud->skillInfoHUD->gameObject().activeSelf());
    EXPECT_FALSE(hud->toggleBoardButton->isOn);

    Tap(CenterOf(*panel->FindChild(Content::ConfirmButtonName)));
    EXPECT_FALSE(panel->activeSelf());
    EXPECT_FALSE(view->opponentBoard->selection()->IsActive());
    // Tap itself runs two frames, about 0.07 s, which is well short of the delay.
    EXPECT_TRUE(backEnd.skills.empty()) << "sent 0.3 s of game time later";
    rt().RunFor(0.3 + kFrame);
    ASSERT_EQ(backEnd.skills.size(), 1u);
    EXPECT_EQ(backEnd.skills[0].Id, "s1");
    // The selection was confirmed without being moved or turned, so these are its starting values:
    // the centre hex and the first of the two shapes in kGameData.
    EXPECT_EQ(backEnd.skills[0].Params.hex, Hex(0, 0));
    EXPECT_EQ(backEnd.skills[0].Params.offsetsIndex, 0);
    // No shot while the skill is out.
    Tap(ScreenOf(*view->opponentBoard, Hex(2, -2)));
    EXPECT_TRUE(backEnd.shots.empty());
}

TEST_F(BattleControllerTest, AnUnusableSkillIsExplainedOnlyDuringThePlayersTurn) {
    Opening();
    // An extra turn keeps the turn with the player, so the missing energy (0 against a cost of 2)
    // is the only thing that changes for the button.
    Push("TURN", TurnJson(0, "extra_shot_hit", 0)); // no energy left for the skill
    RunUntilUnlocked();
    rt().RunFor(0.5);
    SkillButton* button = hud->skillBar->buttons.at("s1");
    ASSERT_EQ(button->state, SkillButtonState::LackEnergy);
    Tap(CenterOf(button->gameObject()));
    EXPECT_TRUE(feedback->isShowing());
    EXPECT_FALSE(hud->_skillConfirmationHUD->activeSelf());
    rt().RunFor(2);
    // The first message must be gone before the second tap, or the last check could not tell an
    // old message from a new one.
    EXPECT_FALSE(feedback->isShowing());

    Push("TURN", TurnJson(1, "new"));
    RunUntilUnlocked();
    rt().RunFor(0.5);
    Tap(CenterOf(button->gameObject()));
    EXPECT_FALSE(feedback->isShowing());
}

} // namespace
