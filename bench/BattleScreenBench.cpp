#include "battle/BattleHUDScreenViewHandler.h"
#include "battle/BattleScreenViewHandler.h"
#include "battle/BoardEvents.h"
#include "battle/ContainerFx.h"
#include "battle/PlayerType.h"
#include "battle/SkillBar.h"
#include "battle/Versus.h"
#include "bench/AllocationCounter.h"
#include "bench/QuietLog.h"
#include "bench/Samples.h"
#include "content/BattleHudTemplates.h"
#include "content/BoardContent.h"
#include "content/VersusTemplate.h"
#include "content/battle/SkillEffectTemplates.h"
#include "data/LevelTables.h"
#include "engine/Camera.h"
#include "engine/Log.h"
#include "engine/Runtime.h"
#include "engine/Screen.h"
#include "engine/Tilemap.h"
#include "match/CommandParser.h"
#include "match/Util.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

using namespace Nimbrel;
using namespace Nimbrel::Scene;
using Hexagon::Hex;
using NimbrelServer::CommandData::Incoming::HexInfo;
using NimbrelServer::CommandData::Incoming::NimbrelInstanceInfo;

namespace {

constexpr int kBoardTiles = 47;

// A straight hull of that length along each of the six directions, as the game's hulls are authored.
std::vector<std::vector<Hex>> Directions(int length) {
    std::vector<std::vector<Hex>> directions;
    for (const Hex& step : Hex::directions()) {
        std::vector<Hex> offsets;
        for (int i = 0; i < length; ++i)
            offsets.push_back(step * i);
        directions.push_back(offsets);
    }
    return directions;
}

// The battle screen as a match shows it: both boards of 47 tiles with a fleet of three on the
// player's, the HUD with names, energy and the skill bar, after the versus intro has played.
class BattleScreen {
public:
    BattleScreen() {
        auto clock = std::make_unique<Engine::ManualClock>(1.0 / 30);
        _runtime = std::make_unique<Engine::Runtime>(std::move(clock));
        auto& rt = *_runtime;
        rt.RegisterScene({0, "Root", nullptr});
        rt.OpenRootScene(0);
        Engine::Screen::SetSize(1080, 1920);
        Content::RegisterBoardContent(rt);
        Content::RegisterBattleHudTemplates(rt);
        Content::RegisterSkillEffectTemplates(rt);
        rt.Instantiate(Content::VFXRepositoryTemplate);
        rt.Instantiate(Content::ShakeManagerTemplate);
        auto& cameraObject = rt.CreateObject("MainCamera");
        cameraObject.SetTag("MainCamera");
        auto& camera = cameraObject.AddComponent<Engine::Camera>();
        camera.orthographicSize = 7.77f;
        cameraObject.SetPosition({0, 0, -100});

        auto& versus = rt.Build("Versus", Content::BuildVersus);
        versus.GetComponent<Versus>()->OnSceneContextLoad(VersusContext::Init("Wren", "Pip"));

        _shapes.map["hull-mini"].directions = Directions(2);
        _shapes.map["hull-line"].directions = Directions(3);
        _shapes.map["hull-tri"].directions = Directions(3);
        screen = rt.Instantiate(Content::BattleScreenTemplate);
        view = screen->GetComponent<BattleScreenViewHandler>();
        hud = screen->GetComponent<BattleHUDScreenViewHandler>();
        const auto board = Hexagon::Util::GenerateMap(kBoardTiles);
        view->CreateBoard(board, {}, false);
        WireBoard(*view->opponentBoard);
        // The player's board gets its fleet once it has painted in.
        view->CreateBoard(board, {}, true);
        WireBoard(*view->playerBoard);
        rt.RunFor(0.5);
        view->playerBoard->AddNimbrels({Ship("hull-mini", Hex(0, 0), 0), Ship("hull-line", Hex(-2, 1), 0),
                                        Ship("hull-tri", Hex(1, -3), 5)},
                                       false, true, false);

        hud->UpdatePlayerName(PlayerType::Local, "Wren");
        hud->UpdatePlayerName(PlayerType::Rival, "Pip");
        hud->UpdatePlayerEnergy(PlayerType::Local, 10, 3);
        hud->UpdatePlayerEnergy(PlayerType::Rival, 10, 2);
        hud->skillBar->CreateButton("skill-common-1", "skill-common", 2, 1);
        hud->skillBar->CreateButton("skill-sharksaw-1", "skill-sharksaw", 3, 1);
        hud->skillBar->CreateButton("skill-line-sight-1", "skill-line-sight", 4, 1);
        hud->EnableSkillInteraction(3);
        // Past the intro and every animation it started.
        rt.RunFor(Content::VersusIntroSeconds + 2);
        rt.Destroy(&versus);
        rt.RunFrames(30);
    }

    Engine::Runtime& rt() { return *_runtime; }

    Bench::QuietLog quiet;
    Engine::GameObject* screen = nullptr;
    BattleScreenViewHandler* view = nullptr;
    BattleHUDScreenViewHandler* hud = nullptr;

private:
    // What the battle sets on each board: the hull shapes and the effect container on its "Fx".
    void WireBoard(Board::BoardEvents& board) {
        board.SetShapeInfo(&_shapes);
        if (board.m_FxContainer)
            return;
        auto& fx = board.gameObject().Find("Fx")->AddComponent<ContainerFx>();
        fx.m_RefTilemap = board.gameObject().Find("Grid")->GetComponent<Engine::Tilemap>();
        fx._balloonDescriptors = _runtime->LoadAsset<BalloonDescriptors>(Content::kBalloonDescriptorsAsset);
        board.m_FxContainer = &fx;
    }

    NimbrelInstanceInfo Ship(const std::string& hull, Hex anchor, int direction) const {
        NimbrelInstanceInfo info;
        info.hullId = hull;
        info.shapeInstanceId = hull + "-instance";
        info.balloonId = "skill-common";
        info.balloonInstanceId = hull + "-balloon";
        info.uid = hull + "-uid";
        info.direction = direction;
        info.hex = anchor;
        info.alive = true;
        info.hexes = Hexagon::Util::HexesFromOffsets(
            anchor, _shapes.map.at(hull).directions[static_cast<std::size_t>(direction)]);
        return info;
    }

    Nimbrel::LevelGameShapeInfoDictionary _shapes;
    std::unique_ptr<Engine::Runtime> _runtime;
};

void BattleIdleFrame(benchmark::State& state) {
    BattleScreen screen;
    auto& rt = screen.rt();
    std::uint64_t allocations = 0;
    for (auto _ : state) {
        Bench::AllocationScope scope;
        rt.Tick();
        allocations += scope.Count();
    }
    state.counters["allocs"] =
        benchmark::Counter(static_cast<double>(allocations), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BattleIdleFrame)->Unit(benchmark::kMicrosecond);

// Until the battle controller presents FIRE, the board update path stands for it: parse, update
// the rival board with the tiles and wait for its completion. The busy work is the presentation's
// frames summed, less as many idle frames.
void BattleBusyFrame(benchmark::State& state) {
    const std::string data = Bench::FireOfSevenTiles();
    double total = 0, work = 0, frames = 0, allocations = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto screen = std::make_unique<BattleScreen>();
        auto& rt = screen->rt();
        // The idle cost of this screen, measured just before.
        using Clock = std::chrono::steady_clock;
        constexpr int kIdle = 60;
        auto idleStart = Clock::now();
        rt.RunFrames(kIdle);
        const double idle =
            std::chrono::duration<double, std::micro>(Clock::now() - idleStart).count() / kIdle;
        state.ResumeTiming();

        Bench::AllocationScope scope;
        auto start = Clock::now();
        bool unlocked = false;
        auto fire = NimbrelServer::CommandParser::ParseFire(data);
        if (!fire) {
            state.SkipWithError("FIRE did not parse");
            break;
        }
        screen->view->UpdateBoard(fire->tiles, false, [&unlocked] { unlocked = true; });
        int count = 0;
        while (!unlocked && count < 30 * 20) {
            rt.Tick();
            ++count;
        }
        const double spent = std::chrono::duration<double, std::micro>(Clock::now() - start).count();
        allocations += static_cast<double>(scope.Count());
        state.PauseTiming();
        if (!unlocked) {
            state.SkipWithError("the board update never completed");
            break;
        }
        total += spent;
        work += spent - idle * count;
        frames += count;
        screen.reset();
        state.ResumeTiming();
    }
    const auto perRun = benchmark::Counter::kAvgIterations;
    state.counters["total"] = benchmark::Counter(total, perRun);
    state.counters["work"] = benchmark::Counter(work, perRun);
    state.counters["frames"] = benchmark::Counter(frames, perRun);
    state.counters["allocs"] = benchmark::Counter(allocations, perRun);
}
BENCHMARK(BattleBusyFrame)->Unit(benchmark::kMicrosecond)->Iterations(20);

} // namespace
