#pragma once

#include "engine/Component.h"

// The debug panel's button that opens the rate-box popup.
class DebugModeRateBox : public Engine::Component {
public:
    void OnRateBoxClick();
};
