#pragma once

#include "engine/Result.h"
#include "platform/VelmoraLibraryTypes.h"

#include <string_view>

namespace Platform {

// Reads a trigger's payload text the way the library does:
//   [{ key : [{ "k":"v" },{ "k2":"v2" }] } ,{ other : [] } ]
// Outer keys are bare words; inner keys and values are JSON strings (escapes allowed).
// Blanks between the pieces are free.
Engine::Result<VelmoraTriggerData> ParseVelmoraTriggerPayload(std::string_view text);

} // namespace Platform
