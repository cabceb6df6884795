/*
 * Turns an ease and a time fraction into the eased fraction, using pure functions that share no
 * state. EvaluateEase clamps the time, then its switch computes the curve directly or hands it to
 * a helper for that curve family. Many out curves are the in curve turned around, 1 - f(1 - t),
 * and the in-out curves join two half-size pieces at t = 0.5. Back and elastic results can leave
 * the range 0 to 1, so callers must not assume a bounded result. EaseFromId checks a stored number
 * before it becomes an Ease.
 */
#include "engine/Ease.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <numbers>
#include <string>

namespace Engine {

namespace {

constexpr float kPi = std::numbers::pi_v<float>;

float Power(float t, int n) {
    float r = 1;
    for (int i = 0; i < n; ++i)
        r *= t;
    return r;
}

float InPower(float t, int n) {
    return Power(t, n);
}
float OutPower(float t, int n) {
    return 1 - Power(1 - t, n);
}
float InOutPower(float t, int n) {
    return t < 0.5f ? Power(2, n - 1) * Power(t, n) : 1 - Power(-2 * t + 2, n) / 2;
}

// Returns a negated curve: at t = 1 the sine's angle is a quarter turn below zero, so the result
// is -1. InElastic flips the sign, while InOutElastic scales it by 0.5 on both halves.
float ElasticCore(float t, float period) {
    // Penner's form: amplitude 1 puts the phase shift at a quarter period.
    float s = kElasticAmplitude <= 1 ? period / 4 : period / (2 * kPi) * std::asin(1 / kElasticAmplitude);
    return kElasticAmplitude * std::pow(2.0f, 10 * (t - 1)) * std::sin((t - 1 - s) * 2 * kPi / period);
}

float InElastic(float t) {
    // The exponential never reaches zero, so without these exits the curve would miss its exact
    // start value.
    if (t <= 0)
        return 0;
    if (t >= 1)
        return 1;
    return -ElasticCore(t, kElasticPeriod);
}

float OutElastic(float t) {
    if (t <= 0)
        return 0;
    if (t >= 1)
        return 1;
    return 1 - InElastic(1 - t);
}

float InOutElastic(float t) {
    if (t <= 0)
        return 0;
    if (t >= 1)
        return 1;
    float period = kElasticPeriod * 1.5f;
    float t2 = 2 * t;
    if (t2 < 1)
        return -0.5f * ElasticCore(t2, period);
    return 1 + 0.5f * ElasticCore(2 - t2, period);
}

// Four pieces of one parabola, each later one shifted to its own low point. As n equals d * d, the
// first piece reaches 1 at t = 1 / d; the others start and end at 1, with lows at 0.75, 0.9375 and
// 0.984375.
float OutBounce(float t) {
    constexpr float n = 7.5625f;
    constexpr float d = 2.75f;
    if (t < 1 / d)
        return n * t * t;
    if (t < 2 / d) {
        t -= 1.5f / d;
        return n * t * t + 0.75f;
    }
    if (t < 2.5f / d) {
        t -= 2.25f / d;
        return n * t * t + 0.9375f;
    }
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}

float InBack(float t) {
    constexpr float c = kBackOvershoot;
    // Negative while t is below c / (c + 1), about 0.63: t = 0.5 gives roughly -0.088.
    return t * t * ((c + 1) * t - c);
}

float InOutBack(float t) {
    constexpr float c = kBackOvershoot * 1.525f;
    if (t < 0.5f) {
        float u = 2 * t;
        return u * u * ((c + 1) * u - c) / 2;
    }
    float u = 2 * t - 2;
    return (u * u * ((c + 1) * u + c) + 2) / 2;
}

float FlashShape(Ease ease, float u) {
    switch (ease) {
    case Ease::InFlash:
        return InPower(u, 2);
    case Ease::OutFlash:
        return OutPower(u, 2);
    case Ease::InOutFlash:
        return InOutPower(u, 2);
    default:
        return u;
    }
}

// Splits the time into steps and shapes the position within the current one. For Flash at t = 1,
// steps is 1.70158, so step is 2 and u is 0.70158; the step is even, and the result is about
// 0.298.
float FlashEase(Ease ease, float t) {
    if (t <= 0)
        return 0;
    float steps = t * kFlashCount;
    float step = std::ceil(steps); // 1-based
    float u = steps - (step - 1);
    float shaped = FlashShape(ease, u);
    bool rising = static_cast<long>(step) % 2 == 1;
    return rising ? shaped : 1 - shaped;
}

} // namespace

float EvaluateEase(Ease ease, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    switch (ease) {
    case Ease::Default:
        assert(!"resolve Ease::Default through the tween manager first");
        return t;
    case Ease::Linear:
        return t;
    case Ease::InSine:
        return 1 - std::cos(t * kPi / 2);
    case Ease::OutSine:
        return std::sin(t * kPi / 2);
    case Ease::InOutSine:
        return -(std::cos(kPi * t) - 1) / 2;
    case Ease::InQuad:
        return InPower(t, 2);
    case Ease::OutQuad:
        return OutPower(t, 2);
    case Ease::InOutQuad:
        return InOutPower(t, 2);
    case Ease::InCubic:
        return InPower(t, 3);
    case Ease::OutCubic:
        return OutPower(t, 3);
    case Ease::InOutCubic:
        return InOutPower(t, 3);
    case Ease::InQuart:
        return InPower(t, 4);
    case Ease::OutQuart:
        return OutPower(t, 4);
    case Ease::InOutQuart:
        return InOutPower(t, 4);
    case Ease::InQuint:
        return InPower(t, 5);
    case Ease::OutQuint:
        return OutPower(t, 5);
    case Ease::InOutQuint:
        return InOutPower(t, 5);
    case Ease::InExpo:
        // 2^-10 is about 0.001, so t = 0 needs its own case to give exactly 0.
        return t <= 0 ? 0 : std::pow(2.0f, 10 * t - 10);
    case Ease::OutExpo:
        return t >= 1 ? 1 : 1 - std::pow(2.0f, -10 * t);
    case Ease::InOutExpo:
        if (t <= 0 || t >= 1)
            return t;
        return t < 0.5f ? std::pow(2.0f, 20 * t - 10) / 2 : (2 - std::pow(2.0f, -20 * t + 10)) / 2;
    case Ease::InCirc:
        // The clamp above keeps the value under the root from going negative here.
        return 1 - std::sqrt(1 - t * t);
    case Ease::OutCirc:
        return std::sqrt(1 - (t - 1) * (t - 1));
    case Ease::InOutCirc:
        return t < 0.5f ? (1 - std::sqrt(1 - 4 * t * t)) / 2
                        : (std::sqrt(1 - (-2 * t + 2) * (-2 * t + 2)) + 1) / 2;
    case Ease::InElastic:
        return InElastic(t);
    case Ease::OutElastic:
        return OutElastic(t);
    case Ease::InOutElastic:
        return InOutElastic(t);
    case Ease::InBack:
        return InBack(t);
    case Ease::OutBack:
        return 1 - InBack(1 - t);
    case Ease::InOutBack:
        return InOutBack(t);
    case Ease::InBounce:
        return 1 - OutBounce(1 - t);
    case Ease::OutBounce:
        return OutBounce(t);
    case Ease::InOutBounce:
        // Each half runs a whole bounce at double speed: t = 0.25 gives (1 - OutBounce(0.5)) / 2,
        // about 0.117.
        return t < 0.5f ? (1 - OutBounce(1 - 2 * t)) / 2 : (1 + OutBounce(2 * t - 1)) / 2;
    case Ease::Flash:
    case Ease::InFlash:
    case Ease::OutFlash:
    case Ease::InOutFlash:
        return FlashEase(ease, t);
    }
    assert(!"unknown ease");
    return t;
}

Result<Ease> EaseFromId(int id) {
    // This range test relies on the enum having no gaps and InOutFlash being last. Ease::Default
    // passes too, and still has to be resolved before evaluation.
    if (id < 0 || id > static_cast<int>(Ease::InOutFlash))
        return Result<Ease>::Fail("unknown ease " + std::to_string(id));
    return static_cast<Ease>(id);
}

} // namespace Engine
