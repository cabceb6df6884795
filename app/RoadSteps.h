#pragma once

#include "app/ScreenReader.h"

#include <optional>
#include <string>
#include <vector>

namespace Nimbrel::App {

// What the strategies of the home screen's errands read off the screen, and how they pace their
// taps: each waits a moment on what it sees before it taps, as a reader would.
class RoadSteps {
public:
    // Engine seconds after a tap that should have left home, still at home, before tapping again:
    // a tap in the moment the screen still settles (the menu bar not yet taking taps) is lost.
    static constexpr double RetryTime = 3.0;

    // The home screen revealed, its reward fly-in over: where every errand starts and ends.
    static bool AtHome();
    // A shown, interactable widget that is not a plain button (a switch, a text field), on top at
    // its centre, by its object's name under an ancestor named rootName.
    template <class W> static std::optional<ShownButton> Widget(const char* rootName, const char* objectName);
    // The visible text of a named object under rootName, or empty.
    static std::string TextOf(const char* rootName, const char* objectName);
    static int NumberIn(const std::string& text, int fallback);

    // Says yes once the same thing has been on the screen for the given engine seconds.
    class Pause {
    public:
        bool Over(double now, const std::string& seen, double seconds);
        void Reset() { _seen.clear(); }

    private:
        std::string _seen;
        double _since = 0;
    };
};

} // namespace Nimbrel::App
