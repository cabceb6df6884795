#pragma once

#include "engine/ChangeCounter.h"
#include "engine/Math.h"
#include "engine/PerRuntime.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Engine {
class GameObject;
}

namespace Nimbrel::App {

// A button a player could press now: shown, interactable and on top at its centre.
struct ShownButton {
    Engine::GameObject* object = nullptr;
    std::string label;     // the caption's visible text, empty for a bare button
    Engine::Rect rect;     // on the screen
    Engine::Vector2 point; // where a tap lands on it

    bool operator==(const ShownButton&) const = default;
};

// What the play driver can tell from the screen: the UI as a player sees it, found by walking the
// shown widgets and ray casting at their centres, never by asking the game's objects.
//
// The screen is read again only when the engine's change counter moved since the last reading (or
// after an input): most frames of a match change nothing a player could press. With the
// environment variable NIMBREL_CHECK_SCREEN_READS=1 every skipped reading is made anyway and
// compared, and a difference stops the game with both readings: the proof that nothing that
// changes the screen goes uncounted.
class ScreenReader {
public:
    // Every pressable button of the loaded scenes, top of the draw order first; under limits it
    // to one object's branch.
    static std::vector<ShownButton> Buttons(const Engine::GameObject* under = nullptr);
    // An input was made: the screen may have changed within the frame, so it is read again.
    static void Forget();
    // How often this run's screen was read for its buttons (skipped readings do not count).
    static std::uint64_t readings();
    // The shown object carrying the tag, or null.
    static Engine::GameObject* ShownWithTag(const std::string& tag);
    // Whether the object or one of its ancestors is named rootName.
    static bool Under(const Engine::GameObject* object, const char* rootName);
    // A shown button of that name in a branch whose root (or any ancestor) has rootName.
    static const ShownButton* Find(const std::vector<ShownButton>& buttons, const char* rootName,
                                   const char* objectName);
    // The visible texts of a branch, in hierarchy order.
    static std::vector<std::string> Texts(const Engine::GameObject& under);
    // What find gives, found again only when the screen changed since it last ran (each call site
    // keeps its own): for a strategy's own searches of the loaded objects, which cost as much as a
    // reading. find is a lambda (its type tells the call sites apart) that depends only on what the
    // change counter counts.
    template <class Find> static auto Kept(Find find) {
        struct Last {
            bool valid = false;
            std::uint64_t changes = 0;
            decltype(find()) value{};
        };
        auto& last = Engine::PerRuntime<Last>();
        if (!last.valid || last.changes != Engine::ChangeCounter::value()) {
            last.value = find();
            last.changes = Engine::ChangeCounter::value();
            last.valid = true;
        } else if (Checking() && !(find() == last.value)) {
            Uncounted("a kept search");
        }
        return last.value;
    }

private:
    static bool Checking();
    // A kept reading differs from a fresh one: something changed the screen uncounted.
    [[noreturn]] static void Uncounted(const char* what);
};

} // namespace Nimbrel::App
