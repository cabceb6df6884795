/*
 * Works out the run's paths from the install tree, lets a given content folder replace the tree's
 * own, and checks only that the content folder exists.
 */
#include "app/InstallPaths.h"

#include "content/core/ContentFolder.h"

#include <system_error>

namespace Nimbrel::App {

Engine::Result<InstallPaths> InstallPaths::Find(const std::filesystem::path& contentDir) {
    InstallPaths paths;
    const auto tree = Content::InstallTree();
    if (!tree.empty()) {
        paths.Content = tree / "share" / "nimbrel" / "content";
        paths.BackendExecutable = tree / "bin" / "nimbrel-backend";
        paths.MatchServerScript = tree / "share" / "nimbrel" / "match" / "server.js";
    }
    // Only Content is replaced: the backend and match script still come from the tree, and stay
    // empty when there is none.
    if (!contentDir.empty())
        paths.Content = contentDir;
    if (paths.Content.empty())
        return Engine::Error{"cannot find the game's content: no share/nimbrel above the executable; "
                             "name it with --content-dir"};
    std::error_code error;
    if (!std::filesystem::is_directory(paths.Content, error))
        return Engine::Error{"no content folder at " + paths.Content.string()};
    return paths;
}

} // namespace Nimbrel::App
