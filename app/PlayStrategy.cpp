#include "app/PlayStrategy.h"

#include "engine/EventSystem.h"
#include "engine/GameObject.h"

#include <cstdio>

namespace Nimbrel::App {

namespace {
std::string At(Engine::Vector2 p) {
    char text[48];
    std::snprintf(text, sizeof text, "(%.0f, %.0f)", p.x, p.y);
    return text;
}
} // namespace

void PlayInput::Tap(Engine::Vector2 point, const std::string& what) {
    _acted = true;
    if (_report)
        _report("tap " + what + " at " + At(point));
    Engine::EventSystem::Current().Tap(point);
}

void PlayInput::Drag(Engine::Vector2 from, Engine::Vector2 to, const std::string& what) {
    _acted = true;
    if (_report)
        _report("drag " + what + " from " + At(from) + " to " + At(to));
    Engine::EventSystem::Current().Drag(from, to);
}

} // namespace Nimbrel::App
