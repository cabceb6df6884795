#pragma once

#include "app/InstallPaths.h"
#include "app/Options.h"
#include "engine/Result.h"
#include "platform/backend/BackendSettings.h"

#include <filesystem>
#include <functional>
#include <ostream>

namespace Engine {
class Runtime;
}

namespace Nimbrel::App {

// One run of the game: the device's settings and identity under the data folder, the services,
// the root scene and the frame loop, the trace and the play driver, and how it ends.
class GameRun {
public:
    static constexpr int ExitAsAsked = 0;
    static constexpr int ExitFailure = 1;

    // Builds the root scene and its scene table into the runtime, over the run's backend settings;
    // a failure ends the run before its first frame.
    using RootSceneSetup =
        std::function<Engine::Result<void>(Engine::Runtime&, const Platform::Backend::BackendSettings&)>;

    GameRun(Options options, InstallPaths paths, RootSceneSetup setup);
    // Runs to the end; out takes the trace (or the readable account) unless --trace names a file,
    // err the warnings and failures.
    int Run(std::ostream& out, std::ostream& err);

private:
    Options _options;
    InstallPaths _paths;
    RootSceneSetup _setup;
};

} // namespace Nimbrel::App
