#include "app/GameRoot.h"
#include "app/GameRun.h"
#include "app/InstallPaths.h"
#include "app/Options.h"
#include "engine/Runtime.h"

#include <cstdio>
#include <iostream>
#ifdef __GLIBC__
#include <malloc.h>
#endif

int main(int argc, char** argv) {
#ifdef __GLIBC__
    // Each short-lived request thread would otherwise take a malloc arena of its own, and every
    // arena keeps what was freed in it: the game's resident memory crept up match after match.
    // The frame loop does nearly all the allocating; two arenas are plenty for the I/O threads.
    mallopt(M_ARENA_MAX, 2);
#endif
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
    auto paths = Nimbrel::App::InstallPaths::Find(options->contentDir);
    if (!paths) {
        std::fprintf(stderr, "nimbrel: %s\n", paths.error().Message.c_str());
        return 1;
    }
    const Nimbrel::App::HangarKind hangar = options->hangar;
    Nimbrel::App::GameRun run(
        std::move(*options), std::move(*paths),
        [hangar](Engine::Runtime& runtime, const Platform::Backend::BackendSettings& backend) {
            return Nimbrel::App::OpenGameRoot(runtime, backend, hangar);
        });
    return run.Run(std::cout, std::cerr);
}
