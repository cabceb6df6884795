#pragma once

#include "app/PlayStrategy.h"

namespace Nimbrel::App {

// Plays the results popup and the rate box it may offer. On the results it reads for a moment (so
// a rate box due 1.5 s after the popup has come) and taps the home button. On the rate box it
// answers "no"; on the feedback form it sends the form once (empty, as a player in a hurry would)
// and leaves with "later" when the form is still there after that; the thanks it closes.
class ResultsStrategy final : public PlayStrategy {
public:
    static constexpr double ReadingTime = 2.0; // engine seconds on the results before going home
    static constexpr double RateBoxTime = 0.6; // engine seconds on each step of the rate box

    const char* name() const override { return "results"; }
    bool Step(double now, PlayInput& input) override;

private:
    double _resultsSince = -1;
    double _rateBoxSince = -1;
    bool _feedbackSent = false; // on the rate box over these results
};

} // namespace Nimbrel::App
