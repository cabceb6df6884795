#pragma once

#include "engine/Math.h"

#include <optional>
#include <string>

namespace Engine {

// The pixel size of each sprite by name, as the content's sprite sheets give them, so that an image
// can take its sprite's native size.
class SpriteSizeRegistry {
public:
    static void Register(const std::string& sprite, Vector2 size);
    static std::optional<Vector2> TryGetSize(const std::string& sprite);
    static void Clear();
};

} // namespace Engine
