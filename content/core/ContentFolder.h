#pragma once

#include "engine/Result.h"

#include <filesystem>

namespace Engine {
class Runtime;
}

namespace Nimbrel::Content {

// The folder that holds the authored files: the one set at start-up, else share/nimbrel/content
// of the tree the running executable belongs to; empty when there is neither.
std::filesystem::path ContentFolder();
// Called once at start-up, before anything reads content.
void SetContentFolder(std::filesystem::path folder);

// The tree the running executable belongs to: the nearest folder above it that holds
// share/nimbrel. That is the install prefix, or the build folder, which links the source tree's
// parts there so a build runs as an install does. Empty when there is none.
std::filesystem::path InstallTree();

// Loads every table of localization/ into the runtime's localization, in file-name order, and makes
// it the source of the localized labels. On a broken table nothing of it is added.
Engine::Result<void> LoadLocalizationTables(Engine::Runtime& runtime);

} // namespace Nimbrel::Content
