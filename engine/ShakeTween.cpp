/*
 * Draws a random path of offsets when the shake begins, then follows it by eased progress, handing
 * origin plus offset to the setter. Begin must run before Apply, which needs the origin and points
 * stored there.
 */
#include "engine/ShakeTween.h"

#include "engine/Random.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <numbers>
#include <utility>

namespace Engine {

ShakeTween::ShakeTween(Getter origin, Setter setter, double duration, Vector3 strength, int vibrato,
                       float randomness, bool fadeOut, Ease defaultEase, bool ignoreTimeScale)
    : Tween(duration, defaultEase, ignoreTimeScale), _getter(std::move(origin)), _setter(std::move(setter)),
      _strength(strength), _vibrato(vibrato), _randomness(randomness), _fadeOut(fadeOut) {
    assert(_getter && _setter);
    assert(vibrato > 0);
}

void ShakeTween::Begin() {
    constexpr float kDegrees = std::numbers::pi_v<float> / 180;
    _origin = _getter();
    // At least two segments, so at least one point lies between the two zero ends; vibrato 10 over
    // 0.5 seconds gives 5.
    int shakes = std::max(2, static_cast<int>(std::lround(_vibrato * Length())));
    float randomness = std::clamp(_randomness, 0.0f, 180.0f);
    _points.assign(1, Vector3::Zero());
    float heading = Random::Range(0.0f, 360.0f);
    for (int i = 1; i < shakes; ++i) {
        // Half a turn plus jitter throws the next point to roughly the opposite side; with
        // randomness 0 the shake stays on one line.
        heading += 180 + Random::Range(-randomness, randomness);
        // Tilting out of the plane only where there is depth to shake into.
        float tilt = _strength.z != 0 ? Random::Range(-randomness, randomness) / 2 : 0;
        Vector3 direction{std::cos(heading * kDegrees) * std::cos(tilt * kDegrees),
                          std::sin(heading * kDegrees) * std::cos(tilt * kDegrees),
                          std::sin(tilt * kDegrees)};
        // With 5 shakes the factors are 0.8, 0.6, 0.4 and 0.2, before the closing zero point.
        float fade = _fadeOut ? 1 - static_cast<float>(i) / static_cast<float>(shakes) : 1;
        _points.push_back(direction.Scale(_strength) * fade);
    }
    _points.push_back(Vector3::Zero());
}

void ShakeTween::Apply(double loopTime) {
    // Ends on the origin without rounding error, and keeps a zero length out of the division
    // below.
    if (loopTime >= Length()) {
        _setter(_origin);
        return;
    }
    // Overshooting eases would leave the path; keep the progress on it.
    float progress = std::clamp(EvaluateEase(GetEase(), static_cast<float>(loopTime / Length())), 0.0f, 1.0f);
    float along = progress * static_cast<float>(_points.size() - 1);
    // At progress 1, along is the last index, so the cap keeps segment + 1 in range: with 6
    // points, segment is 4 and t is 1.
    auto segment = std::min(static_cast<std::size_t>(along), _points.size() - 2);
    float t = along - static_cast<float>(segment);
    _setter(_origin + Lerp(_points[segment], _points[segment + 1], t));
}

void ShakeTween::ApplyStart() {
    _setter(_origin);
}

} // namespace Engine
