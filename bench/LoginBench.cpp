/*
 * Times a whole login, from activating the scene controller to the login_succeeded event, against
 * a backend service running inside this process. LoginRoad picks a device id, and LoginOnce builds
 * a complete client for it, ticks it until the event arrives and returns the seconds. One backend
 * serves all logins, so a device id that has logged in before belongs to a returning player and an
 * unused one to a new player.
 */
#include "backend/Intro.h"
#include "bench/QuietLog.h"
#include "content/core/ContentFolder.h"
#include "content/templates/backend/ChangeNameTemplate.h"
#include "content/templates/backend/IntroTemplate.h"
#include "content/templates/backend/PlayFabTemplate.h"
#include "content/templates/missions/MissionAssets.h"
#include "content/templates/shell/ShellContent.h"
#include "engine/Runtime.h"
#include "peers/backend/Service.h"
#include "platform/SocialSdk.h"
#include "platform/VelmoraLibrary.h"
#include "platform/backend/BackendSettings.h"
#include "shell/analytics/AnalyticsHub.h"
#include "shell/analytics/EventBroadcaster.h"
#include "shell/scenes/SceneBase.h"
#include "shell/scenes/SceneControl.h"
#include "shell/scenes/SceneName.h"
#include "shell/scenes/TransitionControl.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <unistd.h>

using namespace std::chrono_literals;
using Nimbrel::SceneManagement::SceneName;
using namespace Talvex::SceneManagement;

namespace {

// Reports each transition as done inside the call itself, so scene changes wait for no effect
// frames and the login time holds none.
class InstantTransitions : public TransitionControl {
public:
    void TransitionIn(FullscreenVFXType, bool, std::function<void()> done) override { done(); }
    void TransitionOut(FullscreenVFXType, bool, std::function<void()> done) override { done(); }
    void ClearTransitions() override {}
};

// Fills ARENA and MISSION, so whichever of them follows the login opens without the cost of its
// real content.
class OpenedScreen : public SceneBase<SceneContext> {};

// The local backend on 127.0.0.1 with its own data folder, for the whole benchmark.
struct LocalBackend {
    LocalBackend() {
        // The process id keeps two runs at the same time apart. Clearing the folder first removes
        // what an earlier process with the same id may have left, which could turn new players
        // into known ones.
        folder = std::filesystem::temp_directory_path() / ("nimbrel-bench-" + std::to_string(getpid()));
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        NimbrelBackend::ServiceOptions options;
        options.DataFolder = folder;
        options.ContentFolder = Nimbrel::Content::ContentFolder() / "backend";
        options.SecretKey = "bench-secret-key";
        if (auto created = NimbrelBackend::Service::Create(options); created.ok()) {
            service = std::move(*created);
            // Port 0 leaves the choice of a free port to the system. The member stays 0 if
            // creating or starting the service fails, and LoginRoad takes that as its sign to
            // skip.
            if (auto started = service->Start("127.0.0.1", 0); started.ok())
                port = *started;
        }
    }
    // The service stops before its data folder is removed. The error_code overload keeps a failed
    // removal from throwing out of the destructor.
    ~LocalBackend() {
        if (service)
            service->Stop();
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
    }
    std::filesystem::path folder;
    std::unique_ptr<NimbrelBackend::Service> service;
    int port = 0;
};

// One start of the game from its root scene to the login's success, on a fresh client.
// Returns the seconds from the intro asking to log in to OnLoginSuccess; negative on failure.
double LoginOnce(int port, const std::string& deviceId) {
    // Both platform libraries are installed anew for each login, so a client does not start with
    // the instances the previous one used.
    Platform::VelmoraLibrary::Install(std::make_shared<Platform::VelmoraLibrary>());
    Platform::SocialSdk::Install(std::make_shared<Platform::SocialSdk>());
    // Declared ahead of the subscription and the runtime, because the handler writes to it by
    // reference.
    bool succeeded = false;
    auto subscription = EventBroadcaster::Subscribe(
        "login_succeeded",
        [&succeeded](const std::string&, EventBroadcaster::Parameters*) { succeeded = true; });

    auto rt = std::make_unique<Engine::Runtime>(std::make_unique<Engine::ManualClock>(1.0 / 30));
    rt->application().version = "1.0.0";
    rt->SetDevice(Engine::Device(deviceId));
    if (!Nimbrel::Content::LoadLocalizationTables(*rt).ok() ||
        !rt->localization().SetCurrentLanguageCode("en").ok())
        return -1;
    auto assets = Nimbrel::Content::MakePlayerDataAssets();
    Nimbrel::Content::RegisterPlayerDataAssets(
        *rt, assets, {"http://127.0.0.1:" + std::to_string(port), "NIMBREL", 5000ms, ""});
    Nimbrel::Content::RegisterPlayFabTemplate(*rt);
    rt->RegisterTemplate("Server", [](Engine::GameObject& root) { root.SetTag("Server"); });
    Nimbrel::Content::RegisterMissionAssets(*rt, Nimbrel::Content::BuildMissionAssets());
    Nimbrel::Content::RegisterShellTemplates(*rt);
    auto config = std::make_shared<ScenesConfiguration>();
    config->intInitialScene = SceneName::INTRO;
    // The numbers here have to equal those passed to RegisterScene below; they tie a scene name to
    // its builder, whatever the order of registration.
    config->scenesConfig[SceneName::INTRO] = {
        1, SceneType::MAIN, {}, std::make_shared<Nimbrel::Scene::IntroContext>()};
    config->scenesConfig[SceneName::ARENA] = {2, SceneType::MAIN, {}, nullptr};
    config->scenesConfig[SceneName::MISSION] = {3, SceneType::MAIN, {}, nullptr};
    config->scenesConfig[SceneName::CHANGE_NAME] = {4, SceneType::POPUP, {}, nullptr};
    rt->RegisterScene({0, "Root", nullptr});
    rt->RegisterScene({4, "ChangeName", Nimbrel::Content::BuildChangeNameScene});
    rt->RegisterScene({1, "Intro", Nimbrel::Content::BuildIntroScene});
    rt->RegisterScene(
        {2, "Arena", [](Engine::Scene& s) { s.CreateObject("Arena").AddComponent<OpenedScreen>(); }});
    rt->RegisterScene(
        {3, "Mission", [](Engine::Scene& s) { s.CreateObject("Mission").AddComponent<OpenedScreen>(); }});
    rt->OpenRootScene(0);
    rt->Instantiate(Nimbrel::Content::FeedbackTemplate);
    auto& root = rt->CreateObject("SceneControl");
    // Inactive while the transitions and the configuration are put in place, so that activation is
    // the single moment at which the login begins.
    root.SetActive(false);
    auto& transitions = root.AddComponent<InstantTransitions>();
    auto& control = root.AddComponent<SceneControl>();
    control._configuration = config;
    control._transitionControl = &transitions;

    // The intro asks to log in as soon as it opens: the clock starts with the scene controller.
    const auto start = std::chrono::steady_clock::now();
    root.SetActive(true);
    // The limit is wall time, since the backend answers in real time however far the manual clock
    // has stepped. Yielding after each tick gives the service's threads a chance to run.
    const auto limit = start + 15s;
    while (!succeeded && std::chrono::steady_clock::now() < limit) {
        rt->Tick();
        std::this_thread::yield();
    }
    // Taken before the runtime is destroyed, so teardown is not part of the result.
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    rt.reset();
    // This flag is static and outlives the runtime, so it is cleared for the next login.
    Talvex::Analytics::AnalyticsHub::useSocialSDK = false;
    return succeeded ? seconds : -1;
}

// Four fixed characters and 28 hex digits make 32, which fits the buffer with its terminator. For
// n = 26 the id ends in 1a after 26 zeros.
std::string DeviceId(int n) {
    char id[40];
    std::snprintf(id, sizeof id, "b0e0%028x", n);
    return id;
}

// Started on first use and stopped at program exit, so both benchmarks share one service and its
// data.
LocalBackend& Backend() {
    static LocalBackend backend;
    return backend;
}

void LoginRoad(benchmark::State& state, bool returning) {
    Bench::QuietLog quiet;
    if (!Backend().port) {
        state.SkipWithError("the local backend did not start");
        return;
    }
    // Static, so the two benchmarks never share an id. If NewPlayer runs first, it sets aside 1
    // and logs in with 2 to 16; ReturningPlayer then takes 17, logs it in once untimed and reuses
    // it for its 15 iterations.
    static int devices = 0;
    const std::string known = DeviceId(++devices);
    if (returning && LoginOnce(Backend().port, known) < 0) {
        state.SkipWithError("the first login failed");
        return;
    }
    for (auto _ : state) {
        const double seconds = LoginOnce(Backend().port, returning ? known : DeviceId(++devices));
        if (seconds < 0) {
            state.SkipWithError("the login did not succeed");
            return;
        }
        // Hands the library the measured span alone; building and destroying the client inside
        // LoginOnce stays out of it.
        state.SetIterationTime(seconds);
    }
}

BENCHMARK_CAPTURE(LoginRoad, NewPlayer, false)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(15);
BENCHMARK_CAPTURE(LoginRoad, ReturningPlayer, true)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(15);

} // namespace
