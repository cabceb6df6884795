/*
 * Finds the folder of authored files and loads the localization tables from it. A folder set by
 * hand wins over the one found by walking up from the executable, and an empty path means that
 * neither exists.
 */
#include "content/core/ContentFolder.h"

#include "engine/LocalizedText.h"
#include "engine/Runtime.h"

#include <algorithm>
#include <system_error>
#include <utility>
#include <vector>

namespace Nimbrel::Content {

namespace {
// A function-local static is built on first use, so it is ready however early a caller asks.
std::filesystem::path& ChosenFolder() {
    static std::filesystem::path folder;
    return folder;
}
} // namespace

std::filesystem::path InstallTree() {
    std::error_code error;
    const auto executable = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error)
        return {};
    // For /opt/game/bin/app this tries /opt/game/bin, then /opt/game, then /opt, then the root.
    for (auto folder = executable.parent_path(); !folder.empty(); folder = folder.parent_path()) {
        if (std::filesystem::is_directory(folder / "share" / "nimbrel", error))
            return folder;
        // The parent of the root is the root itself, so without this break the walk would never
        // end.
        if (folder == folder.root_path())
            break;
    }
    return {};
}

std::filesystem::path ContentFolder() {
    if (!ChosenFolder().empty())
        return ChosenFolder();
    // Found once: the executable does not move while it runs.
    static const std::filesystem::path found = [] {
        const auto tree = InstallTree();
        // An empty tree stays empty; appending to it would give a relative path that looks like a
        // found folder.
        return tree.empty() ? tree : tree / "share" / "nimbrel" / "content";
    }();
    return found;
}

void SetContentFolder(std::filesystem::path folder) {
    ChosenFolder() = std::move(folder);
}

Engine::Result<void> LoadLocalizationTables(Engine::Runtime& runtime) {
    auto folder = ContentFolder() / "localization";
    std::error_code error;
    std::vector<std::filesystem::path> tables;
    for (const auto& entry : std::filesystem::directory_iterator(folder, error))
        if (entry.is_regular_file() && entry.path().extension() == ".tsv")
            tables.push_back(entry.path());
    if (error)
        return Engine::Result<void>::Fail("cannot list the localization tables in " + folder.string() + ": " +
                                          error.message());
    // Directory iteration has no fixed order, so sorting makes the load order the same on every
    // machine.
    std::sort(tables.begin(), tables.end());
    for (const auto& table : tables)
        if (auto loaded = runtime.localization().LoadTableFile(table); !loaded)
            return loaded;
    // Reached only once every table has loaded; a failure above leaves the labels' source as it
    // was.
    Engine::LocalizedText::SetLocalization(&runtime.localization());
    return {};
}

} // namespace Nimbrel::Content
