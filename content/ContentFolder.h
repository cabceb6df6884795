#pragma once

#include "engine/Result.h"

#include <filesystem>

namespace Engine {
class Runtime;
}

namespace Nimbrel::Content {

// The folder that holds the authored files.
std::filesystem::path ContentFolder();

// Loads every table of localization/ into the runtime's localization, in file-name order, and makes
// it the source of the localized labels. On a broken table nothing of it is added.
Engine::Result<void> LoadLocalizationTables(Engine::Runtime& runtime);

} // namespace Nimbrel::Content
