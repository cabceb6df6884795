/*
 * Loads screens with one required reference missing and checks that the log names it exactly once,
 * while complete screens log no error. Each case builds its scene from the real template, takes
 * the reference out before the scene wakes, and runs a few frames. The message box lives outside
 * the loaded scene, so it is created or left out separately.
 */
#include "backend/ChangeName.h"
#include "backend/Intro.h"
#include "content/templates/backend/ChangeNameTemplate.h"
#include "content/templates/backend/IntroTemplate.h"
#include "content/templates/shell/NotificationPermissionTemplate.h"
#include "content/templates/shell/ShellContent.h"
#include "engine/Scene.h"
#include "platform/VelmoraLibrary.h"
#include "shell/scenes/SceneControl.h"
#include "tests/support/EngineFixture.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

using Nimbrel::Scene::ChangeName;
using Nimbrel::Scene::Intro;

// A shipped screen template with one reference taken out, as a broken edit of it would leave it.
struct Case {
    const char* name;
    std::function<void(Engine::Scene&)> build;
    bool messageBox; // whether the root holds the message box the screens find by tag
    // The full error texts in the order they are logged; empty for a screen that must wake without
    // errors.
    std::vector<std::string> errors;
};

// Expects the component on the scene's first root object; the result is dereferenced unchecked, so
// T must match the template.
template <class T> T& Root(Engine::Scene& scene) {
    return *scene.rootObjects().front()->GetComponent<T>();
}

class RequiredReferences : public EngineFixture {
protected:
    RequiredReferences() {
        Platform::VelmoraLibrary::Install(std::make_shared<Platform::VelmoraLibrary>());
        Nimbrel::Content::RegisterShellTemplates(rt());
    }

    // Keeps errors only, so warnings and plain messages in the log do not affect a case.
    std::vector<std::string> Errors() const {
        std::vector<std::string> errors;
        for (const auto& line : log.lines())
            if (line.Level == Engine::LogLevel::Error)
                errors.push_back(line.Text);
        return errors;
    }
};

TEST_F(RequiredReferences, AMissingOneIsNamedOnceWhenTheScreenWakes) {
    const Case cases[] = {
        {"the complete intro", Nimbrel::Content::BuildIntroScene, true, {}},
        {"an intro without its notice popup",
         [](Engine::Scene& s) {
             // The edit runs inside the build function, after the template is complete, so the
             // screen already lacks the reference when it wakes.
             Nimbrel::Content::BuildIntroScene(s);
             Root<Intro>(s)._maintenancePopup = nullptr;
         },
         true,
         {"Intro: required reference _maintenancePopup is missing"}},
        {"an intro without a message box",
         Nimbrel::Content::BuildIntroScene,
         false,
         {"MaintenancePopup: required reference _feedbackView is missing",
          "Intro: required reference _feedbackView is missing"}},
        {"the complete change-name popup", Nimbrel::Content::BuildChangeNameScene, true, {}},
        {"a change-name popup without its OK button",
         [](Engine::Scene& s) {
             Nimbrel::Content::BuildChangeNameScene(s);
             Root<ChangeName>(s)._okButton = nullptr;
         },
         true,
         {"ChangeName: required reference _okButton is missing"}},
        {"a change-name popup that cannot send the name",
         [](Engine::Scene& s) {
             Nimbrel::Content::BuildChangeNameScene(s);
             Root<ChangeName>(s)._updateName = nullptr;
         },
         true,
         {"ChangeName: required reference _updateName is missing"}},
        {"a notification popup without a message box",
         Nimbrel::Content::BuildNotificationPermissionScene,
         false,
         {"NotificationPermission: required reference _feedbackView is missing"}},
        {"a scene controller without its scene table",
         [](Engine::Scene& s) {
             s.CreateObject("SceneControl").AddComponent<Talvex::SceneManagement::SceneControl>();
         },
         true,
         {"SceneControl: required reference _configuration is missing"}},
    };
    int buildIndex = 1;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Created and given a frame before the log is cleared, so that anything logged by the box
        // itself is not counted against the screen.
        Engine::GameObject* box =
            c.messageBox ? rt().Instantiate(Nimbrel::Content::FeedbackTemplate) : nullptr;
        rt().RunFrames(1);
        log.Clear();
        rt().RegisterScene({buildIndex, c.name, c.build});
        rt().LoadSceneAdditive(buildIndex);
        // More frames than the wake needs: a check repeated on each frame would log its error
        // again and break the exact comparison.
        rt().RunFrames(3);
        EXPECT_EQ(Errors(), c.errors);
        rt().UnloadSceneAsync(buildIndex);
        if (box)
            rt().Destroy(box);
        // Lets the unload and the destruction finish before the next case; a box left over from
        // the case before would hide the error of a case that must have none.
        rt().RunFrames(2);
        // Each case registers its scene under an index of its own, so no load can pick up an
        // earlier case's build function.
        ++buildIndex;
    }
}

} // namespace
