#pragma once

#include "engine/Result.h"

#include <filesystem>

namespace Nimbrel::App {

// Where the run finds what ships beside the executable.
struct InstallPaths {
    std::filesystem::path Content;           // the authored files; the game reads them from here
    std::filesystem::path BackendExecutable; // bin/nimbrel-backend
    std::filesystem::path MatchServerScript; // share/nimbrel/match/server.js, its modules beside it

    std::filesystem::path BackendContent() const { return Content / "backend"; }
    std::filesystem::path MatchRules() const { return Content / "rules"; }
    std::filesystem::path ServicesSettings() const { return Content / "app" / "services.json"; }

    // The parts of the tree the executable belongs to; contentDir, when given, in place of its
    // content. Fails when there is no content to be found.
    static Engine::Result<InstallPaths> Find(const std::filesystem::path& contentDir);
};

} // namespace Nimbrel::App
