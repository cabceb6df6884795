#include "app/ResultsStrategy.h"

#include "app/ScreenReader.h"
#include "engine/GameObject.h"

#include <string>
#include <vector>

namespace Nimbrel::App {

namespace {
bool Under(const Engine::GameObject* object, const char* rootName) {
    for (; object; object = object->parent())
        if (object->name() == rootName)
            return true;
    return false;
}

const ShownButton* Find(const std::vector<ShownButton>& buttons, const char* rootName,
                        const char* objectName) {
    for (const auto& button : buttons)
        if (button.object && button.object->name() == objectName && Under(button.object, rootName))
            return &button;
    return nullptr;
}
} // namespace

bool ResultsStrategy::Step(double now, PlayInput& input) {
    const auto buttons = ScreenReader::Buttons();
    // The rate box draws over the results, so it is answered first.
    if (const ShownButton* later = Find(buttons, "RateBox", "CloseButton")) {
        if (_rateBoxSince < 0)
            _rateBoxSince = now;
        if (now - _rateBoxSince < RateBoxTime)
            return false;
        _rateBoxSince = -1;
        input.Tap(later->point, "rate box \"" + later->label + "\"");
        return true;
    }
    _rateBoxSince = -1;

    const ShownButton* home = Find(buttons, "Results", "HomeButton");
    if (!home) {
        _resultsSince = -1;
        return false;
    }
    if (_resultsSince < 0)
        _resultsSince = now;
    if (now - _resultsSince < ReadingTime)
        return false;
    _resultsSince = -1;
    input.Tap(home->point, "results \"" + home->label + "\"");
    return true;
}

} // namespace Nimbrel::App
