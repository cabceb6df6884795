/*
 * Turns a strategy's taps, drags and typing into event system calls. Tap and Drag press at once
 * and queue the rest, which Advance plays back one step per call. After each event
 * ScreenReader::Forget is called, since the screen may have changed.
 */
#include "app/PlayStrategy.h"

#include "app/ScreenReader.h"

#include "engine/EventSystem.h"
#include "engine/GameObject.h"
#include "engine/InputField.h"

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
    _gesture.clear();
    Engine::EventSystem::Current().PointerDown(point);
    ScreenReader::Forget();
    _gesture.push_back({Phase::Up, point});
}

void PlayInput::Drag(Engine::Vector2 from, Engine::Vector2 to, const std::string& what) {
    _acted = true;
    if (_report)
        _report("drag " + what + " from " + At(from) + " to " + At(to));
    // Steps left from an earlier gesture are dropped, so they cannot mix with this one.
    _gesture.clear();
    Engine::EventSystem::Current().PointerDown(from);
    ScreenReader::Forget();
    for (int i = 1; i <= DragSteps; ++i) {
        // From x 100 to x 160 the six moves land on 110, 120 and so on to 160, and the release
        // follows at 160.
        float f = static_cast<float>(i) / DragSteps;
        _gesture.push_back({Phase::Move, from + (to - from) * f});
    }
    _gesture.push_back({Phase::Up, to});
}

bool PlayInput::Type(const std::string& text, const std::string& what) {
    auto* focused = Engine::EventSystem::Current().selectedGameObject();
    auto* field = focused ? focused->GetComponent<Engine::InputField>() : nullptr;
    if (!field || !field->isFocused())
        return false;
    _acted = true;
    if (_report)
        _report("type " + what);
    // A Backspace that returns false ends the loop, so a field that refuses deletion cannot hang
    // the frame.
    while (!field->text().empty() && field->Backspace()) {
    }
    field->TypeText(text);
    ScreenReader::Forget();
    return true;
}

bool PlayInput::Advance() {
    if (_gesture.empty())
        return false;
    PointerStep step = _gesture.front();
    _gesture.pop_front();
    auto& events = Engine::EventSystem::Current();
    if (step.phase == Phase::Move)
        events.PointerMove(step.point);
    else
        events.PointerUp(step.point);
    ScreenReader::Forget();
    return true;
}

} // namespace Nimbrel::App
