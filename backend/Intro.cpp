/*
 * Drives the start of a run from splash to first playable scene. Once the scene is loaded, SignIn
 * gets hold of the backend object and StartLogin registers this screen as its receiver; the login
 * then answers through one of the On... callbacks. Success preloads parts, finishes the loading
 * bar and picks a mission or the arena, and a login error offers another try. The backend object
 * outlives this screen, so the link between them is made at each sign-in and cut in OnDestroy.
 */
#include "backend/Intro.h"

#include "backend/LoadingBar.h"
#include "backend/MaintenancePopup.h"
#include "backend/PlayFabLogin.h"
#include "data/PlayerInfo.h"
#include "engine/AudioSource.h"
#include "engine/Completion.h"
#include "engine/Log.h"
#include "engine/RequiredReference.h"
#include "engine/Runtime.h"
#include "shell/analytics/EventBroadcaster.h"
#include "shell/analytics/Velmora.h"
#include "shell/common/CachedParts.h"
#include "shell/common/CameraState.h"
#include "shell/scenes/ArenaContext.h"
#include "shell/scenes/SceneControl.h"
#include "shell/scenes/SceneName.h"
#include "shell/tutorial/MissionDescriptors.h"
#include "shell/ui/FeedbackView.h"

#include <algorithm>

namespace Nimbrel::Scene {

namespace {

using SceneManagement::SceneName;

constexpr const char* kHulls[] = {"Nimbrels/Hulls/hull-mini", "Nimbrels/Hulls/hull-line",
                                  "Nimbrels/Hulls/hull-tri"};
constexpr const char* kBalloons[] = {"Nimbrels/Balloons/skill-sharksaw", "Nimbrels/Balloons/skill-common",
                                     "Nimbrels/Balloons/skill-line-sight"};

EventBroadcaster::Parameters AppInitialize(const char* step, const char* type, const char* subtype) {
    return {{"open_method", "default"}, {"backgrounded", "FALSE"}, {"step", step},
            {"context", "foreground"},  {"location", "main"},      {"type", type},
            {"subtype", subtype}};
}

// A player without a list counts as having completed nothing.
bool Completed(const PlayerInfo& player, const std::string& id) {
    const auto& list = player.tutorialsCompleted;
    return list && std::find(list->begin(), list->end(), id) != list->end();
}

} // namespace

void Intro::Awake() {
    // The feedback view is looked up by tag here, before Start checks it; it stays null when no
    // object carries the tag.
    if (auto* feedback = Engine::Runtime::Current().FindWithTag(Feedback::FeedbackView::Tag))
        _feedbackView = feedback->GetComponent<Feedback::FeedbackView>();
    EventBroadcaster::Broadcast("view_splash_screen");
    EventBroadcaster::Broadcast("view_loading_screen");
    Talvex::Velmora::Velmora::Instance().ExecuteTrigger("Ravelo_Initialize");
}

void Intro::Start() {
    // Without these the road's outcomes would go unseen and the player would wait on the splash.
    Engine::RequireReference(*this, _feedbackView, "_feedbackView");
    Engine::RequireReference(*this, _maintenancePopup, "_maintenancePopup");
    if (auto* camera = Engine::Runtime::Current().FindFirstObjectOfType<CameraState>())
        camera->UpdateCameraState("normal");
    EventBroadcaster::Broadcast("app_initialize", AppInitialize("2", "intro_anim_start", "null"));
    if (_preloaderBar) {
        // The bar may be gone by the time its showing ends, hence the reference. It is sent to 0.7
        // only; OpenNextScreen fills the rest after the login succeeds.
        Engine::Ref<LoadingBar> bar(_preloaderBar);
        _preloaderBar->Show([bar] {
            if (auto* b = bar.get())
                b->SetProgress(0.7f, 1, nullptr);
        });
    }
}

void Intro::OnSceneLoaded() {
    StartRoutine(SignIn());
}

// Runs as a routine because loading spans several frames. A reload that finds no living backend
// object falls through to the full load below.
Engine::Routine Intro::SignIn() {
    auto& runtime = Engine::Runtime::Current();
    // The backend object lives for the whole run: a reload signs in again on it.
    if (context && context->isReload)
        if (auto* existing = runtime.FindWithTag(PlayFabResource)) {
            StartLogin(*existing);
            co_return;
        }
    // Both loads are started before the wait, so they overlap and the loop lasts only as long as
    // the slower one.
    auto playFab = runtime.LoadAsync(PlayFabResource);
    auto server = runtime.LoadAsync(ServerResource);
    while (!playFab->isDone || !server->isDone)
        co_await Engine::NextFrame();
    auto* playFabObject = runtime.Instantiate(PlayFabResource);
    if (auto* serverObject = runtime.Instantiate(ServerResource))
        runtime.DontDestroyOnLoad(*serverObject);
    if (!playFabObject) {
        Engine::Log::Error("No backend object template \"PlayFab\"");
        co_return;
    }
    // Keeps the object through later scene loads; the reload branch above relies on finding it.
    runtime.DontDestroyOnLoad(*playFabObject);
    StartLogin(*playFabObject);
}

void Intro::StartLogin(Engine::GameObject& playFab) {
    auto* login = playFab.GetComponent<PlayFab::PlayFabLogin>();
    if (!login) {
        Engine::Log::Error("The backend object has no PlayFabLogin");
        return;
    }
    _playFabLogin = login;
    // The receiver is set before Login, so even an outcome reported during that call reaches this
    // screen. On a reload this also points the surviving login object at the new Intro.
    login->loginCallbacks = this;
    login->Login();
}

void Intro::OnLoginSuccess() {
    EventBroadcaster::Broadcast("app_initialize", AppInitialize("3", "playfab_steps", "playfab_auth"));
    if (_cachedParts) {
        // The cache is emptied before the preloads start; clearing later would throw away what
        // they had put in.
        _cachedParts->Clear();
        for (const char* hull : kHulls)
            StartRoutine(_cachedParts->PreloadNimbrelPart(hull));
        // Balloons are preloaded while either tutorial is still open: with only
        // "TutorialBasicShot" completed they still load, with both completed they do not. Without
        // player info they are skipped.
        if (_playerInfo &&
            (!Completed(*_playerInfo, "TutorialBasicShot") || !Completed(*_playerInfo, "TutorialSkill")))
            for (const char* balloon : kBalloons)
                StartRoutine(_cachedParts->PreloadNimbrelPart(balloon));
    }
    if (_audioSource) {
        auto* source = _audioSource;
        Engine::Runtime::Current()
            .tweens()
            .To<float>([source] { return source->volume; }, [source](float v) { source->volume = v; }, 0,
                       0.3f)
            .SetTarget(source);
    }
    // The routine is not waited for, so the music fade above and the bar's last stretch, both
    // given 0.3, run side by side.
    StartRoutine(OpenNextScreen());
}

Engine::Routine Intro::OpenNextScreen() {
    // The bar fills and leaves before the next screen opens.
    if (_preloaderBar) {
        Engine::Completion<> filled;
        // Each Completion hands its callback to the bar and resumes this routine when the bar
        // calls it. Hiding therefore starts only after the fill has ended.
        _preloaderBar->SetProgress(1, 0.3f, filled.Callback());
        co_await filled;
        Engine::Completion<> hidden;
        _preloaderBar->Hide(hidden.Callback());
        co_await hidden;
    }
    GoToArenaOrTutorial();
}

// Opens the first mission, in the map's order, whose name is not in the player's completed list.
// With "basic_shot" completed and "shoot_shapes" the next one open, the MISSION scene loads with
// that mission's contextOnInit; a name outside the four below loads ARENA with its arenaContext
// instead.
void Intro::GoToArenaOrTutorial() {
    auto* control = Talvex::SceneManagement::SceneControl::Instance();
    if (!control)
        return;
    if (_missions)
        for (const auto& [name, mission] : _missions->map) {
            // Without player info no mission counts as completed, so the first one in the map is
            // opened.
            if (_playerInfo && Completed(*_playerInfo, name))
                continue;
            static const std::string kMissionScenes[] = {"basic_shot", "shoot_shapes", "skill_tease",
                                                         "basic_skill"};
            const bool inMission = std::find(std::begin(kMissionScenes), std::end(kMissionScenes), name) !=
                                   std::end(kMissionScenes);
            if (inMission)
                control->LoadMainScene(SceneName::MISSION, mission ? mission->contextOnInit : nullptr,
                                       FullscreenVFXType::FLASH_SMOOTH_IN,
                                       FullscreenVFXType::FLASH_SMOOTH_OUT, true);
            else
                control->LoadMainScene(SceneName::ARENA, mission ? mission->arenaContext : nullptr,
                                       FullscreenVFXType::FLASH_SMOOTH_IN,
                                       FullscreenVFXType::FLASH_SMOOTH_OUT, true);
            // Leaves after the first open mission, so a single scene load is requested.
            return;
        }
    // Reached when there are no missions or all are completed: the arena opens without a context.
    control->LoadMainScene(SceneName::ARENA, nullptr, FullscreenVFXType::FLASH_SMOOTH_IN,
                           FullscreenVFXType::FLASH_SMOOTH_OUT, true);
}

void Intro::OnLoginError(const std::string& /*errorType*/) {
    if (!_feedbackView)
        return;
    // The message can outlast this screen or the login object, so both are checked again when OK
    // is tapped. The retry reuses the same login object, whose receiver is still this screen, so
    // another failure brings the message back.
    Engine::Ref<Intro> self(this);
    _feedbackView->ShowSimpleConfirmationMessage(
        "feedback_error", "LOGIN_ERROR", "OK",
        [self] {
            auto* intro = self.get();
            if (intro && intro->_playFabLogin.get())
                intro->_playFabLogin.get()->Login();
        },
        false);
}

void Intro::OnMustUpdate(const std::string& /*version*/) {
    if (!_feedbackView)
        return;
    // The address is copied into the callback, which then needs nothing from this screen when the
    // player taps OK.
    const std::string url = _storePageUrl;
    _feedbackView->ShowSimpleConfirmationMessage(
        "feedback_alert", "UPDATE_GAME", "OK",
        [url] {
            auto& runtime = Engine::Runtime::Current();
            runtime.application().OpenURL(url);
            runtime.Quit();
        },
        false);
}

void Intro::OnMaintenance(const std::map<std::string, std::string>& message) {
    if (_maintenancePopup)
        _maintenancePopup->Show(message);
}

void Intro::OnDestroy() {
    // The login object lives on and would otherwise keep a pointer to a destroyed screen. The
    // comparison leaves the receiver alone if another one has registered since.
    if (auto* login = _playFabLogin.get(); login && login->loginCallbacks == this)
        login->loginCallbacks = nullptr;
}

} // namespace Nimbrel::Scene
