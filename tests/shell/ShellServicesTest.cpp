/*
 * Tests three shell helpers on a running engine: an overlay that takes the taps meant for the
 * screen below, a camera component that switches framing by mode name, and a cache that preloads
 * parts as invisible instances. Each fixture builds its objects in code and then steps the runtime
 * by hand. The cache hands out a routine that a separate owner component runs, so loading needs
 * both frames to pass and the owner to stay alive. Its list of requested paths and its list of
 * instances are separate, and several checks rest on that difference.
 */
#include "content/templates/shell/ShellContent.h"
#include "engine/Button.h"
#include "engine/Camera.h"
#include "engine/Canvas.h"
#include "engine/EventSystem.h"
#include "engine/Image.h"
#include "engine/RectTransform.h"
#include "shell/common/CachedParts.h"
#include "shell/common/CameraState.h"
#include "shell/ui/LoadingViewHandler.h"
#include "tests/support/EngineFixture.h"

#include <memory>
#include <string>
#include <vector>

using namespace Engine;
using Nimbrel::Common::LoadingViewHandler;

namespace {

class LoadingViewHandlerTest : public EngineFixture {};

TEST_F(LoadingViewHandlerTest, ShowsOverTheScreenAndOneHideEndsIt) {
    Nimbrel::Content::RegisterShellTemplates(rt());
    auto& screen = Make("Screen");
    screen.AddComponent<Canvas>();
    auto& buttonObject = Make("Play", &screen);
    auto& rect = RectTransform::Ensure(buttonObject);
    rect.SetSizeDelta({400, 200});
    buttonObject.AddComponent<Image>();
    int clicks = 0;
    buttonObject.AddComponent<Button>().onClick.AddListener([&] { ++clicks; });
    // One point is tapped before, during and after the overlay, so the click count alone tells who
    // got the tap: 1, still 1, then 2.
    Vector2 centre{540, 960};

    rt().Instantiate(Nimbrel::Content::LoadingTemplate);
    GameObject* tagged = rt().FindWithTag("Loading");
    ASSERT_TRUE(tagged);
    auto* overlay = tagged->GetComponent<LoadingViewHandler>();
    EXPECT_FALSE(overlay->isShowing()) << "the overlay starts hidden";
    EventSystem::Current().Tap(centre);
    EXPECT_EQ(clicks, 1);

    // Two calls to Show and a single Hide below: a handler that counted its calls would still be
    // showing after that Hide.
    overlay->Show();
    overlay->Show();
    EXPECT_TRUE(overlay->isShowing());
    EventSystem::Current().Tap(centre);
    EXPECT_EQ(clicks, 1) << "the overlay blocks the screen below";

    overlay->Hide();
    EXPECT_FALSE(overlay->isShowing()) << "calls do not nest";
    EventSystem::Current().Tap(centre);
    EXPECT_EQ(clicks, 2);
    // Hiding what is already hidden changes nothing, so callers need not pair their calls.
    overlay->Hide();
    EXPECT_FALSE(overlay->isShowing());
}

class CameraStateTest : public EngineFixture {
protected:
    // Position, size and clear flags all start at values that neither mode sets, so a field that a
    // mode fails to write shows up in the checks.
    CameraStateTest() {
        auto& o = Make("Main Camera");
        o.SetTag("MainCamera");
        o.SetPosition({3, -2, -10});
        camera = &o.AddComponent<Camera>();
        camera->orthographicSize = 5;
        camera->clearFlags = CameraClearFlags::SolidColor;
        state = &o.AddComponent<CameraState>();
    }
    Camera* camera = nullptr;
    CameraState* state = nullptr;
};

TEST_F(CameraStateTest, ModesFrameTheMenusOrTheBoards) {
    state->UpdateCameraState("normal");
    EXPECT_EQ(camera->gameObject().position(), (Vector3{0, 0, -10})) << "z is kept";
    EXPECT_FLOAT_EQ(camera->orthographicSize, 7);
    EXPECT_EQ(camera->clearFlags, CameraClearFlags::Skybox);

    // The normal mode left the camera at x and y 0. It is moved away first, because a battle mode
    // that also reset the position would otherwise go unnoticed.
    camera->gameObject().SetPosition({1, 1, -10});
    state->UpdateCameraState("battle");
    EXPECT_EQ(camera->gameObject().position(), (Vector3{1, 1, -10})) << "battle keeps the position";
    EXPECT_FLOAT_EQ(camera->orthographicSize, 7.77f);
    EXPECT_EQ(camera->clearFlags, CameraClearFlags::DepthOnly);
    EXPECT_TRUE(log.lines().empty());
}

TEST_F(CameraStateTest, UnknownModesChangeNothing) {
    struct Case {
        const char* mode;
        std::vector<std::string> logged;
    };
    // Mode names match by exact case, so "Battle" is ignored without a log line, as is the empty
    // name. The name "default" is the one here that logs an error, and it too leaves the camera as
    // it was.
    for (const auto& c :
         {Case{"default", {"Camera default case. Error."}}, Case{"Battle", {}}, Case{"", {}}}) {
        SCOPED_TRACE(c.mode);
        log.Clear();
        state->UpdateCameraState(c.mode);
        EXPECT_EQ(camera->gameObject().position(), (Vector3{3, -2, -10}));
        EXPECT_FLOAT_EQ(camera->orthographicSize, 5);
        EXPECT_EQ(camera->clearFlags, CameraClearFlags::SolidColor);
        EXPECT_EQ(log.texts(), c.logged);
    }
}

// The caller's component that runs the preloads, as a screen would.
class Preloader : public Component {};

class CachedPartsTest : public EngineFixture {
protected:
    CachedPartsTest() {
        // The scale of 2 set here makes the later check for a zero scale meaningful: the cache
        // must have written it. The counter shows how often the template was really built.
        rt().RegisterTemplate("Nimbrels/Hulls/hull-1", [this](GameObject& root) {
            ++built;
            root.transform.localScale = {2, 2, 2};
        });
        owner = &Make("Home").AddComponent<Preloader>();
    }
    // The routine runs on the owner, not on the cache, so destroying the owner's object ends a
    // load that is under way.
    void Preload(const std::string& path) { owner->StartRoutine(parts.PreloadNimbrelPart(path)); }

    CachedParts parts;
    Preloader* owner = nullptr;
    int built = 0;
};

TEST_F(CachedPartsTest, APartIsKeptInvisibleAcrossScenesAndDeactivatedAfterTwoRealSeconds) {
    // At a quarter of normal speed, 2.1 real seconds are about 0.5 s of game time, so a timer that
    // followed the time scale would leave the part active at the last check.
    rt().SetTimeScale(0.25f);
    Preload("Nimbrels/Hulls/hull-1");
    EXPECT_TRUE(parts.loadedGOs.empty()) << "the load finishes on a later frame";
    rt().RunFrames(3);
    ASSERT_EQ(parts.loadedGOs.size(), 1u);
    GameObject* part = parts.loadedGOs[0].get();
    ASSERT_TRUE(part);
    EXPECT_EQ(part->transform.localScale, Vector3::Zero());
    EXPECT_EQ(part->scene().name(), "DontDestroyOnLoad");
    EXPECT_TRUE(part->activeSelf());
    // The two waits lie on either side of the 2 s limit: 1.8 s is still below it, and 1.8 + 0.3 =
    // 2.1 s is past it.
    rt().RunFor(1.8);
    EXPECT_TRUE(part->activeSelf());
    rt().RunFor(0.3);
    EXPECT_FALSE(part->activeSelf()) << "hidden after 2 s of real time, whatever the time scale";
}

TEST_F(CachedPartsTest, EachPathIsRequestedOnceFoundOrNot) {
    Preload("Nimbrels/Hulls/hull-1");
    // The second request comes before the first load has finished. It is still dropped, because a
    // path is recorded when it is requested and not when its part arrives.
    Preload("Nimbrels/Hulls/hull-1");
    Preload("Nimbrels/Balloons/missing");
    rt().RunFrames(3);
    EXPECT_EQ(built, 1);
    EXPECT_EQ(parts.loadedGOs.size(), 1u);
    // The missing path is recorded too although it gave no instance, so this list may be longer
    // than loadedGOs and the two cannot be matched by index.
    EXPECT_EQ(parts.loadedParts,
              (std::vector<std::string>{"Nimbrels/Hulls/hull-1", "Nimbrels/Balloons/missing"}));

    GameObject* part = parts.loadedGOs[0].get();
    // The reference turns false once the object is destroyed, which lets the test ask about it
    // after the raw pointer has become invalid.
    Ref<GameObject> kept(part);
    parts.DestroyParts();
    rt().RunFrames(1);
    EXPECT_FALSE(kept);
    EXPECT_TRUE(parts.loadedGOs.empty());
    Preload("Nimbrels/Hulls/hull-1");
    Preload("Nimbrels/Balloons/missing");
    rt().RunFrames(3);
    EXPECT_EQ(built, 1) << "a known path is not loaded again, even after DestroyParts";
    // Three seconds outlast the 2 s wait before a part is deactivated, so a count of zero shows
    // that no preload routine is left behind.
    rt().RunFor(3);
    EXPECT_EQ(rt().routineCount(), 0u);

    // Clear forgets without destroying, so the intro can preload again.
    Preload("Nimbrels/Hulls/hull-1");
    EXPECT_EQ(built, 1);
    parts.Clear();
    Preload("Nimbrels/Hulls/hull-1");
    rt().RunFrames(3);
    EXPECT_EQ(built, 2);
    ASSERT_EQ(parts.loadedGOs.size(), 1u);
    GameObject* second = parts.loadedGOs[0].get();
    parts.Clear();
    rt().RunFrames(1);
    EXPECT_TRUE(Ref<GameObject>(second)) << "Clear leaves the instances alive";
}

TEST_F(CachedPartsTest, APreloadStopsWithItsOwner) {
    Preload("Nimbrels/Hulls/hull-1");
    // The owner goes before the load finishes, so nothing is built, yet the path stays recorded. A
    // later request for the same path would be skipped until Clear is called.
    rt().Destroy(&owner->gameObject());
    rt().RunFrames(3);
    EXPECT_EQ(built, 0);
    EXPECT_EQ(parts.loadedParts, (std::vector<std::string>{"Nimbrels/Hulls/hull-1"}));
}

} // namespace
