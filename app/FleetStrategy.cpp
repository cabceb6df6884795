#include "app/FleetStrategy.h"

#include "app/ScreenReader.h"
#include "engine/GameObject.h"

namespace Nimbrel::App {

namespace {
const ShownButton* Find(const std::vector<ShownButton>& buttons, const char* objectName) {
    for (const auto& button : buttons)
        if (button.object && button.object->name() == objectName)
            return &button;
    return nullptr;
}
} // namespace

bool FleetStrategy::Step(double /*now*/, PlayInput& input) {
    const auto buttons = ScreenReader::Buttons();
    const ShownButton* randomize = Find(buttons, "RandomizeButton");
    const ShownButton* ready = Find(buttons, "ReadyButton");
    if (!randomize && !ready) {
        // Gone or covered by the matchmaking message: when it shows again (a search that failed) it is
        // played again.
        _randomized = _readied = false;
        return false;
    }
    if (!_randomized && randomize) {
        _randomized = true;
        _readied = false;
        input.Tap(randomize->point, "fleet \"" + randomize->label + "\"");
        return true;
    }
    if (!_readied && ready) {
        _readied = true;
        input.Tap(ready->point, "fleet \"" + ready->label + "\"");
        return true;
    }
    return false;
}

} // namespace Nimbrel::App
