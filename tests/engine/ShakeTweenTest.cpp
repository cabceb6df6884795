/*
 * Plays a one-second shake frame by frame in its own tween manager, records the position after
 * each frame, and checks the recorded path. One test looks at the bounds per axis and the return
 * to the origin, the other at the fade and at repeatability. The random generator is shared state,
 * so the helper seeds it before each shake.
 */
#include "engine/Random.h"
#include "engine/TweenManager.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

using namespace Engine;

namespace {

// A power of two, so 32 frames add up to exactly one second without rounding.
constexpr float kFrame = 1.0f / 32;

// Positions seen every frame of a shake of the character node: 1 s, strength (7, 7, 0), vibrato 90.
std::vector<Vector3> ShakePath(std::uint64_t seed, bool fadeOut, Vector3 origin, Vector3 strength,
                               float randomness = 90) {
    // Seeding comes before the shake is created, so equal arguments give equal paths whatever ran
    // earlier.
    Random::Seed(seed);
    TweenManager tweens;
    Vector3 position = origin;
    std::vector<Vector3> path;
    bool completed = false;
    tweens
        .Shake([&] { return position; }, [&](Vector3 p) { position = p; }, 1, strength, 90, randomness,
               fadeOut)
        .SetEase(Ease::Linear)
        .OnComplete([&] { completed = position == origin; });
    // 40 frames are 1.25 s: the shake ends with frame 32, and the last eight entries show that the
    // position then stays put.
    for (int i = 0; i < 40; ++i) {
        tweens.Update(kFrame, kFrame);
        path.push_back(position);
    }
    EXPECT_TRUE(completed) << "ends exactly at the origin before completing";
    return path;
}

} // namespace

TEST(ShakeTween, StaysWithinStrengthAndEndsAtTheOrigin) {
    struct Case {
        std::string Name;
        bool FadeOut;
        Vector3 Strength;
        float Randomness;
    } cases[] = {
        {"fading, flat", true, {7, 7, 0}, 90},
        {"steady, flat", false, {7, 7, 0}, 90},
        {"uneven axes with depth", false, {2, 9, 4}, 180},
        {"no randomness", true, {5, 5, 0}, 0},
    };
    const Vector3 origin{100, -40, 3};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        auto path = ShakePath(42, c.FadeOut, origin, c.Strength, c.Randomness);
        float largest = 0;
        for (const Vector3& p : path) {
            Vector3 offset = p - origin;
            EXPECT_LE(std::fabs(offset.x), c.Strength.x + 1e-3f);
            EXPECT_LE(std::fabs(offset.y), c.Strength.y + 1e-3f);
            EXPECT_LE(std::fabs(offset.z), c.Strength.z + 1e-3f);
            largest = std::max(largest, offset.Length());
        }
        // The bounds above would also hold for a shake that never left the origin.
        EXPECT_GT(largest, 1.0f) << "it does move";
        EXPECT_EQ(path.back(), origin);
    }
}

TEST(ShakeTween, FadesOutAndReplaysWithTheSameSeed) {
    const Vector3 origin{0, 0, 0};
    // Entry i is the position after i + 1 frames, so entries 26 to 31, checked below, cover 27/32
    // s (0.84) to 1 s.
    auto faded = ShakePath(7, true, origin, {7, 7, 0});
    EXPECT_EQ(faded, ShakePath(7, true, origin, {7, 7, 0}));
    EXPECT_NE(faded, ShakePath(8, true, origin, {7, 7, 0}));
    // Over the last fifth of the shake, offsets have fallen to a fifth of the strength.
    for (int i = 26; i < 32; ++i)
        EXPECT_LE(faded[i].Length(), 7 * std::sqrt(2.0f) * 0.2f + 1e-3f) << i;
}
