#pragma once

#include "engine/Component.h"

namespace Engine {
class Button;
class Image;
class Text;
} // namespace Engine

// One entry of the news list.
class NewsItem : public Engine::Component {
public:
    // Set on the template.
    Engine::Text* title = nullptr;
    Engine::Image* image = nullptr;
    Engine::Text* body = nullptr;
    Engine::Button* callToAction = nullptr; // its label among its children
};
