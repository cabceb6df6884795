#pragma once

#include "engine/Component.h"
#include "engine/Math.h"

#include <string>

namespace Engine {

// A sprite drawn in the world. Headless, it holds what would be drawn; enabled() is whether it shows.
class SpriteRenderer : public Component {
public:
    std::string sprite; // the sprite's name; empty for none
    Color color = Color::White();
    std::string sortingLayerName = "Default";
    int sortingOrder = 0;
    Vector2 size{1, 1};
    bool flipX = false;
};

} // namespace Engine
