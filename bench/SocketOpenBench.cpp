#include "engine/MainThreadQueue.h"
#include "platform/SocketManager.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>

namespace {

// What opening the match connection costs the main thread: the manager made and its link asked
// for. The handshakes run on the network thread; the port is closed, so no link comes up.
void SocketOpenOnMainThread(benchmark::State& state) {
    Engine::MainThreadQueue queue;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        auto manager = std::make_unique<Platform::SocketManager>("wss://127.0.0.1:1/socket.io/",
                                                                 Platform::SocketOptions{}, queue);
        manager->Open();
        state.SetIterationTime(
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
        manager.reset();
        queue.Drain();
    }
}
BENCHMARK(SocketOpenOnMainThread)->UseManualTime()->Iterations(50)->Unit(benchmark::kMicrosecond);

} // namespace
