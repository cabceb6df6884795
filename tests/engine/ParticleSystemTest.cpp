/*
 * Checks when a particle system starts, stops and ends, by reading its play state as simulated
 * frames go by. One test runs timed cases under different time scales, loop flags and clocks; the
 * other takes a single system through play, stop and activation changes.
 */
#include "engine/ParticleSystem.h"
#include "tests/support/EngineFixture.h"

using namespace Engine;

namespace {
class ParticleSystemTest : public EngineFixture {};
} // namespace

TEST_F(ParticleSystemTest, PlaysForItsDurationOnScaledTime) {
    struct Case {
        const char* name;
        float timeScale;
        bool loop;
        bool unscaled;
        double endsAt; // unscaled seconds; < 0 for still playing after 4 s
    };
    const Case cases[] = {
        {"normal speed", 1, false, false, 1.5}, {"half speed", 0.5f, false, false, 3.0},
        {"paused", 0, false, false, -1},        {"unscaled while paused", 0, false, true, 1.5},
        {"looping", 1, true, false, -1},
    };
    // Scaled cases last 1.5 s divided by the time scale, so 0.5 gives 3.0 s. The end is measured
    // on the unscaled clock, which also moves while the game is paused.
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        rt().SetTimeScale(c.timeScale);
        auto& o = Make("Smoke");
        auto& ps = o.AddComponent<ParticleSystem>(1.5f, c.loop);
        ps.useUnscaledTime = c.unscaled;
        EXPECT_TRUE(ps.isPlaying()) << "plays on awake";
        double start = rt().time().unscaledTime;
        bool ended = rt().RunUntil([&] { return !ps.isPlaying(); }, 4 * 30);
        if (c.endsAt < 0) {
            EXPECT_FALSE(ended);
        } else {
            EXPECT_TRUE(ended);
            EXPECT_NEAR(rt().time().unscaledTime - start, c.endsAt, 1.0 / 60);
        }
        rt().Destroy(&o);
    }
}

TEST_F(ParticleSystemTest, PlayStopAndActivation) {
    auto& o = Make("Explosion");
    auto& ps = o.AddComponent<ParticleSystem>(1.0f, false, false);
    EXPECT_FALSE(ps.isPlaying());
    EXPECT_EQ(ps.renderer().sortingLayerName, "Default");
    ps.renderer().sortingLayerName = "fx";
    ps.renderer().sortingOrder = 3;

    ps.Play();
    rt().RunFor(0.5);
    EXPECT_NEAR(ps.time(), 0.5f, 1e-3);
    ps.Play(); // already playing: no restart
    EXPECT_NEAR(ps.time(), 0.5f, 1e-3);
    ps.Stop();
    EXPECT_FALSE(ps.isPlaying());

    // Play-on-awake plays again whenever the object comes back; leaving stops it.
    ps.playOnAwake = true;
    o.SetActive(false);
    o.SetActive(true);
    EXPECT_TRUE(ps.isPlaying());
    o.SetActive(false);
    EXPECT_FALSE(ps.isPlaying());
    // The explicit Play and the reactivation each count once. The repeated Play at 0.5 s adds
    // nothing because the system was already playing.
    EXPECT_EQ(ps.playCount(), 2);
    EXPECT_EQ(ps.renderer().sortingLayerName, "fx");
    EXPECT_EQ(ps.renderer().sortingOrder, 3);
}
