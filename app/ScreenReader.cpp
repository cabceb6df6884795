/*
 * Finds the buttons a tap could reach by ray casting at the centre of each enabled, interactable
 * one, and keeps the list per runtime until the engine's change counter moves or Forget drops it.
 * Buttons answers from that list, cut down to one branch when asked; in checking mode it reads
 * again on a kept list and aborts on a difference. The other lookups walk the hierarchy or the
 * list they are given and keep nothing. A ShownButton holds a raw object pointer, so it is good
 * only while that object lives.
 */
#include "app/ScreenReader.h"

#include "engine/Button.h"
#include "engine/ChangeCounter.h"
#include "engine/EventSystem.h"
#include "engine/GameObject.h"
#include "engine/PerRuntime.h"
#include "engine/RectTransform.h"
#include "engine/Runtime.h"
#include "engine/Text.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace Nimbrel::App {

namespace {
// An object counts as under itself; a null object or a null ancestor gives false.
bool IsUnder(const Engine::GameObject* object, const Engine::GameObject* ancestor) {
    for (auto* o = object; o; o = o->parent())
        if (o == ancestor)
            return true;
    return false;
}

bool CheckingFromEnvironment() {
    const char* value = std::getenv("NIMBREL_CHECK_SCREEN_READS");
    return value && std::strcmp(value, "1") == 0;
}

// The last reading of the whole screen and the change count it was made at.
struct Reading {
    bool valid = false;
    std::uint64_t changes = 0;
    std::vector<ShownButton> buttons;
    std::uint64_t count = 0;
};

// The environment is read when this is constructed, so setting the variable later does not reach
// an existing instance.
struct CheckMode {
    bool on = CheckingFromEnvironment();
};

void Print(const char* which, const std::vector<ShownButton>& buttons) {
    std::fprintf(stderr, "%s (%zu):\n", which, buttons.size());
    for (const auto& b : buttons)
        std::fprintf(stderr, "  %s \"%s\" at %g,%g size %g,%g\n", b.object ? b.object->name().c_str() : "?",
                     b.label.c_str(), b.point.x, b.point.y, b.rect.width, b.rect.height);
}

// Texts that show nothing are passed over, so a hidden first text does not blank the label of a
// button whose second text is visible.
std::string Caption(const Engine::GameObject& button) {
    for (auto* text : button.GetComponentsInChildren<Engine::Text>())
        if (auto visible = text->visibleText(); !visible.empty())
            return visible;
    return {};
}

// Every pressable button of the loaded scenes, top of the draw order first.
std::vector<ShownButton> ReadButtons() {
    // One walk of the ray cast targets for all the buttons: the screen does not change while it is read.
    const Engine::RaycastSnapshot targets = Engine::EventSystem::Current().Snapshot();
    std::vector<std::pair<int, ShownButton>> found;
    for (auto* button : Engine::Runtime::Current().FindObjectsOfType<Engine::Button>()) {
        auto& object = button->gameObject();
        if (!button->enabled() || !button->IsInteractable())
            continue;
        auto* transform = object.GetComponent<Engine::RectTransform>();
        if (!transform)
            continue;
        Engine::Rect rect = transform->screenRect();
        if (rect.width <= 0 || rect.height <= 0)
            continue;
        Engine::Vector2 point = rect.center();
        // Only what the tap would reach: the top hit must be the button or inside it.
        auto hits = targets.RaycastAll(point);
        // A hit on the button's own caption or icon counts, since it lies inside the button.
        // Anything else in front at the centre drops the button, even if its edges are free.
        if (hits.empty() || !IsUnder(hits.front().gameObject, &object))
            continue;
        // Sorting order outweighs depth while depth stays below 100000: order 2 at depth 5 gives
        // 200005, ahead of order 1 at depth 300 with 100300.
        int order = hits.front().sortingOrder * 100000 + hits.front().depth;
        found.push_back({order, ShownButton{&object, Caption(object), rect, point}});
    }
    // Stable, so buttons with equal keys keep the order of the search. The checking mode compares
    // lists element by element, where a mere swap would count as a difference.
    std::stable_sort(found.begin(), found.end(),
                     [](const auto& a, const auto& b) { return a.first > b.first; });
    std::vector<ShownButton> out;
    for (auto& [order, shown] : found)
        out.push_back(std::move(shown));
    return out;
}
} // namespace

// The caller gets a copy, so a later reading does not disturb the list it is working through.
std::vector<ShownButton> ScreenReader::Buttons(const Engine::GameObject* under) {
    auto& reading = Engine::PerRuntime<Reading>();
    if (!reading.valid || reading.changes != Engine::ChangeCounter::value()) {
        reading.buttons = ReadButtons();
        ++reading.count;
        // Taken after the reading: laying out the rectangles it reads may write their transforms.
        reading.changes = Engine::ChangeCounter::value();
        reading.valid = true;
    } else if (Checking()) {
        // The comparison covers object, label, rectangle and point, so a changed caption or a
        // button that moved is enough to stop the run.
        if (auto fresh = ReadButtons(); fresh != reading.buttons) {
            Print("kept reading", reading.buttons);
            Print("fresh reading", fresh);
            Uncounted("the buttons");
        }
    }
    if (!under)
        return reading.buttons;
    // A branch's buttons are the screen's that lie in it: the tap must reach them all the same.
    std::vector<ShownButton> out;
    for (const auto& shown : reading.buttons)
        if (IsUnder(shown.object, under))
            out.push_back(shown);
    return out;
}

// Comparison readings made in checking mode do not raise the count.
std::uint64_t ScreenReader::readings() {
    return Engine::PerRuntime<Reading>().count;
}

bool ScreenReader::Checking() {
    return Engine::PerRuntime<CheckMode>().on;
}

void ScreenReader::Uncounted(const char* what) {
    std::fprintf(stderr, "screen reader: %s changed at frame %lld without a counted change\n", what,
                 Engine::Runtime::Current().time().frameCount);
    std::abort();
}

// Only the flag is cleared: the old list stays until the next Buttons call replaces it, and the
// count goes on. Searches held by Kept have flags of their own and follow the change counter
// alone.
void ScreenReader::Forget() {
    Engine::PerRuntime<Reading>().valid = false;
}

Engine::GameObject* ScreenReader::ShownWithTag(const std::string& tag) {
    for (auto* object : Engine::Runtime::Current().FindGameObjectsWithTag(tag))
        if (object->activeInHierarchy())
            return object;
    return nullptr;
}

std::vector<std::string> ScreenReader::Texts(const Engine::GameObject& under) {
    std::vector<std::string> out;
    for (auto* text : under.GetComponentsInChildren<Engine::Text>())
        if (auto visible = text->visibleText(); !visible.empty())
            out.push_back(visible);
    return out;
}

bool ScreenReader::Under(const Engine::GameObject* object, const char* rootName) {
    for (; object; object = object->parent())
        if (object->name() == rootName)
            return true;
    return false;
}

// The result points into the given list, which must outlive it. With a list from Buttons, the
// first match is the one drawn on top.
const ShownButton* ScreenReader::Find(const std::vector<ShownButton>& buttons, const char* rootName,
                                      const char* objectName) {
    for (const auto& button : buttons)
        if (button.object && button.object->name() == objectName && Under(button.object, rootName))
            return &button;
    return nullptr;
}

} // namespace Nimbrel::App
