#pragma once

#include "engine/Math.h"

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
};

// What the play driver can tell from the screen: the UI as a player sees it, found by walking the
// shown widgets and ray casting at their centres, never by asking the game's objects.
class ScreenReader {
public:
    // Every pressable button of the loaded scenes, top of the draw order first; under limits it
    // to one object's branch. Read once a frame: every strategy asks, and each reading ray casts
    // at every button.
    static std::vector<ShownButton> Buttons(const Engine::GameObject* under = nullptr);
    // An input was made: the screen may have changed within the frame, so it is read again.
    static void Forget();
    // The shown object carrying the tag, or null.
    static Engine::GameObject* ShownWithTag(const std::string& tag);
    // Whether the object or one of its ancestors is named rootName.
    static bool Under(const Engine::GameObject* object, const char* rootName);
    // A shown button of that name in a branch whose root (or any ancestor) has rootName.
    static const ShownButton* Find(const std::vector<ShownButton>& buttons, const char* rootName,
                                   const char* objectName);
    // The visible texts of a branch, in hierarchy order.
    static std::vector<std::string> Texts(const Engine::GameObject& under);
};

} // namespace Nimbrel::App
