/*
 * Impact and Vibrate both go through Send, which records the event before calling the device, so
 * the list already holds it during the callback.
 */
#include "engine/Haptics.h"

#include <cassert>

namespace Engine {

void Haptics::Impact(HapticImpact strength) {
    Send({HapticEvent::Kind::Impact, strength, 0});
}

void Haptics::Vibrate(int milliseconds) {
    assert(milliseconds >= 0);
    Send({HapticEvent::Kind::Vibration, HapticImpact::Medium, milliseconds});
}

void Haptics::Send(const HapticEvent& event) {
    _events.push_back(event);
    if (_device)
        _device(event);
}

} // namespace Engine
