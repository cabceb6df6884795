#pragma once

#include "engine/Result.h"

#include <filesystem>

namespace Nimbrel::Content {

// Reads every table of the content folder that the game builds its screens from (missions and the
// hulls they place, the skill effects, the transition effects, the animator controllers, the sounds,
// the camera shake and the workshop's tutorial). The start calls it once: the first missing or broken file
// fails it with a message naming the file and the key.
Engine::Result<void> LoadContentTables(const std::filesystem::path& contentFolder);

} // namespace Nimbrel::Content
