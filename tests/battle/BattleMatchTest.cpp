/*
 * Plays one match from matchmaking to the results popup, with the player acting through taps and
 * drags and the bot answering from the rules core. The fixture builds the scenes and plugs the
 * back ends into the server, StartLocalMatch hands both fleets to the core, and the match info
 * handler loads the battle. The test then steps frame by frame: Move acts for the player, while
 * Host reacts to the core's commands with a bot move or the final rewards. The two halves meet in
 * turnsSeen and errorsSeen, since a change in either is what permits the next move. The rewards
 * kept in sent are the yardstick for the popup and the profile at the end.
 */
#include "battle/board/BoardClickArea.h"
#include "battle/board/Selection.h"
#include "battle/hud/TurnRibbon.h"
#include "battle/scene/Versus.h"
#include "content/core/ContentFolder.h"
#include "content/templates/battle/VersusTemplate.h"
#include "content/templates/missions/MissionAssets.h"
#include "match/Core.h"
#include "match/LocalServer.h"
#include "platform/JsonMapper.h"
#include "shell/common/VFXFullscreenController.h"
#include "shell/scenes/ResultsContext.h"
#include "shell/scenes/SceneControl.h"
#include "shell/scenes/SceneName.h"
#include "shell/scenes/ScenesConfiguration.h"
#include "shell/tutorial/MissionConfig.h"
#include "shell/tutorial/MissionDescriptors.h"
#include "tests/battle/BattleFixture.h"

#include <gtest/gtest.h>

#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

using namespace Nimbrel;
using namespace Nimbrel::Scene;
using namespace Talvex::SceneManagement;
using Nimbrel::SceneManagement::SceneName;
using Nimbrel::SceneManagement::ToInt;
using NimbrelServer::Command;
using namespace NimbrelServer::CommandData::Incoming;

namespace {

// A file that can't be opened gives an empty string here, not an error.
std::string ReadRules(const std::string& name) {
    std::ifstream in(Content::ContentFolder() / "rules" / name);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Stands for the results popup, which is not part of the battle: it keeps what it was opened with.
class ResultsProbe : public SceneBase<ResultsContext> {
public:
    // Static because the scene builder creates the component itself and hands no pointer to the
    // test. The values outlive a test for the same reason, so the fixture's constructor has to
    // reset them.
    static inline std::shared_ptr<ResultsContext> opened;
    static inline int openings = 0;
    void OnSceneContext(std::shared_ptr<ResultsContext> given) override {
        opened = std::move(given);
        // Counted, not just flagged, so the test can demand exactly one opening.
        ++openings;
    }
};

// An empty main scene to start from, so that the battle arrives as a change of main scene.
class ArenaProbe : public SceneBase<SceneContext> {};

// The configuration, the scene builders and the lookups at run time must agree on this number, so
// they all take it from here. A name whose value is 0 becomes build index 1.
int BuildIndex(SceneName name) {
    return ToInt(name) + 1; // 0 is the root scene
}

// The whole device: the scene controller over the battle, versus and results scenes, and the game
// core behind the server running the real rules against their bot.
class BattleMatchTest : public BattleRootFixture {
protected:
    // The order matters: scenes are registered before the scene controller wakes, and the back
    // ends are filled before they are plugged into the server. The last line waits for the initial
    // scene, so a test body starts with no scene change under way.
    BattleMatchTest() {
        ResultsProbe::opened.reset();
        ResultsProbe::openings = 0;
        auto config = std::make_shared<ScenesConfiguration>();
        config->intInitialScene = SceneName::ARENA;
        // Enters a scene in two places, the controller's configuration and the runtime. The
        // builder carries its own build index, so the caller must make it from the same name.
        auto add = [&](SceneName name, SceneType type, Engine::SceneBuilder builder) {
            config->scenesConfig[name] = SceneConfig{BuildIndex(name), type, {}, nullptr};
            rt().RegisterScene(std::move(builder));
        };
        add(SceneName::ARENA, SceneType::MAIN, {BuildIndex(SceneName::ARENA), "ARENA", [](Engine::Scene& s) {
                                                    s.CreateObject("Arena").AddComponent<ArenaProbe>();
                                                }});
        // The battle gets the addresses of the fixture's own player and parts, which is why the
        // test can read the outcome of the match from player afterwards.
        add(SceneName::BATTLE, SceneType::MAIN,
            Content::BattleScene(BuildIndex(SceneName::BATTLE), {&player, &parts}));
        add(SceneName::VERSUS, SceneType::POPUP, Content::VersusScene(BuildIndex(SceneName::VERSUS)));
        add(SceneName::RESULTS, SceneType::POPUP,
            {BuildIndex(SceneName::RESULTS), "RESULTS",
             [](Engine::Scene& s) { s.CreateObject("Results").AddComponent<ResultsProbe>(); }});
        auto* transitions =
            rt().Instantiate(Content::FullscreenVFXTemplate)->GetComponent<VFXFullscreenController>();
        auto& controlObject = Make("SceneControl");
        // Kept inactive until the configuration and the transition controller are assigned, so
        // that activation finds both in place.
        controlObject.SetActive(false);
        control = &controlObject.AddComponent<SceneControl>();
        control->_configuration = config;
        control->_transitionControl = transitions;
        controlObject.SetActive(true);

        auto& serverObject = server->gameObject();
        core = &serverObject.AddComponent<NimbrelServer::Core>();
        core->core = ReadRules("rules.js");
        core->skills = ReadRules("skills.json");
        core->hulls = ReadRules("hulls.json");
        core->bot = ReadRules("bot.json");
        core->botMap = ReadRules("botMapping.json");
        // The ids "me" and "BOT" come back in the rewards that Host builds, and the results are
        // compared with those.
        core->matchInfo =
            R"({"profile":"me","players":[{"id":"me","name":"Wren"},{"id":"BOT","name":"Pip"}]})";
        local = &serverObject.AddComponent<NimbrelServer::LocalServer>();
        server->type = NimbrelServer::ServerType::LOCAL;
        server->PlugBackEnds(nullptr, local, core);

        // As the fleet lobby does once the opponent is known.
        lobby = NimbrelServer::Server::OnMatchInfo.Connect([this](const MatchInfo& info) {
            auto context = std::make_shared<BattleContext>();
            // The test waits for the VERSUS scene before it plays, so the context has to ask for
            // the intro.
            context->willShowVersus = true;
            context->isVSBot = true;
            context->matchInfo = info;
            control->LoadMainScene(SceneName::BATTLE, context, FullscreenVFXType::FLASH_SMOOTH_IN,
                                   FullscreenVFXType::FLASH_SMOOTH_OUT, true);
        });
        // Both handlers do nothing but count. The main loop compares the counts with those at its
        // last move to learn that an answer has come.
        turns = NimbrelServer::Server::OnTurn.Connect([this](const Turn&) { ++turnsSeen; });
        errors = NimbrelServer::Server::OnCommandError.Connect([this](const CommandError&) { ++errorsSeen; });
        rt().RunUntil([this] { return control->currentMainInfo() && !control->isChangingMainScene(); }, 300);
    }

    // What starts and hosts a match on the device: the game from a free mission's boards and fleets,
    // the bot's moves when its turn comes, and the rewards at the end, as the match server would.
    void StartLocalMatch() {
        server->StartMatchmaking();
        auto assets = Content::BuildMissionAssets();
        auto mission = assets.ftueBattles->Find("skill_tease");
        ASSERT_TRUE(mission);
        // The order of the array gives the player numbers: the local fleet is 0 and the bot is 1,
        // and Host depends on both. Fleets and boards are already JSON and are spliced in bare,
        // while the bot's profile name needs quotes.
        const std::string players =
            "[{\"nimbs\":" + assets.playerFleets.at("skill_tease") + ",\"board\":" + mission->playerBoard +
            "},{\"botProfile\":\"" + BotProfileName(mission->botProfile) +
            "\",\"nimbs\":" + mission->rivalNimbs + ",\"board\":" + mission->rivalBoard + "}]";
        // Connected before StartGame so that the commands of the opening are not missed. If the
        // bot has the first turn, it is Host that must make it play.
        host = core->OnCommandsReceived.Connect([this](const std::vector<Command>& answer) { Host(answer); });
        auto started = core->StartGame(
            R"({"energyStart":2,"energyPerTurn":1,"energyCap":10,"energyPerDestroy":1,"turnDuration":30,"seed":11})",
            players);
        ASSERT_TRUE(started) << started.error().Message;
    }

    // Reads a batch in order and leaves after the first command it acts on, so one batch leads to
    // at most one bot move or one rewards message. Other commands pass by untouched.
    void Host(const std::vector<Command>& answer) {
        for (const Command& command : answer) {
            if (command.cmd == "END_GAME") {
                auto end = Platform::JsonMapper::FromJson<EndGame>(command.cmdData);
                ASSERT_TRUE(end);
                EndGameRewards rewards;
                rewards.winnerId = end->winnerId;
                // The test gives the player 100 gold beforehand, so a gain of 40 must end at 140,
                // the figure it checks later.
                rewards.rewards.goldDelta = 40;
                rewards.rewards.goldTotal = 140;
                // Player 0 is the local one. A win gives 12 and a total of 112, a loss gives -5
                // and a total of 95.
                rewards.rewards.trophiesDelta = end->winnerId == 0 ? 12 : -5;
                rewards.rewards.trophiesTotal = 100 + rewards.rewards.trophiesDelta;
                rewards.rewards.arena = "arena-1";
                rewards.matchInfo = {"me", {{"me", "Wren"}, {"BOT", "Pip"}}};
                // Kept so the test can compare the popup and the profile with exactly what was
                // sent.
                sent = rewards;
                server->PushGameCommand({"END_GAME_REWARDS", Platform::JsonMapper::ToJson(rewards)});
                return;
            }
            // Compared as raw text, so the match depends on the JSON having no space after the
            // colon.
            if (command.cmd == "TURN" && command.cmdData.find("\"player\":1") != std::string::npos) {
                auto played = core->PlayBot();
                ASSERT_TRUE(played) << played.error().Message;
                return;
            }
        }
    }

    // Returns null while the battle scene is absent, still loading or empty, which lets callers
    // poll it. BattleEvents is looked for on the first root object alone.
    BattleEvents* Controller() {
        auto* scene = rt().GetSceneByBuildIndex(BuildIndex(SceneName::BATTLE));
        if (!scene || !scene->isLoaded() || scene->rootObjects().empty())
            return nullptr;
        return scene->rootObjects()[0]->GetComponent<BattleEvents>();
    }

    // Whether a tap at the point lands on the rival board's own tap area, as the player sees it.
    bool OnRivalBoard(Nimbrel::Board::BoardEvents& board, Engine::Vector2 point) {
        // Points outside the screen are turned away before the raycast. The edges themselves count
        // as inside.
        if (point.x < 0 || point.y < 0 || point.x > Engine::Screen::width() ||
            point.y > Engine::Screen::height())
            return false;
        // Just the topmost object is asked. A tile lying under a HUD button therefore gives false,
        // and Move treats it as hidden instead of pressing the button by mistake.
        Engine::GameObject* top = events().RaycastTop(point);
        auto* area = top ? top->GetComponent<Nimbrel::Board::BoardClickArea>() : nullptr;
        return area && area->board == &board;
    }

    // Decides by tile name. The three listed names mean the tile is spent and any other name
    // counts as a target, so a new kind of spent tile has to be added here.
    static bool Shootable(const std::string& tile) {
        return tile != "TileOpenA" && tile != "TileHit" && tile != "TileDestroyed";
    }

    // One move as a player makes it: a skill the first time one can be afforded, else a shot at a
    // visible tile next to a hit (or any visible one), dragging the board when none is in view.
    void Move(BattleEvents& controller) {
        auto& view = *controller._battleViewHandler;
        auto& hud = *controller._battleHUDViewHandler;
        Nimbrel::Board::BoardEvents& board = *view.opponentBoard;
        if (!usedSkill)
            for (auto& [id, button] : hud.skillBar->buttons)
                if (button->interactable && button->state == SkillButtonState::Enabled) {
                    // Set before the taps, so the skill is tried once per match whatever comes of
                    // it.
                    usedSkill = true;
                    // The first tap opens the confirmation, the second one on its button commits
                    // the skill. The method then returns, because a call makes one move at most.
                    Tap(CenterOf(button->gameObject()));
                    EXPECT_TRUE(hud._skillConfirmationHUD->activeSelf());
                    Tap(CenterOf(*hud._skillConfirmationHUD->FindChild(Content::ConfirmButtonName)));
                    ++skillsUsed;
                    return;
                }
        std::vector<Hexagon::Hex> candidates;
        std::vector<Hexagon::Hex> hidden;
        std::vector<Hexagon::Hex> all;
        // The rings of radius 0 to 3 hold 1 + 6 + 12 + 18 = 37 hexes, listed from the center
        // outwards.
        for (int radius = 0; radius <= 3; ++radius)
            for (const Hexagon::Hex& hex : Hexagon::Util::HexRing(Hexagon::Hex(0, 0), radius))
                all.push_back(hex);
        for (const Hexagon::Hex& hex : all) {
            if (!Shootable(TileName(board, hex)))
                continue;
            // A visible tile beside a hit goes to the front of the list, any other visible one to
            // the back. Found in the order plain A, near B, plain C, near D, the list reads D, B,
            // A, C and D is shot.
            bool nearHit = false;
            for (const Hexagon::Hex& step : Hexagon::Hex::directions())
                nearHit = nearHit || TileName(board, hex + step) == "TileHit";
            if (!OnRivalBoard(board, ScreenOf(board, hex)))
                hidden.push_back(hex);
            else if (nearHit)
                candidates.insert(candidates.begin(), hex);
            else
                candidates.push_back(hex);
        }
        if (!candidates.empty()) {
            Tap(ScreenOf(board, candidates.front()));
            ++shotsTaken;
            return;
        }
        ASSERT_FALSE(hidden.empty()) << "every rival tile shot and the match still on";
        // Drags from the middle of the screen away from the target, by half its distance. With the
        // center at x 500 and the target at 1200, the pointer goes from 500 to 150, pulling the
        // target's side of the board towards the middle.
        const Engine::Vector2 center{Engine::Screen::width() / 2.0f, Engine::Screen::height() / 2.0f};
        const Engine::Vector2 target = ScreenOf(board, hidden.front());
        events().Drag(center, center - (target - center) * 0.5f, 8);
        rt().RunFrames(10);
        ++drags;
    }

    SceneControl* control = nullptr;
    NimbrelServer::Core* core = nullptr;
    NimbrelServer::LocalServer* local = nullptr;
    Engine::Connection lobby;
    Engine::Connection turns;
    Engine::Connection errors;
    Engine::Connection host;
    // Empty until Host has seen END_GAME, so a value also proves that the core itself ended the
    // match.
    std::optional<EndGameRewards> sent;
    // Counts turns of both players, since the handler doesn't look at whose turn it is.
    int turnsSeen = 0;
    int errorsSeen = 0;
    // Unlike skillsUsed, this is set before the taps and marks the attempt, not the finished
    // confirmation.
    bool usedSkill = false;
    int skillsUsed = 0;
    int shotsTaken = 0;
    int drags = 0;
};

TEST_F(BattleMatchTest, AWholeMatchOnTheDeviceEndsInTheResultsWithTheRewardsApplied) {
    // Both start at 100, the base for the totals that Host sends.
    player.SetMedal(100, true);
    player.SetCurrency("GO", 100, true);
    StartLocalMatch();
    EXPECT_TRUE(server->queueLocked());

    // The battle screen opens covered, the versus intro plays over it, then the opening runs.
    ASSERT_TRUE(rt().RunUntil([this] { return Controller() != nullptr; }, 300));
    ASSERT_TRUE(
        rt().RunUntil([this] { return rt().GetSceneByBuildIndex(BuildIndex(SceneName::VERSUS)); }, 300));
    EXPECT_TRUE(server->queueLocked()) << "nothing is presented under the intro";
    ASSERT_TRUE(rt().RunUntil([this] { return !server->queueLocked() || turnsSeen > 0; }, 30 * 10));
    EXPECT_FLOAT_EQ(camera->orthographicSize, CameraState::BattleOrthographicSize);

    // No count is ever -1, so the first move isn't held back although both counters may still be
    // 0.
    int actedAtTurn = -1;
    int actedAtError = -1;
    // The limit is 27000 frames, fifteen minutes at thirty frames a second. It ends a match that
    // hangs, and the check on openings below then fails with the progress made.
    for (int frame = 0; frame < 30 * 60 * 15 && ResultsProbe::openings == 0; ++frame) {
        rt().RunFrames(1);
        BattleEvents* controller = Controller();
        ASSERT_NE(controller, nullptr);
        // While the queue is locked or the bot is to move, a tap would not be a move of the
        // player's.
        if (server->queueLocked() || !controller->_isLocalPlayerTurn)
            continue;
        // Only after the answer to the last move has come, and with the turn banner gone.
        if (turnsSeen == actedAtTurn && errorsSeen == actedAtError)
            continue;
        if (controller->_battleViewHandler->turnRibbons->blocker->activeSelf())
            continue;
        // Noted before Move, because its taps run frames in which the answer may already arrive.
        // Noted afterwards, that answer would pass for an old one and the loop would go on
        // waiting. After acting at turn count 5 with no errors, the next move needs count 6 or a
        // first error.
        actedAtTurn = turnsSeen;
        actedAtError = errorsSeen;
        Move(*controller);
        // A fatal assertion inside Move leaves just Move, so the test has to stop itself.
        if (HasFatalFailure())
            return;
    }
    ASSERT_EQ(ResultsProbe::openings, 1) << "shots " << shotsTaken << ", turns " << turnsSeen;
    ASSERT_TRUE(sent);
    EXPECT_GT(shotsTaken, 3);
    EXPECT_EQ(skillsUsed, 1);

    const auto& results = *ResultsProbe::opened;
    const bool won = sent->winnerId == 0;
    EXPECT_EQ(results.isWinner, won);
    ASSERT_TRUE(results.rewardInfo);
    EXPECT_EQ(*results.rewardInfo, sent->rewards);
    ASSERT_TRUE(results.matchInfo);
    EXPECT_EQ(*results.matchInfo, sent->matchInfo);
    EXPECT_TRUE(results.showPru);
    EXPECT_TRUE(results.showBoxFeedBack);
    EXPECT_FALSE(results.localSaveResourcesValues);
    EXPECT_FALSE(results.customArenaContext);

    // With the figures from Host this is 112 after a win and 95 after a loss.
    EXPECT_EQ(player.Medal, 100 + sent->rewards.trophiesDelta);
    EXPECT_EQ(player.Currency("GO"), 140);
    EXPECT_EQ(player.UiMedal, 100) << "the home screen animates the shown values later";
    EXPECT_EQ(player.UiCurrency("GO"), 100);
    // The -1 is the default for a missing entry: a loss must leave the counter unwritten, a win
    // must write 1.
    EXPECT_EQ(rt().settings().GetInt("total_victories", -1), won ? 1 : -1);
    EXPECT_NE(Controller(), nullptr) << "the battle stays beneath the results";

    // After the end the battle no longer listens: a dropped connection shows nothing.
    const bool showing = feedback->isShowing();
    // Compared with the state just before, because a message may already be showing for another
    // reason.
    server->PushDisconnect();
    rt().RunFrames(2);
    EXPECT_EQ(feedback->isShowing(), showing);
}

} // namespace
