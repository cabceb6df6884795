#pragma once

#include "engine/Math.h"

#include <optional>
#include <string_view>

// What a downloaded picture holds, read from its header: a PNG, JPEG or GIF and its size in
// pixels. Anything else is no picture, so a garbage or error page never becomes a sprite.
struct DownloadedPicture {
    Engine::Vector2 size;

    static std::optional<DownloadedPicture> Read(std::string_view bytes);
};
