/*
 * Swaps the engine's log sink for the object's lifetime: the constructor installs a stderr printer
 * or a sink that drops everything, and the destructor puts back the sink it replaced.
 */
#include "bench/QuietLog.h"

#include <cstdio>
#include <cstdlib>

namespace Bench {

QuietLog::QuietLog() {
    if (std::getenv("NIMBREL_BENCH_LOG"))
        _previous = Engine::Log::SetSink([](Engine::LogLevel level, std::string_view text) {
            std::fprintf(stderr, "[%s] %.*s\n", Engine::Log::LevelName(level), static_cast<int>(text.size()),
                         text.data());
        });
    else
        _previous = Engine::Log::SetSink([](Engine::LogLevel, std::string_view) {});
}

QuietLog::~QuietLog() {
    Engine::Log::SetSink(std::move(_previous));
}

} // namespace Bench
