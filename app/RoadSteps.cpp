/*
 * Shared helpers for strategies that walk through the menus: whether home is ready, where a toggle
 * or input field can be tapped, what a text shows, and a pause tied to what is on screen. They
 * search the running scene anew on each call; only Pause keeps state.
 */
#include "app/RoadSteps.h"

#include "engine/EventSystem.h"
#include "engine/GameObject.h"
#include "engine/InputField.h"
#include "engine/RectTransform.h"
#include "engine/Runtime.h"
#include "engine/Text.h"
#include "engine/Toggle.h"
#include "home/arena/Arena.h"

#include <cctype>

namespace Nimbrel::App {

namespace {
// The object counts as under itself, and a null object is under nothing.
bool IsUnder(const Engine::GameObject* object, const Engine::GameObject* ancestor) {
    for (; object; object = object->parent())
        if (object == ancestor)
            return true;
    return false;
}
// The object's rectangle when a tap at its centre reaches it.
std::optional<ShownButton> OnTop(Engine::GameObject& object) {
    auto* transform = object.GetComponent<Engine::RectTransform>();
    if (!transform)
        return std::nullopt;
    const Engine::Rect rect = transform->screenRect();
    if (rect.width <= 0 || rect.height <= 0)
        return std::nullopt;
    const Engine::Vector2 point = rect.center();
    // The ray may hit a child of the widget, such as its graphic, so any hit inside the object
    // counts. A hit elsewhere means something covers it.
    auto* top = Engine::EventSystem::Current().RaycastTop(point);
    if (!top || !IsUnder(top, &object))
        return std::nullopt;
    return ShownButton{&object, "", rect, point};
}
} // namespace

bool RoadSteps::AtHome() {
    auto* arena = Engine::Runtime::Current().FindFirstObjectOfType<Nimbrel::Scene::Arena>();
    return arena && arena->isShown() && !arena->isRewardAnimationPlaying();
}

// Skips namesakes that are disabled or covered and returns the first one a tap would reach.
template <class W>
std::optional<ShownButton> RoadSteps::Widget(const char* rootName, const char* objectName) {
    for (W* widget : Engine::Runtime::Current().FindObjectsOfType<W>()) {
        const Engine::Selectable& selectable = *widget;
        Engine::GameObject& object = selectable.gameObject();
        if (object.name() != objectName || !ScreenReader::Under(&object, rootName) || !selectable.enabled() ||
            !selectable.IsInteractable())
            continue;
        if (auto shown = OnTop(object))
            return shown;
    }
    return std::nullopt;
}

// The template's body is only in this file, so a new widget type needs its own line here.
template std::optional<ShownButton> RoadSteps::Widget<Engine::Toggle>(const char*, const char*);
template std::optional<ShownButton> RoadSteps::Widget<Engine::InputField>(const char*, const char*);

// An empty result can mean either no such text or a text showing nothing.
std::string RoadSteps::TextOf(const char* rootName, const char* objectName) {
    for (auto* text : Engine::Runtime::Current().FindObjectsOfType<Engine::Text>())
        if (text->gameObject().name() == objectName && ScreenReader::Under(&text->gameObject(), rootName))
            return text->visibleText();
    return {};
}

// Reads the first run of digits: "Lv 12/30" gives 12.
int RoadSteps::NumberIn(const std::string& text, int fallback) {
    std::string digits;
    for (char c : text)
        if (std::isdigit(static_cast<unsigned char>(c)))
            digits += c;
        else if (!digits.empty())
            break;
    // Nine digits always fit a 32-bit int; ten might not, and stoi would throw.
    if (digits.empty() || digits.size() > 9)
        return fallback;
    return std::stoi(digits);
}

// A new label restarts the clock and returns false, even for zero seconds. "home" first seen at
// 4.0 with 0.5 seconds is over from 4.5, and stays so until the label changes or Reset is called.
bool RoadSteps::Pause::Over(double now, const std::string& seen, double seconds) {
    if (seen != _seen) {
        _seen = seen;
        _since = now;
        return false;
    }
    return now - _since >= seconds;
}

} // namespace Nimbrel::App
