#pragma once

#include "engine/Component.h"

namespace Engine {
class Image;
class Text;
} // namespace Engine

// A podium slot or a row of the ranking list.
class RankingItem : public Engine::Component {
public:
    // Set on the template.
    Engine::Text* name = nullptr;
    Engine::Text* trophies = nullptr;
    Engine::Text* position = nullptr;
    Engine::Image* profileImage = nullptr;
};
