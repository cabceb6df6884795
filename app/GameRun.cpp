#include "app/GameRun.h"

#include "app/ArenaStrategy.h"
#include "app/BattleStrategy.h"
#include "app/ChestStrategy.h"
#include "app/FleetStrategy.h"
#include "app/GameObserver.h"
#include "app/LocalServices.h"
#include "app/MessageBoxStrategy.h"
#include "app/MissionStrategy.h"
#include "app/NewsStrategy.h"
#include "app/PlayDriver.h"
#include "app/RankingStrategy.h"
#include "app/ResultsStrategy.h"
#include "app/SessionPlan.h"
#include "app/SettingsStrategy.h"
#include "app/SlotHangarStrategy.h"
#include "app/StoreStrategy.h"
#include "app/Trace.h"
#include "app/WorkshopHangarStrategy.h"
#include "content/core/ContentFolder.h"
#include "content/root/ContentTables.h"
#include "engine/Device.h"
#include "engine/IdleWaiter.h"
#include "engine/Log.h"
#include "engine/Runtime.h"
#include "engine/SqliteSettingsStore.h"
#include "home/ratebox/FeedbackSettings.h"
#include "match/RemoteServerConfig.h"
#include "platform/backend/BackendSettings.h"

#include <chrono>
#include <csignal>
#include <fstream>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <random>
#include <system_error>

namespace Nimbrel::App {

namespace {
// How the loop ended.
enum class Ending { TimeLimit, Until, Quit, Failure };

// The log's warnings go to err; its errors also into the trace, which may not exist yet.
class LogRoute {
public:
    LogRoute(std::ostream& err, Trace*& trace) {
        _previous = Engine::Log::SetSink([&err, &trace](Engine::LogLevel level, std::string_view text) {
            if (level < Engine::LogLevel::Warning)
                return;
            err << Engine::Log::LevelName(level) << ": " << text << '\n';
            if (level == Engine::LogLevel::Error && trace)
                trace->Error(std::string(text));
        });
    }
    ~LogRoute() { Engine::Log::SetSink(std::move(_previous)); }
    LogRoute(const LogRoute&) = delete;
    LogRoute& operator=(const LogRoute&) = delete;

private:
    Engine::Log::Sink _previous;
};

volatile std::sig_atomic_t stopRequested = 0;
extern "C" void RequestStop(int) {
    stopRequested = 1;
}

// Ends the log's route into the trace before the trace goes.
struct TraceDetach {
    Trace*& trace;
    ~TraceDetach() { trace = nullptr; }
};

// The title the run signs in to when the command line names none.
Engine::Result<std::string> AuthoredTitleId(const std::filesystem::path& file) {
    std::ifstream in(file);
    auto json = nlohmann::json::parse(in, nullptr, false);
    if (json.is_discarded() || !json.is_object() || !json.contains("TitleId") ||
        !json["TitleId"].is_string() || json["TitleId"].get<std::string>().empty())
        return Engine::Error{"no TitleId in " + file.string()};
    return json["TitleId"].get<std::string>();
}

Engine::Device MakeDevice(Engine::Device device) {
    device.deviceName = "nimbrel-headless";
    device.deviceModel = "Headless";
    device.deviceType = "Handheld";
    device.operatingSystem = "Linux";
    device.operatingSystemFamily = "Linux";
    return device;
}
} // namespace

GameRun::GameRun(Options options, InstallPaths paths, RootSceneSetup setup)
    : _options(std::move(options)), _paths(std::move(paths)), _setup(std::move(setup)) {}

int GameRun::Run(std::ostream& out, std::ostream& err) {
    const auto wallStart = std::chrono::steady_clock::now();
    auto wallElapsed = [&] {
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
    };
    // Ctrl-C or a service manager's stop ends the run at a frame's edge, so the services stop too;
    // one that comes while they start ends it before the first frame.
    stopRequested = 0;
    std::signal(SIGINT, RequestStop);
    std::signal(SIGTERM, RequestStop);
    struct DefaultSignals {
        ~DefaultSignals() {
            std::signal(SIGINT, SIG_DFL);
            std::signal(SIGTERM, SIG_DFL);
        }
    } restoreSignals;
    const std::filesystem::path dataDir = _options.dataDir.empty() ? DefaultDataDir() : _options.dataDir;

    Trace* trace = nullptr;
    LogRoute logRoute(err, trace);
    auto fail = [&](const std::string& text) {
        if (trace)
            trace->Error(text);
        err << "nimbrel: " << text << '\n';
        return ExitFailure;
    };

    std::ofstream traceFile;
    std::ostream* traceOut = &out;
    if (!_options.traceFile.empty() && _options.traceFile != "-") {
        traceFile.open(_options.traceFile, std::ios::out | std::ios::trunc);
        if (!traceFile)
            return fail("cannot write the trace file " + _options.traceFile);
        traceOut = &traceFile;
    }

    std::error_code error;
    std::filesystem::create_directories(dataDir, error);
    if (error)
        return fail("cannot create the data folder " + dataDir.string() + ": " + error.message());

    std::unique_ptr<Engine::Clock> clock;
    if (_options.clock == ClockKind::Fast)
        clock = std::make_unique<Engine::ManualClock>(1.0 / 30);
    else
        clock = std::make_unique<Engine::RealClock>();
    Engine::Runtime runtime(std::move(clock));
    runtime.SetTargetFrameRate(30);
    runtime.application().version = NIMBREL_APP_VERSION;
    runtime.application().identifier = NIMBREL_APP_IDENTIFIER;

    Trace theTrace(*traceOut, !_options.traceFile.empty(),
                   [&runtime] { return runtime.time().unscaledTime; });
    trace = &theTrace;
    TraceDetach detach{trace};

    std::optional<Ending> ending;
    // A server that repeats a match's end is held off in the match layer: each match_end is a match.
    int matchesEnded = 0;
    Engine::Connection untilWatch = theTrace.onEvent.Connect([&](const TraceEvent& event) {
        if (_options.until.empty() || ending || !Trace::Matches(event, _options.until))
            return;
        // --matches counts the ends of matches; the driver plays on to the next from home.
        if (_options.until == "match_end" && ++matchesEnded < _options.matches)
            return;
        ending = Ending::Until;
    });

    auto settings = Engine::SqliteSettingsStore::Open(dataDir / "settings.sqlite");
    if (!settings)
        return fail("cannot open the device settings: " + settings.error().Message);
    runtime.SetSettings(std::move(*settings));
    if (!_options.deviceId.empty()) {
        runtime.SetDevice(MakeDevice(Engine::Device(_options.deviceId)));
    } else {
        auto device = Engine::Device::Open(dataDir);
        if (!device)
            return fail("cannot read the device identity: " + device.error().Message);
        runtime.SetDevice(MakeDevice(std::move(*device)));
    }
    Content::SetContentFolder(_paths.Content);
    if (auto loaded = Content::LoadLocalizationTables(runtime); !loaded)
        return fail("cannot load the localization tables: " + loaded.error().Message);
    if (auto loaded = Content::LoadContentTables(Content::ContentFolder()); !loaded)
        return fail("cannot load the content: " + loaded.error().Message);

    std::string titleId = _options.titleId;
    if (titleId.empty()) {
        auto authored = AuthoredTitleId(_paths.ServicesSettings());
        if (!authored)
            return fail(authored.error().Message);
        titleId = *authored;
    }

    LocalServicesConfig servicesConfig;
    servicesConfig.DataDir = dataDir;
    servicesConfig.BackendExecutable = _paths.BackendExecutable;
    servicesConfig.BackendContent = _paths.BackendContent();
    servicesConfig.MatchServerScript = _paths.MatchServerScript;
    servicesConfig.MatchRules = _paths.MatchRules();
    servicesConfig.TitleId = titleId;
    servicesConfig.Backend = _options.backend;
    servicesConfig.Match = _options.match;
    // On the fast clock a frame takes no wall time, so the server's waits in wall time would be
    // all the run does: the bot neither waits for a rival nor thinks.
    if (_options.clock == ClockKind::Fast) {
        servicesConfig.BotWaitSeconds = 0;
        servicesConfig.BotThinkSeconds = 0;
    }
    auto services = LocalServices::Start(servicesConfig);
    if (!services)
        return fail(services.error().Message);

    // Every address is a setting of this run: the game's templates read them from these assets.
    Platform::Backend::BackendSettings backendSettings;
    backendSettings.BaseUrl = (*services)->backendUrl().Text();
    backendSettings.TitleId = titleId;
    auto serverConfig = std::make_shared<NimbrelServer::RemoteServerConfig>();
    serverConfig->environment = NimbrelServer::ServerEnvironment::URL;
    serverConfig->host = (*services)->matchUrl().Scheme + "://" + (*services)->matchUrl().Host;
    serverConfig->port = (*services)->matchUrl().Port;
    runtime.RegisterAsset(NimbrelServer::RemoteServerConfigAsset, serverConfig);
    auto feedback = std::make_shared<Scene::FeedbackSettings>();
    feedback->webhookUrl = _options.feedbackWebhook;
    feedback->storePageUrl = std::string("market://details?id=") + NIMBREL_APP_IDENTIFIER;
    runtime.RegisterAsset(Scene::FeedbackSettingsAsset, feedback);

    GameObserver observer(theTrace);
    SessionPlan plan(_options.matches, [&theTrace](const std::string& name) { theTrace.Milestone(name); });
    bool playedMission = false;
    Engine::Connection planWatch = theTrace.onEvent.Connect([&](const TraceEvent& event) {
        if (event.Kind == "mission_end")
            playedMission = true;
        else if (event.Kind == "match_end")
            plan.Done(Errand::Match);
        // The opening popup comes only with an opened chest: one the home screen's tutorial opened
        // by its own hand is the session's chest.
        else if (event.Kind == "scene" && event.Name == "CHEST_UNLOCK")
            plan.DoneAhead(Errand::OpenChest);
    });
    std::unique_ptr<PlayDriver> driver;
    if (_options.autoplay) {
        driver = std::make_unique<PlayDriver>([&theTrace](const std::string& what) { theTrace.Input(what); });
        driver->AddStrategy(std::make_unique<MessageBoxStrategy>());
        auto battle = std::make_unique<BattleStrategy>();
        BattleStrategy* battlePlay = battle.get(); // owned by the driver, which outlives the loop
        if (_options.hangar == HangarKind::Workshop)
            driver->AddStrategy(std::make_unique<WorkshopHangarStrategy>(plan));
        driver->AddStrategy(std::make_unique<MissionStrategy>(
            [battlePlay](Engine::Vector2 point) { battlePlay->PointAt(point); }));
        driver->AddStrategy(
            std::make_unique<ArenaStrategy>(plan, [&playedMission] { return playedMission; }));
        driver->AddStrategy(std::make_unique<StoreStrategy>(plan));
        driver->AddStrategy(std::make_unique<RankingStrategy>(plan));
        driver->AddStrategy(std::make_unique<NewsStrategy>(plan));
        driver->AddStrategy(
            std::make_unique<SettingsStrategy>(plan, [seed = std::random_device{}()](int attempt) {
                return SettingsStrategy::PilotName(seed, attempt);
            }));
        if (_options.hangar == HangarKind::Slot)
            driver->AddStrategy(std::make_unique<SlotHangarStrategy>(plan));
        driver->AddStrategy(std::make_unique<ChestStrategy>(plan));
        driver->AddStrategy(std::make_unique<FleetStrategy>());
        // Before the battle's: the results popup covers the battle, whose own strategy cannot tell.
        driver->AddStrategy(std::make_unique<ResultsStrategy>());
        driver->AddStrategy(std::move(battle));
    }

    if (_setup)
        if (auto opened = _setup(runtime, backendSettings); !opened) {
            (*services)->Stop();
            return fail(opened.error().Message);
        }
    Engine::Log::Info("nimbrel started");

    // The fast clock's frames take no time of their own: one that would only wait for the network
    // waits for it instead of spinning. The real clock paces its frames itself.
    std::optional<Engine::IdleWaiter> idle;
    if (_options.clock == ClockKind::Fast)
        idle.emplace(runtime.mainThread());
    const std::function<bool()> waitsOnTime = [&] {
        return (driver && driver->IsWaitingOnTime(runtime.time().unscaledTime)) || runtime.IsWaitingOnTime();
    };

    while (!ending) {
        if (runtime.isQuitting() || stopRequested) {
            ending = Ending::Quit;
            break;
        }
        if (_options.timeLimitSeconds > 0 && wallElapsed() >= _options.timeLimitSeconds) {
            ending = Ending::TimeLimit;
            break;
        }
        if (!(*services)->Healthy()) {
            theTrace.Error((*services)->EndReport());
            ending = Ending::Failure;
            break;
        }
        runtime.Tick();
        observer.Frame();
        if (driver && !ending)
            driver->Frame(runtime.time().unscaledTime);
        if (idle && !ending)
            idle->BetweenFrames(waitsOnTime);
    }
    Engine::Log::Info("nimbrel stopped after " + std::to_string(runtime.time().frameCount) + " frames");
    (*services)->Stop();

    switch (*ending) {
    case Ending::Until:
        return ExitAsAsked;
    case Ending::TimeLimit:
    case Ending::Quit:
        if (!_options.until.empty())
            return fail("the run ended before " + _options.until);
        return ExitAsAsked;
    case Ending::Failure:
        return ExitFailure;
    }
    return ExitFailure;
}

} // namespace Nimbrel::App
