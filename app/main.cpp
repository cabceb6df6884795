#include "app/Options.h"
#include "engine/Log.h"
#include "engine/Runtime.h"

#include <chrono>
#include <cstdio>
#include <memory>

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    auto options = Nimbrel::App::ParseOptions(args);
    if (!options) {
        std::fprintf(stderr, "nimbrel: %s\n%s", options.error().Message.c_str(),
                     Nimbrel::App::Usage().c_str());
        return 2;
    }
    if (options->help) {
        std::printf("%s", Nimbrel::App::Usage().c_str());
        return 0;
    }

    Engine::Runtime runtime(std::make_unique<Engine::RealClock>());
    runtime.SetTargetFrameRate(30);
    runtime.RegisterScene({0, "Root", nullptr});
    runtime.OpenRootScene(0);
    Engine::Log::Info("nimbrel started");

    const auto start = std::chrono::steady_clock::now();
    auto elapsed = [&] {
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    };
    while (!runtime.isQuitting()) {
        if (options->timeLimitSeconds > 0 && elapsed() >= options->timeLimitSeconds)
            break;
        runtime.Tick();
    }
    Engine::Log::Info("nimbrel stopped after " + std::to_string(runtime.time().frameCount) + " frames");
    return 0;
}
