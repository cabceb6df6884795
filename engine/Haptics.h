#pragma once

#include <functional>
#include <vector>

namespace Engine {

enum class HapticImpact { Light, Medium, Heavy };

// One pulse the game asked the phone for.
struct HapticEvent {
    enum class Kind { Impact, Vibration };
    Kind Type = Kind::Impact;
    HapticImpact Strength = HapticImpact::Medium; // impacts only
    int Milliseconds = 0;                         // vibrations only

    bool operator==(const HapticEvent&) const = default;
};

// The phone's haptics: impacts of a strength and timed vibrations. Every request is recorded, in
// order, and handed to the device when one is attached.
class Haptics {
public:
    using Device = std::function<void(const HapticEvent&)>;

    void Impact(HapticImpact strength);
    void Vibrate(int milliseconds);

    const std::vector<HapticEvent>& events() const { return _events; }
    void ClearEvents() { _events.clear(); }
    void SetDevice(Device device) { _device = std::move(device); }

private:
    void Send(const HapticEvent& event);

    std::vector<HapticEvent> _events;
    Device _device;
};

} // namespace Engine
