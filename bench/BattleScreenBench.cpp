/*
 * Measures what the battle screen costs per frame, at rest and while it presents a FIRE. Building
 * a Battle brings up a runtime on a manual clock with the server, the scene controller and the
 * game core, then runs frames until the local player may move; ready tells whether that worked.
 * The idle benchmark times single ticks of one such battle. The busy one builds a fresh battle per
 * iteration, pushes the command into the server and ticks until the queue unlocks. Results leave
 * as counters that the figures table looks up by name.
 */
#include "battle/board/BoardEvents.h"
#include "battle/hud/TurnRibbon.h"
#include "battle/scene/BattleContext.h"
#include "battle/scene/BattleEvents.h"
#include "battle/scene/BattleScreenViewHandler.h"
#include "bench/AllocationCounter.h"
#include "bench/QuietLog.h"
#include "bench/RulesMatch.h"
#include "bench/Samples.h"
#include "content/templates/battle/BattleScene.h"
#include "content/templates/battle/SkillEffectTemplates.h"
#include "content/templates/battle/VersusTemplate.h"
#include "content/templates/shell/ShellContent.h"
#include "data/PlayerInfo.h"
#include "engine/AudioClip.h"
#include "engine/AudioSource.h"
#include "engine/Camera.h"
#include "engine/Runtime.h"
#include "engine/Screen.h"
#include "match/Core.h"
#include "match/LocalServer.h"
#include "match/Server.h"
#include "shell/common/CachedParts.h"
#include "shell/common/CameraState.h"
#include "shell/common/VFXFullscreenController.h"
#include "shell/scenes/SceneBase.h"
#include "shell/scenes/SceneControl.h"
#include "shell/scenes/SceneName.h"
#include "shell/scenes/ScenesConfiguration.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

using namespace Nimbrel;
using namespace Talvex::SceneManagement;
using Nimbrel::SceneManagement::SceneName;
using Nimbrel::SceneManagement::ToInt;
using NimbrelServer::Command;

namespace {

// The only component given to ARENA and RESULTS, which are registered here without content of
// their own.
class Probe : public SceneBase<SceneContext> {};

// Shifts the enum by one so that no screen collides with the root: a name whose ToInt is 3 gets
// build index 4. The configuration, the scene builders and the lookups must all go through it, or
// they would mean different scenes.
int BuildIndex(SceneName name) {
    return ToInt(name) + 1; // 0 is the root scene
}

// The battle as the device plays it: the root's camera, server, message box, music and shake
// manager; the scene controller over ARENA, BATTLE, VERSUS and RESULTS; the game core with the
// authored rules behind the server. The benchmark's match (boards of 47 tiles, three nimbrels a
// side, the skill bar) is started and run past the versus intro to the player's first turn.
class Battle {
public:
    // Order matters throughout: scenes are registered before the controller that opens them is
    // activated, and the match listener is connected before the match starts. A match that fails
    // to start or to reach the player's turn leaves ready false, which both benchmarks check
    // before they measure.
    Battle() {
        auto& rt = *_runtime;
        rt.RegisterScene({0, "Root", nullptr});
        rt.OpenRootScene(0);
        Engine::Screen::SetSize(1080, 1920);
        Content::RegisterBattleSceneContent(rt);
        Content::RegisterShellTemplates(rt);
        auto& cameraObject = rt.CreateObject("MainCamera");
        cameraObject.SetTag("MainCamera");
        cameraObject.AddComponent<Engine::Camera>();
        cameraObject.AddComponent<CameraState>();
        cameraObject.SetPosition({0, 0, -100});
        auto& serverObject = rt.CreateObject("Server");
        serverObject.SetTag("Server");
        server = &serverObject.AddComponent<NimbrelServer::Server>();
        rt.Instantiate(Content::FeedbackTemplate);
        auto& music = rt.CreateObject("Music");
        music.SetTag("BGM");
        auto& bgm = music.AddComponent<Engine::AudioSource>();
        bgm.clip = std::make_shared<Engine::AudioClip>("MenuMusic", 120);
        bgm.loop = true;
        bgm.Play();
        rt.Instantiate(Content::ShakeManagerTemplate);
        _player.SetPlayerName("Wren");

        auto config = std::make_shared<ScenesConfiguration>();
        config->intInitialScene = SceneName::ARENA;
        // The configuration entry and the registered builder must carry the same build index. The
        // lambda derives only the first from the name; the caller has to build the second from
        // that same name.
        auto add = [&](SceneName name, SceneType type, Engine::SceneBuilder builder) {
            config->scenesConfig[name] = SceneConfig{BuildIndex(name), type, {}, nullptr};
            rt.RegisterScene(std::move(builder));
        };
        auto probe = [](Engine::Scene& s) { s.CreateObject("Probe").AddComponent<Probe>(); };
        add(SceneName::ARENA, SceneType::MAIN, {BuildIndex(SceneName::ARENA), "ARENA", probe});
        add(SceneName::BATTLE, SceneType::MAIN,
            Content::BattleScene(BuildIndex(SceneName::BATTLE), {&_player, &_parts}));
        add(SceneName::VERSUS, SceneType::POPUP, Content::VersusScene(BuildIndex(SceneName::VERSUS)));
        add(SceneName::RESULTS, SceneType::POPUP, {BuildIndex(SceneName::RESULTS), "RESULTS", probe});
        auto* transitions =
            rt.Instantiate(Content::FullscreenVFXTemplate)->GetComponent<VFXFullscreenController>();
        auto& controlObject = rt.CreateObject("SceneControl");
        // Kept inactive until the configuration and the transition control are assigned, so the
        // controller is never active with either of them unset.
        controlObject.SetActive(false);
        _control = &controlObject.AddComponent<SceneControl>();
        _control->_configuration = config;
        _control->_transitionControl = transitions;
        controlObject.SetActive(true);

        _core = &serverObject.AddComponent<NimbrelServer::Core>();
        Bench::RulesMatch::Load(*_core);
        _core->matchInfo =
            R"({"profile":"me","players":[{"id":"me","name":"Wren"},{"id":"BOT","name":"Pip"}]})";
        auto& local = serverObject.AddComponent<NimbrelServer::LocalServer>();
        server->type = NimbrelServer::ServerType::LOCAL;
        server->PlugBackEnds(nullptr, &local, _core);
        // Plays the lobby's part: the match info raised by the server opens BATTLE with that info
        // in its context. The handler captures this, so a Battle must stay at its address while
        // the connection lives.
        _lobby = NimbrelServer::Server::OnMatchInfo.Connect(
            [this](const NimbrelServer::CommandData::Incoming::MatchInfo& info) {
                auto context = std::make_shared<Scene::BattleContext>();
                context->willShowVersus = true;
                context->isVSBot = true;
                context->matchInfo = info;
                _control->LoadMainScene(SceneName::BATTLE, context, FullscreenVFXType::FLASH_SMOOTH_IN,
                                        FullscreenVFXType::FLASH_SMOOTH_OUT, true);
            });
        // Lets ARENA finish opening, so the BATTLE load requested by the handler above does not
        // meet a main scene change still under way.
        rt.RunUntil([this] { return _control->currentMainInfo() && !_control->isChangingMainScene(); }, 300);

        server->StartMatchmaking();
        // The result gates the wait below: without a match, the && skips running frames towards a
        // turn that cannot come.
        ready = static_cast<bool>(
            _core->StartGame(Bench::RulesMatch::Configuration(), Bench::RulesMatch::Players()));
        // Past the versus intro, the opening and the turn banner, to the player's first turn.
        ready = ready && rt.RunUntil(
                             [this] {
                                 // Controller is tested first because it is null until the battle
                                 // scene has loaded. The turn flag alone is not enough: the queue
                                 // may still be locked, or VERSUS or the ribbon's blocker still
                                 // up, and their frames would count as idle ones.
                                 auto* c = Controller();
                                 return c && !server->queueLocked() && c->_isLocalPlayerTurn &&
                                        !_runtime->GetSceneByBuildIndex(BuildIndex(SceneName::VERSUS)) &&
                                        !c->_battleViewHandler->turnRibbons->blocker->activeSelf();
                             },
                             30 * 60);
        rt.RunFor(3); // and every animation the turn started
    }

    Engine::Runtime& rt() { return *_runtime; }
    // Null until the battle scene is loaded and has a root object. Only the first root is
    // searched, so the scene has to keep its BattleEvents there.
    Scene::BattleEvents* Controller() {
        auto* scene = _runtime->GetSceneByBuildIndex(BuildIndex(SceneName::BATTLE));
        if (!scene || !scene->isLoaded() || scene->rootObjects().empty())
            return nullptr;
        return scene->rootObjects()[0]->GetComponent<Scene::BattleEvents>();
    }

    bool ready = false;
    NimbrelServer::Server* server = nullptr;

private:
    // Members are destroyed in reverse order: the connection first, then the runtime with its
    // scenes, and only later the parts and the player that the battle scene was given by address.
    // Declaring the runtime above those two would leave it with dangling pointers during teardown.
    Bench::QuietLog _quiet;
    PlayerInfo _player;
    CachedParts _parts;
    std::unique_ptr<Engine::Runtime> _runtime =
        std::make_unique<Engine::Runtime>(std::make_unique<Engine::ManualClock>(1.0 / 30));
    SceneControl* _control = nullptr;
    NimbrelServer::Core* _core = nullptr;
    Engine::Connection _lobby;
};

// The battle is built before the loop, so the timing covers only ticks and the small cost of the
// allocation scope around each.
void BattleIdleFrame(benchmark::State& state) {
    Battle battle;
    if (!battle.ready) {
        state.SkipWithError("the battle did not reach the player's turn");
        return;
    }
    auto& rt = battle.rt();
    std::uint64_t allocations = 0;
    for (auto _ : state) {
        Bench::AllocationScope scope;
        rt.Tick();
        allocations += scope.Count();
    }
    // The sum is divided by the iterations: 50 allocations over 1000 frames report 0.05, so even
    // rare ones show against a budget of 0.
    state.counters["allocs"] =
        benchmark::Counter(static_cast<double>(allocations), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BattleIdleFrame)->Unit(benchmark::kMicrosecond);

// The server receives a FIRE of 7 tiles on the player's turn: it is parsed, raised to the battle
// controller, which locks the queue, presents it and unlocks. The busy work is the frames of the
// presentation summed, less as many idle frames measured just before.
void BattleBusyFrame(benchmark::State& state) {
    const Command fire{"FIRE", Bench::FireOfSevenTiles()};
    double total = 0, work = 0, frames = 0, allocations = 0;
    using Clock = std::chrono::steady_clock;
    for (auto _ : state) {
        state.PauseTiming();
        // A new battle each time, built with timing paused, so every FIRE meets the same starting
        // state.
        auto battle = std::make_unique<Battle>();
        if (!battle->ready) {
            state.SkipWithError("the battle did not reach the player's turn");
            break;
        }
        auto& rt = battle->rt();
        constexpr int kIdle = 60;
        auto idleStart = Clock::now();
        rt.RunFrames(kIdle);
        // The average of one resting frame, taken on this very battle so that both sides of the
        // later subtraction share the same conditions.
        const double idle =
            std::chrono::duration<double, std::micro>(Clock::now() - idleStart).count() / kIdle;
        state.ResumeTiming();

        Bench::AllocationScope scope;
        auto start = Clock::now();
        battle->server->PushGameCommand(fire);
        // Read straight after the push, before any tick. Without it, a FIRE that was ignored would
        // end the loop at zero frames and pass as a very quick presentation.
        const bool presenting = battle->server->queueLocked();
        int count = 0;
        // Gives up after 600 ticks, 20 seconds of game time at 1/30 each, so a queue that stays
        // locked ends in an error and not in a hang.
        while (battle->server->queueLocked() && count < 30 * 20) {
            rt.Tick();
            ++count;
        }
        const double spent = std::chrono::duration<double, std::micro>(Clock::now() - start).count();
        allocations += static_cast<double>(scope.Count());
        state.PauseTiming();
        if (!presenting || battle->server->queueLocked()) {
            state.SkipWithError(presenting ? "the FIRE never unlocked the queue"
                                           : "the FIRE was not presented");
            break;
        }
        total += spent;
        // With 90 frames in 6300 us and 50 us per idle frame, work grows by 6300 - 50 * 90 = 1800
        // us, while total takes the full 6300.
        work += spent - idle * count;
        frames += count;
        // Torn down while timing is still paused, so destroying the scenes is not measured.
        battle.reset();
        state.ResumeTiming();
    }
    const auto perRun = benchmark::Counter::kAvgIterations;
    state.counters["total"] = benchmark::Counter(total, perRun);
    state.counters["work"] = benchmark::Counter(work, perRun);
    state.counters["frames"] = benchmark::Counter(frames, perRun);
    state.counters["allocs"] = benchmark::Counter(allocations, perRun);
}
// The count is fixed because the costly setup runs untimed: left to itself, the library would keep
// adding iterations, each with a new battle, to collect enough timed work.
BENCHMARK(BattleBusyFrame)->Unit(benchmark::kMicrosecond)->Iterations(10);

} // namespace
