#include "app/GameRoot.h"
#include "app/GameRun.h"
#include "app/Options.h"

#include <cstdio>
#include <iostream>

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
    Nimbrel::App::InstallPaths paths{NIMBREL_SOURCE_DIR "/content/backend",
                                     NIMBREL_SOURCE_DIR "/peers/match/server.js",
                                     NIMBREL_SOURCE_DIR "/content/app/services.json"};
    Nimbrel::App::GameRun run(std::move(*options), std::move(paths), Nimbrel::App::OpenGameRoot);
    return run.Run(std::cout, std::cerr);
}
