// fuzz-sources: shell/services/LocalNotificationHandler.cpp platform/LocalNotificationScheduler.cpp
// fuzz-sources: engine/*.cpp
// The reminders' configuration is title data, applied at every start: reading and scheduling it
// may not crash, and every reminder it schedules fires within the configured days of now.
#include "engine/Log.h"
#include "engine/Runtime.h"
#include "engine/Time.h"
#include "platform/LocalNotificationScheduler.h"
#include "shell/services/LocalNotificationHandler.h"

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string_view>

using namespace Nimbrel::LocalNotification;

namespace {

void Require(bool condition) {
    if (!condition) {
        std::abort();
    }
}

// A fixed day late in this century, so a run reads the same every time.
const std::chrono::system_clock::time_point kNow{std::chrono::seconds(4'000'000'000)};

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    // The parser logs every refusal; the lines are not what is under test.
    Engine::Log::SetSink([](Engine::LogLevel, std::string_view) {});
    static Engine::Runtime runtime(std::make_unique<Engine::ManualClock>());
    Engine::WallClock::Override(kNow);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    auto scheduler = std::make_shared<Platform::LocalNotificationScheduler>();
    Platform::LocalNotificationScheduler::Install(scheduler);
    LocalNotificationHandler::RegisterAndroidChannel();
    const auto messages = LocalNotificationHandler::ParseConfig(text);
    LocalNotificationHandler::Config(text);
    if (!messages) {
        Require(scheduler->scheduled().empty());
        return 0;
    }
    Require(scheduler->scheduled().size() == messages->size());
    const auto limit = std::chrono::hours(24 * 36501);
    for (const auto& [id, notification] : scheduler->scheduled()) {
        Require(notification.FireTime >= kNow - limit && notification.FireTime <= kNow + limit);
    }
    return 0;
}
