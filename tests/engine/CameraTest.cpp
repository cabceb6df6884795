/*
 * Checks the mapping between screen pixels and world positions for orthographic cameras, and which
 * cameras count as main or are listed. The fixture sets a portrait screen of 1080 by 1920 and two
 * cameras with different positions and sizes, so a mapping that ignored either would fail.
 * Expected positions are worked out from the camera's position, its orthographicSize as half the
 * visible height, and the screen's aspect. Later tests turn a camera, resize the screen or disable
 * objects, and expect the answers to follow at once, without a frame being run.
 */
#include "engine/Camera.h"
#include "engine/Screen.h"
#include "tests/support/EngineFixture.h"

#include <vector>

using namespace Engine;

namespace {

class CameraTest : public EngineFixture {
protected:
    CameraTest() {
        Screen::SetSize(1080, 1920);
        auto& bgObject = Make("BackgroundCamera");
        bgObject.SetPosition({3, 4, -50});
        bg = &bgObject.AddComponent<Camera>();
        bg->orthographicSize = 10;
        bg->depth = -1;
        bg->clearFlags = CameraClearFlags::SolidColor;
        auto& mainObject = Make("Main Camera");
        mainObject.SetTag("MainCamera");
        mainObject.SetPosition({15, -13.9f, -100});
        main = &mainObject.AddComponent<Camera>();
        main->orthographicSize = 7;
        main->clearFlags = CameraClearFlags::DepthOnly;
    }
    Camera* bg = nullptr;
    Camera* main = nullptr;
};

// Compares axis by axis, so a failure names the axis. The default tolerance suits world units;
// round trips pass a wider one, as they are measured in pixels.
void ExpectNear(Vector3 a, Vector3 b, float eps = 1e-3f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

} // namespace

TEST_F(CameraTest, ScreenAndWorldPointsRoundTripOnEachCamera) {
    // The last two points have a depth other than zero, and the very last lies outside the screen:
    // the mapping must neither clamp nor lose z.
    const Vector3 screenPoints[] = {
        {0, 0, 0}, {540, 960, 0}, {1080, 1920, 0}, {13, 1700, 100}, {-200, 2500, 7}};
    for (auto* camera : {bg, main}) {
        SCOPED_TRACE(camera->gameObject().name());
        for (auto p : screenPoints) {
            SCOPED_TRACE(testing::Message() << "screen (" << p.x << ", " << p.y << ")");
            ExpectNear(camera->WorldToScreenPoint(camera->ScreenToWorldPoint(p)), p, 2e-2f);
        }
    }
    // The screen's centre shows the camera's position; its top edge is orthographicSize above it
    // and its right edge orthographicSize × aspect to the right.
    ExpectNear(main->ScreenToWorldPoint(Vector3{540, 960, 100}), {15, -13.9f, 0});
    ExpectNear(main->ScreenToWorldPoint(Vector3{540, 1920, 0}), {15, -6.9f, -100});
    ExpectNear(main->ScreenToWorldPoint(Vector3{1080, 960, 0}), {15 + 7 * 1080.0f / 1920, -13.9f, -100});
    ExpectNear(bg->ScreenToWorldPoint(Vector2{0, 0}), {3 - 10 * 1080.0f / 1920, -6, -50});
    // 3.5 is half of orthographicSize 7, so the point lies a quarter of the screen's height above
    // the centre: 960 + 480 = 1440.
    ExpectNear(main->WorldToScreenPoint({15, -13.9f + 3.5f, 0}), {540, 1440, 100});
    EXPECT_EQ(main->pixelWidth(), 1080);
    EXPECT_EQ(main->pixelHeight(), 1920);
    EXPECT_FLOAT_EQ(main->aspect(), 0.5625f);
}

TEST_F(CameraTest, FollowsItsObjectAndTheScreen) {
    main->gameObject().SetPosition({0, 0, -100});
    main->gameObject().transform.localRotationZ = 90;
    // Turned a quarter: the screen's right edge shows the world above the camera.
    ExpectNear(main->ScreenToWorldPoint(Vector3{1080, 960, 0}), {0, 7 * 0.5625f, -100});
    ExpectNear(main->WorldToScreenPoint(main->ScreenToWorldPoint(Vector3{100, 200, 0})), {100, 200, 0},
               2e-2f);

    // In landscape the half height stays 7 and the half width grows to 7 × 1920 / 1080, about
    // 12.44.
    Screen::SetSize(1920, 1080);
    main->gameObject().transform.localRotationZ = 0;
    EXPECT_EQ(main->pixelWidth(), 1920);
    ExpectNear(main->ScreenToWorldPoint(Vector3{1920, 1080, 0}), {7 * 1920.0f / 1080, 7, -100});
}

TEST_F(CameraTest, MainIsTheFirstEnabledTaggedCamera) {
    EXPECT_EQ(Camera::main(), main) << "the untagged background camera never counts";
    EXPECT_EQ(Camera::allCameras(), (std::vector<Camera*>{bg, main})) << "by depth";
    EXPECT_EQ(bg->clearFlags, CameraClearFlags::SolidColor);
    EXPECT_EQ(main->clearFlags, CameraClearFlags::DepthOnly);

    auto& second = Make("Second Main");
    second.SetTag("MainCamera");
    auto& spare = second.AddComponent<Camera>();
    EXPECT_EQ(Camera::main(), main);
    // Disabling the camera hands the role to the next tagged one. Deactivating that one's object
    // has the same effect as disabling its camera, and both then drop out of allCameras.
    main->SetEnabled(false);
    EXPECT_EQ(Camera::main(), &spare);
    second.SetActive(false);
    EXPECT_EQ(Camera::main(), nullptr);
    EXPECT_EQ(Camera::allCameras(), (std::vector<Camera*>{bg}));
}
