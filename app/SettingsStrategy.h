#pragma once

#include "app/PlayStrategy.h"
#include "app/RoadSteps.h"
#include "app/SessionPlan.h"

#include <functional>
#include <string>

namespace Nimbrel::App {

// The settings errands, from the home screen's settings button. Settings: the sound switch turned
// and turned back, then the close button. Rename: the settings' change-name button, a name typed
// into the popup's field and sent; when the backend refuses it (taken), the next name is tried.
class SettingsStrategy final : public PlayStrategy {
public:
    static constexpr double WaitTime = 0.5;    // engine seconds on home before the tap
    static constexpr double ReadingTime = 1.0; // engine seconds on the panel (it slides in)
    static constexpr double AnswerTime = 3.0;  // engine seconds for the backend to take a name

    // name(attempt): the name to try at that attempt (0 first).
    SettingsStrategy(SessionPlan& plan, std::function<std::string(int)> name)
        : _plan(plan), _name(std::move(name)) {}
    const char* name() const override { return "settings"; }
    bool Step(double now, PlayInput& input) override;

    // Short, readable names that no other player is likely to hold.
    static std::string PilotName(unsigned seed, int attempt);

private:
    bool OnSettings(double now, Errand errand, PlayInput& input);
    bool OnChangeName(double now, PlayInput& input);
    void Reset();

    SessionPlan& _plan;
    std::function<std::string(int)> _name;
    bool _opened = false;   // the settings, in this errand
    int _toggles = 0;       // taps on the switch
    bool _finished = false; // the last tap of the errand made
    int _attempt = 0;       // names sent
    bool _typed = false;    // the current attempt's name is in the field
    RoadSteps::Pause _pause;
};

} // namespace Nimbrel::App
