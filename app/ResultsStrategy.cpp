/*
 * Answers the rate box first, then leaves the results by the home button. Each wait starts when
 * its screen is first seen, with -1 meaning not started, and is announced through WaitOnTime.
 */
#include "app/ResultsStrategy.h"

#include "app/ScreenReader.h"
#include "engine/GameObject.h"

#include <string>
#include <vector>

namespace Nimbrel::App {

bool ResultsStrategy::Step(double now, PlayInput& input) {
    const auto buttons = ScreenReader::Buttons();
    // The rate box draws over the results, so it is answered first.
    if (const ShownButton* close = ScreenReader::Find(buttons, "RateBox", "CloseButton")) {
        if (_rateBoxSince < 0)
            _rateBoxSince = now;
        // A box first seen at 10.0 is answered from 10.6 on. The start is then cleared, so the
        // box's next step gets a wait of its own.
        if (now - _rateBoxSince < RateBoxTime) {
            input.WaitOnTime();
            return false;
        }
        _rateBoxSince = -1;
        const ShownButton* send = ScreenReader::Find(buttons, "RateBox", "LightBlueButton");
        const Engine::GameObject* box = close->object->parent();
        const Engine::GameObject* form = box ? box->Find("CommentBox") : nullptr;
        // Sending needs the comment form to be active; otherwise, or after one send, the close
        // button is used.
        if (!_feedbackSent && send && form && form->activeInHierarchy()) {
            _feedbackSent = true;
            input.Tap(send->point, "rate box \"" + send->label + "\"");
            return true;
        }
        input.Tap(close->point, "rate box \"" + close->label + "\"");
        return true;
    }
    _rateBoxSince = -1;

    const ShownButton* home = ScreenReader::Find(buttons, "Results", "HomeButton");
    if (!home) {
        // Covered by the busy overlay or the message box, the rate box is still the one answered.
        _resultsSince = -1;
        return false;
    }
    // A reachable home button means no rate box is in the way, so the next one may send again.
    _feedbackSent = false;
    if (_resultsSince < 0)
        _resultsSince = now;
    if (now - _resultsSince < ReadingTime) {
        input.WaitOnTime();
        return false;
    }
    _resultsSince = -1;
    input.Tap(home->point, "results \"" + home->label + "\"");
    return true;
}

} // namespace Nimbrel::App
