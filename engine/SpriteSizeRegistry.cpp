/*
 * Keeps a map from sprite name to size in storage obtained through PerRuntime, which the three
 * static functions share. Registering a name again replaces its size.
 */
#include "engine/SpriteSizeRegistry.h"

#include "engine/PerRuntime.h"

#include <map>

namespace Engine {

namespace {
struct Sizes {
    std::map<std::string, Vector2, std::less<>> bySprite;
};
} // namespace

void SpriteSizeRegistry::Register(const std::string& sprite, Vector2 size) {
    PerRuntime<Sizes>().bySprite[sprite] = size;
}

std::optional<Vector2> SpriteSizeRegistry::TryGetSize(const std::string& sprite) {
    auto& map = PerRuntime<Sizes>().bySprite;
    auto it = map.find(sprite);
    // An unknown name gives nullopt; operator[] would have added an entry for it.
    if (it == map.end())
        return std::nullopt;
    return it->second;
}

void SpriteSizeRegistry::Clear() {
    PerRuntime<Sizes>().bySprite.clear();
}

} // namespace Engine
