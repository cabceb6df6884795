#pragma once

#include "engine/Result.h"

#include <string>
#include <vector>

namespace Nimbrel::App {

// Command-line settings of the game executable.
struct Options {
    double timeLimitSeconds = 0; // wall-clock seconds; 0 runs until the game quits
    bool help = false;
};

Engine::Result<Options> ParseOptions(const std::vector<std::string>& args);
std::string Usage();

} // namespace Nimbrel::App
