/*
 * Carries out the settings and rename errands with at most one input per step, choosing by what is
 * on the screen: the name popup first, then the settings panel, then home. The flags remember how
 * far the errand has come, and the pause holds back each stage until it has stood for a while. The
 * plan hears that an errand is done only once home shows again.
 */
#include "app/SettingsStrategy.h"

#include "app/ScreenReader.h"
#include "engine/GameObject.h"
#include "engine/InputField.h"
#include "engine/Toggle.h"

namespace Nimbrel::App {

// The number stays within 1000 to 9999, and 7919 shares no factor with 9000, so the steps do not
// repeat early. Seed 0 gives Pilot1000, then Pilot8919, then Pilot7838 (15838 % 9000 + 1000).
std::string SettingsStrategy::PilotName(unsigned seed, int attempt) {
    // A step through the four-digit numbers that visits each once.
    const unsigned number = (seed + static_cast<unsigned>(attempt) * 7919u) % 9000u + 1000u;
    return "Pilot" + std::to_string(number);
}

void SettingsStrategy::Reset() {
    _opened = _finished = _typed = false;
    _toggles = 0;
    _attempt = 0;
    _pause.Reset();
}

bool SettingsStrategy::Step(double now, PlayInput& input) {
    const auto errand = _plan.Current();
    if (errand != Errand::Settings && errand != Errand::Rename) {
        Reset();
        return false;
    }
    if (RoadSteps::Widget<Engine::InputField>("ChangeName", "NameInput"))
        return errand == Errand::Rename && _opened && OnChangeName(now, input);
    const auto buttons = ScreenReader::Buttons();
    if (ScreenReader::Find(buttons, "Settings", "CloseButton"))
        return _opened && OnSettings(now, *errand, input);
    if (!RoadSteps::AtHome())
        return false;
    if (_opened) {
        // Still opening, or done and closed.
        if (_finished) {
            // Rename can follow Settings at once, and the check at the top of Step clears nothing
            // between the two, so the flags must be cleared here.
            Reset();
            _plan.Done(*errand);
        } else if (_toggles == 0 && _pause.Over(now, "opening", RoadSteps::RetryTime)) {
            // Reached only while _toggles is 0. Rename sets it to 1 with its tap, so home showing
            // between panel and popup is not taken for a lost tap.
            _opened = false; // the tap was lost
        }
        return false;
    }
    const ShownButton* open = ScreenReader::Find(buttons, "Arena", "SettingsButton");
    if (!open || !_pause.Over(now, "home", WaitTime))
        return false;
    _opened = true;
    input.Tap(open->point, "arena settings");
    return true;
}

bool SettingsStrategy::OnSettings(double now, Errand errand, PlayInput& input) {
    const auto buttons = ScreenReader::Buttons();
    // The tap count is part of the text, so "settings0" turning into "settings1" starts the
    // reading time again after each tap on the switch.
    if (_finished || !_pause.Over(now, "settings" + std::to_string(_toggles), ReadingTime))
        return false;
    if (errand == Errand::Rename) {
        const ShownButton* rename = ScreenReader::Find(buttons, "Settings", "ChangeNameButton");
        if (!rename || _toggles > 0)
            return false;
        _toggles = 1; // the panel slides out before the popup opens
        input.Tap(rename->point, "settings \"" + rename->label + "\"");
        return true;
    }
    if (_toggles < 2) {
        auto sound = RoadSteps::Widget<Engine::Toggle>("Settings", "SoundSwitch");
        if (!sound)
            return false;
        ++_toggles;
        input.Tap(sound->point, _toggles == 1 ? "settings sound switch" : "settings sound switch back");
        return true;
    }
    const ShownButton* close = ScreenReader::Find(buttons, "Settings", "CloseButton");
    _finished = true;
    input.Tap(close->point, "settings close");
    return true;
}

bool SettingsStrategy::OnChangeName(double now, PlayInput& input) {
    auto field = RoadSteps::Widget<Engine::InputField>("ChangeName", "NameInput");
    const auto buttons = ScreenReader::Buttons();
    const ShownButton* ok = ScreenReader::Find(buttons, "ChangeName", "OkButton");
    if (!_typed) {
        if (!_pause.Over(now, "name" + std::to_string(_attempt), ReadingTime))
            return false;
        auto* focused = field->object->GetComponent<Engine::InputField>();
        // Focus takes a step of its own: the tap is made now, and the name is typed on a later
        // step that finds the field focused.
        if (!focused->isFocused()) {
            input.Tap(field->point, "change name field");
            return true;
        }
        _typed = input.Type(_name(_attempt), "name \"" + _name(_attempt) + "\"");
        return _typed;
    }
    // Sent and still open: the refusal is shown, and the next name is typed over it.
    if (!ok) {
        _pause.Reset();
        return false;
    }
    if (!_pause.Over(now, "send" + std::to_string(_attempt), _finished ? AnswerTime : ReadingTime))
        return false;
    // The popup outlived the wait for an answer, so the name counts as refused. Attempt 0 becomes
    // 1, and with _typed cleared the next step starts over with the new name.
    if (_finished) {
        ++_attempt;
        _typed = _finished = false;
        return false;
    }
    _finished = true;
    input.Tap(ok->point, "change name \"" + ok->label + "\"");
    return true;
}

} // namespace Nimbrel::App
