#pragma once

#include "engine/Result.h"

namespace Engine {

// Easing functions, numbered as content assets store them.
enum class Ease {
    Default = 0, // the tween manager's default ease, resolved when a tween is created
    Linear = 1,
    InSine = 2,
    OutSine = 3,
    InOutSine = 4,
    InQuad = 5,
    OutQuad = 6,
    InOutQuad = 7,
    InCubic = 8,
    OutCubic = 9,
    InOutCubic = 10,
    InQuart = 11,
    OutQuart = 12,
    InOutQuart = 13,
    InQuint = 14,
    OutQuint = 15,
    InOutQuint = 16,
    InExpo = 17,
    OutExpo = 18,
    InOutExpo = 19,
    InCirc = 20,
    OutCirc = 21,
    InOutCirc = 22,
    InElastic = 23,
    OutElastic = 24,
    InOutElastic = 25,
    InBack = 26,
    OutBack = 27,
    InOutBack = 28,
    InBounce = 29,
    OutBounce = 30,
    InOutBounce = 31,
    // The value blinks between start and end: kFlashCount steps, rising in odd steps and falling in even
    // ones, each step shaped linearly (Flash), in (InFlash), out (OutFlash) or in-out (InOutFlash) like Quad.
    // With the fractional default count the curve stops part-way down, so it is not 1 at t = 1; a finished
    // tween still lands exactly on its end value.
    Flash = 32,
    InFlash = 33,
    OutFlash = 34,
    InOutFlash = 35,
};

inline constexpr float kBackOvershoot = 1.70158f;
inline constexpr float kElasticPeriod = 0.3f;    // In and Out; InOut uses 1.5 times this
inline constexpr float kElasticAmplitude = 1.0f; // Penner's default: no extra overshoot
inline constexpr float kFlashCount = 1.70158f;   // the library's shared default amplitude

// The eased fraction at t in [0, 1]. Default must be resolved first (asserts).
float EvaluateEase(Ease ease, float t);

// An ease from its stored number 0 to 35; other numbers are refused.
Result<Ease> EaseFromId(int id);

} // namespace Engine
