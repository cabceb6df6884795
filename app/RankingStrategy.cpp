/*
 * Runs the ranking errand as a small state machine over two flags. _left is set by the tap on the
 * ranking tab and _looked by the tap back; home with both set completes the errand. Whenever
 * another errand is current, everything is reset.
 */
#include "app/RankingStrategy.h"

#include "app/ScreenReader.h"

namespace Nimbrel::App {

bool RankingStrategy::Step(double now, PlayInput& input) {
    if (_plan.Current() != Errand::Ranking) {
        _left = _looked = false;
        _pause.Reset();
        return false;
    }
    const auto buttons = ScreenReader::Buttons();
    if (RoadSteps::AtHome()) {
        if (_left) {
            // Still leaving, or back from the board.
            if (_looked) {
                _left = _looked = false;
                _plan.Done(Errand::Ranking);
            } else if (_pause.Over(now, "leaving", RoadSteps::RetryTime)) {
                // The next frame starts the "home" pause afresh, and then the tab is tapped again.
                _left = false; // the tap was lost
            }
            return false;
        }
        const ShownButton* tab = ScreenReader::Find(buttons, "MenuBar", "RankingButton");
        if (!tab || !_pause.Over(now, "home", WaitTime))
            return false;
        _left = true;
        input.Tap(tab->point, "menu bar \"" + tab->label + "\"");
        return true;
    }
    // The board is up once its own close button can be pressed.
    if (!_left || !ScreenReader::Find(buttons, "Ranking", "CloseButton"))
        return false;
    const ShownButton* home = ScreenReader::Find(buttons, "MenuBar", "ArenaButton");
    if (!home || !_pause.Over(now, "ranking", ReadingTime))
        return false;
    // Set with the tap, but the errand is done only once home is seen again.
    _looked = true;
    input.Tap(home->point, "menu bar \"" + home->label + "\"");
    return true;
}

} // namespace Nimbrel::App
