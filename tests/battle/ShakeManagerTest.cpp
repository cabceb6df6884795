/*
 * Exercises camera shaking and the delayed haptic pulse on a runtime that the tests step by hand.
 * The fixture builds one manager with known settings and two cameras resting at different places,
 * so a test can tell a shared offset from a shared position. Tests then start a shake, advance the
 * runtime and compare the manager's strength, duration and shaking state, or the cameras' distance
 * from rest, with worked-out values.
 */
#include "battle/effects/ShakeManager.h"
#include "battle/effects/Shake.h"
#include "engine/Camera.h"
#include "engine/Haptics.h"
#include "engine/PerRuntime.h"
#include "engine/Random.h"
#include "tests/support/EngineFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

using namespace Nimbrel;
using Engine::GameObject;
using Engine::Vector3;

namespace {

class ShakeManagerTest : public EngineFixture {
protected:
    ShakeManagerTest() {
        // Seeded before any shake runs, so values drawn from Engine::Random repeat from run to run
        // and the bounds on the largest offset don't depend on luck.
        Engine::Random::Seed(7);
        // The expectations below follow from these numbers: 0.4 s and 1 s are the hit and death
        // durations, 0.1 is the strength of a one-tile hit, and 1.5 and 2.5 scale it for larger
        // hits.
        descriptor = std::make_shared<CameraShakeDescriptor>(
            CameraShakeDescriptor{0.4f, 1.0f, 0.1f, 0.5f, 0.5f, 1.5f, 2.5f});
        GameObject& holder = rt().Build("Shakes", [&](GameObject& o) {
            o.AddComponent<ShakeManager>()._cameraShakeDescriptor = descriptor;
        });
        manager = holder.GetComponent<ShakeManager>();
        for (Vector3 rest : {Vector3(1, 2, -10), Vector3(30, 0, -10)}) {
            GameObject& camera = Make("Camera");
            camera.transform.localPosition = rest;
            camera.AddComponent<Engine::Camera>();
            camera.AddComponent<Shake>();
            cameras.push_back(&camera);
        }
        rt().Tick(); // the shakes register when they start
    }

    // Displacement from the rest position set in the constructor. The two literals here must stay
    // equal to that list, and any index but 0 is measured against the second camera's rest.
    Vector3 Offset(std::size_t camera) const {
        Vector3 rest = camera == 0 ? Vector3(1, 2, -10) : Vector3(30, 0, -10);
        return cameras[camera]->transform.localPosition - rest;
    }

    std::shared_ptr<CameraShakeDescriptor> descriptor;
    ShakeManager* manager = nullptr;
    std::vector<GameObject*> cameras;
};

TEST_F(ShakeManagerTest, TheFirstManagerIsTheInstanceAndCamerasRegister) {
    EXPECT_EQ(ShakeManager::Instance(), manager);
    EXPECT_EQ(manager->cameraCount(), 2u);
    rt().Build("Later", [](GameObject& o) { o.AddComponent<ShakeManager>(); });
    EXPECT_EQ(ShakeManager::Instance(), manager) << "a later manager leaves the instance in place";
    rt().Destroy(cameras[1]);
    // The count is read only after a tick, because destruction takes effect at the end of a frame.
    rt().Tick();
    EXPECT_EQ(manager->cameraCount(), 1u);
}

TEST_F(ShakeManagerTest, HitStrengthGrowsWithTheTilesHit) {
    struct Case {
        int Tiles;
        bool Shakes;
        float Strength;
    };
    // One tile gives 0.1, two give 0.1 * 1.5 = 0.15, and three and five both give 0.1 * 2.5 =
    // 0.25. Zero tiles must not start a shake, so its strength is not compared.
    const Case cases[] = {
        {0, false, 0}, {1, true, 0.1f}, {2, true, 0.15f}, {3, true, 0.25f}, {5, true, 0.25f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Tiles);
        // Two seconds outlast the 0.4 s shake of the case before, so each case starts from a
        // manager at rest.
        rt().RunFor(2);
        ASSERT_FALSE(manager->shaking());
        manager->HitCameraShake(c.Tiles);
        EXPECT_EQ(manager->shaking(), c.Shakes);
        if (c.Shakes) {
            EXPECT_FLOAT_EQ(manager->strength(), c.Strength);
            EXPECT_FLOAT_EQ(manager->duration(), 0.4f);
        }
    }
}

TEST_F(ShakeManagerTest, ADeathInTheSameUpdateReplacesTheHitShake) {
    manager->HitCameraShake(2);
    rt().Tick();
    Vector3 shakenRest = cameras[0]->transform.localPosition;
    manager->DeathCameraShake();
    EXPECT_FLOAT_EQ(manager->strength(), 0.5f);
    EXPECT_FLOAT_EQ(manager->duration(), 1.0f);
    // The death shake takes the cameras where they stood as its rest positions.
    rt().RunFor(1.2);
    // The 1.2 s run outlasts the 1 s death shake, so both the state and the positions are final
    // here.
    EXPECT_FALSE(manager->shaking());
    EXPECT_EQ(cameras[0]->transform.localPosition, shakenRest);
}

TEST_F(ShakeManagerTest, StrengthHoldsThenFadesToRestAtTheEnd) {
    manager->DeathCameraShake(); // 1 s, fading after half of it
    double t0 = rt().time().time;
    float maxOffset = 0;
    while (manager->shaking()) {
        rt().Tick();
        double t = rt().time().time - t0;
        Vector3 a = Offset(0), b = Offset(1);
        EXPECT_NEAR(a.x, b.x, 1e-4) << "every camera moves by the same offset";
        EXPECT_NEAR(a.y, b.y, 1e-4);
        EXPECT_EQ(a.z, 0);
        maxOffset = std::max({maxOffset, std::fabs(a.x), std::fabs(a.y)});
        // The two windows leave out 0.48 to 0.52 s, where a frame may fall on either side of the
        // start of the fade. Inside the fade the strength is linear: at t = 0.75 it is 0.5 * (1 -
        // 0.25 / 0.5) = 0.25.
        if (t < 0.48) {
            EXPECT_FLOAT_EQ(manager->strength(), 0.5f) << "constant until the fade starts, t = " << t;
        } else if (t > 0.52 && t < 0.98) {
            EXPECT_NEAR(manager->strength(), 0.5f * (1 - (t - 0.5) / 0.5), 0.02) << "t = " << t;
        }
        // Also ends the loop if the shake never stops.
        ASSERT_LT(t, 1.2);
    }
    EXPECT_GT(maxOffset, 0.05f);
    EXPECT_LE(maxOffset, 0.5f);
    EXPECT_NEAR(manager->strength(), 0, 1e-5);
    EXPECT_EQ(Offset(0), Vector3());
    EXPECT_EQ(Offset(1), Vector3());
}

TEST_F(ShakeManagerTest, ACameraMovedDuringAShakeStaysWhereItWasMoved) {
    // As the battle's board toggle moves the camera while a hit still shakes it.
    manager->DeathCameraShake();
    rt().RunFor(0.3);
    const Vector3 moved(50, -15, -10);
    cameras[0]->transform.localPosition = moved;
    rt().RunFor(0.1);
    // Up to 0.5 on each axis makes an offset at most about 0.71 long, which 0.75 just covers.
    EXPECT_LE((cameras[0]->transform.localPosition - moved).Length(), 0.75f) << "shaken about its new place";
    ASSERT_TRUE(rt().RunUntil([&] { return !manager->shaking(); }, 60));
    EXPECT_EQ(cameras[0]->transform.localPosition, moved);
    EXPECT_EQ(Offset(1), Vector3()) << "the other camera rests where it was";
}

TEST_F(ShakeManagerTest, HitVibrationPulsesOnceAfterItsDelay) {
    auto& haptics = Engine::PerRuntime<Engine::Haptics>();
    manager->HitVibration(0.1f);
    rt().RunFor(0.05);
    // The delay is 0.1 s: nothing may be there at 0.05 s, and by 0.15 s the list must hold exactly
    // one event, which also rules out a second pulse.
    EXPECT_TRUE(haptics.events().empty());
    rt().RunFor(0.1);
    EXPECT_EQ(haptics.events(), (std::vector<Engine::HapticEvent>{
                                    {Engine::HapticEvent::Kind::Impact, Engine::HapticImpact::Medium, 0}}));
}

} // namespace
