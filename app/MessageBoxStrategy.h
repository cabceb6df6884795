#pragma once

#include "app/PlayStrategy.h"

namespace Nimbrel::App {

// Answers the message box: once it has been on screen a moment, taps its right-most captioned
// button (where the box puts its yes, retry or confirm). A box without captions hides by itself
// or cannot be closed, so it is left alone; so is a box whose only answer is Cancel.
class MessageBoxStrategy final : public PlayStrategy {
public:
    static constexpr double ReadingTime = 0.6;             // engine seconds before answering
    static constexpr const char* CancelCaption = "Cancel"; // left alone

    const char* name() const override { return "message box"; }
    bool Step(double now, PlayInput& input) override;

private:
    double _shownSince = -1;
};

} // namespace Nimbrel::App
