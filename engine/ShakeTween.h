#pragma once

#include "engine/Math.h"
#include "engine/Tween.h"

#include <functional>
#include <vector>

namespace Engine {

// Shakes a position around its origin (read when the shake starts): it jumps between random points within
// strength on each axis, vibrato times a second, turning by 180 degrees plus or minus up to randomness
// degrees each time, fading to nothing when fadeOut is set, and ends exactly at the origin. No snapping.
class ShakeTween final : public Tween {
public:
    using Getter = std::function<Vector3()>;
    using Setter = std::function<void(Vector3)>;

    ShakeTween(Getter origin, Setter setter, double duration, Vector3 strength, int vibrato, float randomness,
               bool fadeOut, Ease defaultEase, bool ignoreTimeScale);

protected:
    void Begin() override;
    void Apply(double loopTime) override;
    void ApplyStart() override;

private:
    Getter _getter;
    Setter _setter;
    Vector3 _strength;
    int _vibrato = 10;
    float _randomness = 90;
    bool _fadeOut = true;
    Vector3 _origin;
    std::vector<Vector3> _points; // offsets from the origin; the first and last are zero
};

} // namespace Engine
