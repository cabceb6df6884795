#include "app/NewsStrategy.h"

#include "app/ScreenReader.h"

namespace Nimbrel::App {

bool NewsStrategy::Step(double now, PlayInput& input) {
    if (_plan.Current() != Errand::News) {
        _opened = false;
        _read = false;
        _pause.Reset();
        return false;
    }
    const auto buttons = ScreenReader::Buttons();
    // The popup opens over the home screen, so it is looked for first.
    if (const ShownButton* close = ScreenReader::Find(buttons, "News", "CloseButton")) {
        if (!_opened || !_pause.Over(now, "news", ReadingTime))
            return false;
        _read = true;
        input.Tap(close->point, "news close");
        return true;
    }
    if (!RoadSteps::AtHome())
        return false;
    if (_opened) {
        // Still opening, or read and closed.
        if (_read) {
            _opened = _read = false;
            _plan.Done(Errand::News);
        } else if (_pause.Over(now, "opening", RoadSteps::RetryTime)) {
            _opened = false; // the tap was lost
        }
        return false;
    }
    const ShownButton* open = ScreenReader::Find(buttons, "Arena", "NewsButton");
    if (!open || !_pause.Over(now, "home", WaitTime))
        return false;
    _opened = true;
    input.Tap(open->point, "arena news");
    return true;
}

} // namespace Nimbrel::App
