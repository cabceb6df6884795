#include "app/MessageBoxStrategy.h"

#include "app/ScreenReader.h"
#include "engine/GameObject.h"

namespace Nimbrel::App {

namespace {
// The message box is the object tagged "Feedback"; its branch is shown only while a message is.
constexpr const char* MessageBoxTag = "Feedback";
} // namespace

bool MessageBoxStrategy::Step(double now, PlayInput& input) {
    Engine::GameObject* box = ScreenReader::ShownWithTag(MessageBoxTag);
    const ShownButton* answer = nullptr;
    std::vector<ShownButton> buttons;
    if (box) {
        buttons = ScreenReader::Buttons(box);
        for (const auto& button : buttons)
            // Cancelling a wait (the matchmaking search) is not what a player who wants to play does.
            if (!button.label.empty() && button.label != CancelCaption &&
                (!answer || button.point.x > answer->point.x))
                answer = &button;
    }
    if (!answer) {
        _shownSince = -1;
        return false;
    }
    if (_shownSince < 0)
        _shownSince = now;
    if (now - _shownSince < ReadingTime) {
        input.WaitOnTime();
        return false;
    }
    _shownSince = -1;
    input.Tap(answer->point, "message box \"" + answer->label + "\"");
    return true;
}

} // namespace Nimbrel::App
