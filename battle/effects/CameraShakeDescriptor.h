#pragma once

namespace Nimbrel {

// How hard and how long hits and destroyed nimbrels shake the cameras (a data asset).
struct CameraShakeDescriptor {
    float durationHit = 0;      // seconds
    float durationDeath = 0;    // seconds
    float strengthHit = 0;      // world units
    float strengthDeath = 0;    // world units
    float fadeOutStart = 0;     // fraction of the duration after which the strength fades
    float twoTiles = 1;         // multiplier of strengthHit for a hit on 2 tiles
    float threeOrMoreTiles = 1; // and on 3 or more

    bool operator==(const CameraShakeDescriptor&) const = default;
};

} // namespace Nimbrel
