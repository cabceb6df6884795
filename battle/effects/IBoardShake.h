#pragma once

namespace Nimbrel {

// Camera shakes and the hit pulse that board updates ask for; the persistent shake manager
// implements it.
class IBoardShake {
public:
    virtual ~IBoardShake() = default;

    virtual void HitCameraShake(int tilesHit) = 0;
    virtual void DeathCameraShake() = 0;
    // One haptic pulse after that many seconds.
    virtual void HitVibration(float seconds) = 0;
};

} // namespace Nimbrel
