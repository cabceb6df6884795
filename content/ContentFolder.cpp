/*
 * Finds the authored content through NIMBREL_CONTENT_DIR and feeds its localization tables to the
 * runtime, stopping at the first one that fails.
 */
#include "content/ContentFolder.h"

#include "engine/LocalizedText.h"
#include "engine/Runtime.h"

#include <algorithm>
#include <system_error>
#include <vector>

namespace Nimbrel::Content {

std::filesystem::path ContentFolder() {
    return NIMBREL_CONTENT_DIR;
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
    // A directory is listed in no promised order; sorting makes the load order the same
    // everywhere.
    std::sort(tables.begin(), tables.end());
    for (const auto& table : tables)
        if (auto loaded = runtime.localization().LoadTableFile(table); !loaded)
            return loaded;
    // Reached only when every table has loaded, so a failure leaves the labels' source unchanged.
    Engine::LocalizedText::SetLocalization(&runtime.localization());
    return {};
}

} // namespace Nimbrel::Content
