/*
 * Times how long the server takes to turn one raw command into a typed event, with a separate
 * benchmark for each of six command names. The payloads come from a match played once and kept as
 * strings, so the game core takes no part in the timed loop. Each benchmark builds its own runtime
 * and server, connects a listener to every one of the six events and pushes the same command again
 * and again.
 */
#include "bench/QuietLog.h"
#include "bench/RulesMatch.h"
#include "bench/Samples.h"
#include "engine/Runtime.h"
#include "match/Core.h"
#include "match/LocalServer.h"
#include "match/Server.h"

#include <benchmark/benchmark.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

using NimbrelServer::Command;
using NimbrelServer::Server;

namespace {

// Real command data: the game data of an on-device match and the first NIMBS, TURN, SKILL and
// DESTROYED of the benchmark's match; the FIRE is the 7-tile one.
const std::map<std::string, std::string>& Samples() {
    // Built on the first call and shared by all later ones. The runtime and the core die with the
    // lambda; only the copied strings stay.
    static const std::map<std::string, std::string> samples = [] {
        Bench::QuietLog quiet;
        Engine::Runtime rt(std::make_unique<Engine::ManualClock>());
        rt.RegisterScene({0, "Root", nullptr});
        rt.OpenRootScene(0);
        auto& core = rt.CreateObject("Server").AddComponent<NimbrelServer::Core>();
        Bench::RulesMatch::Load(core);
        std::vector<Command> seen;
        (void)Bench::RulesMatch::Play(core, seen);
        std::map<std::string, std::string> out;
        out["GAME_DATA"] = NimbrelServer::LocalServer::LocalGameData(core);
        out["FIRE"] = Bench::FireOfSevenTiles();
        // try_emplace keeps the first command of each name: a second TURN leaves the stored one as
        // it was.
        for (const auto& c : seen)
            if (c.cmd == "NIMBS" || c.cmd == "TURN" || c.cmd == "SKILL" || c.cmd == "DESTROYED")
                out.try_emplace(c.cmd, c.cmdData);
        return out;
    }();
    return samples;
}

// Through the Server as a back end delivers it: queued, parsed and raised to one listener each.
void CommandDispatch(benchmark::State& state, const std::string& name) {
    auto it = Samples().find(name);
    if (it == Samples().end()) {
        state.SkipWithError("the match produced no such command");
        return;
    }
    Bench::QuietLog quiet;
    Engine::Runtime rt(std::make_unique<Engine::ManualClock>());
    rt.RegisterScene({0, "Root", nullptr});
    rt.OpenRootScene(0);
    auto& server = rt.CreateObject("Server").AddComponent<Server>();
    // Declared before the listeners, which hold references to it, so it outlives them.
    int heard = 0;
    std::vector<Engine::Connection> listeners;
    listeners.push_back(Server::OnGameData.Connect([&heard](const auto&) { ++heard; }));
    listeners.push_back(Server::OnNimbs.Connect([&heard](const auto&) { ++heard; }));
    listeners.push_back(Server::OnTurn.Connect([&heard](const auto&) { ++heard; }));
    listeners.push_back(Server::OnFire.Connect([&heard](const auto&) { ++heard; }));
    listeners.push_back(Server::OnSkill.Connect([&heard](const auto&) { ++heard; }));
    listeners.push_back(Server::OnDestroyed.Connect([&heard](const auto&) { ++heard; }));
    const Command command{name, it->second};
    for (auto _ : state)
        server.PushGameCommand(command);
    // Nothing ticks the runtime, so each push must raise its event before it returns: 1000
    // iterations need heard to be 1000. A payload that failed to parse would otherwise look fast.
    if (heard != static_cast<int>(state.iterations()))
        state.SkipWithError("the command was not raised every time");
    state.counters["bytes"] = static_cast<double>(command.cmdData.size());
}

// Runs during static initialisation, so the benchmarks are registered before main starts. The
// names built here must match those in the figures table.
const bool registered = [] {
    for (const char* name : {"GAME_DATA", "NIMBS", "TURN", "FIRE", "SKILL", "DESTROYED"})
        benchmark::RegisterBenchmark((std::string("Command/") + name).c_str(), CommandDispatch,
                                     std::string(name))
            ->Unit(benchmark::kMicrosecond);
    return true;
}();

} // namespace
