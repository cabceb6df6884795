/*
 * Filters log lines by level and hands them to one process-wide sink, or to stderr when none is
 * installed. CapturedLog swaps itself in as that sink and puts the previous one back on
 * destruction, so nested captures must end in reverse order.
 */
#include "engine/Log.h"

#include <cstdio>
#include <mutex>

namespace Engine {

namespace {
struct LogState {
    std::mutex mutex;
    Log::Sink sink;
    LogLevel minimum = LogLevel::Debug;
};

LogState& State() {
    static LogState state;
    return state;
}

void DefaultSink(LogLevel level, std::string_view text) {
    // A string_view need not end in a zero byte, so the length is passed as the precision.
    std::fprintf(stderr, "[%s] %.*s\n", Log::LevelName(level), static_cast<int>(text.size()), text.data());
}
} // namespace

void Log::Write(LogLevel level, std::string_view text) {
    // The sink is copied under the lock and called after it is released, so a sink may itself log
    // or replace the sink without deadlocking on the non-recursive mutex.
    Sink sink;
    {
        std::lock_guard lock(State().mutex);
        if (level < State().minimum)
            return;
        sink = State().sink;
    }
    if (sink)
        sink(level, text);
    else
        DefaultSink(level, text);
}

Log::Sink Log::SetSink(Sink sink) {
    std::lock_guard lock(State().mutex);
    // After the swap the parameter holds the former sink, which becomes the return value.
    std::swap(State().sink, sink);
    return sink;
}

void Log::SetMinimumLevel(LogLevel level) {
    std::lock_guard lock(State().mutex);
    State().minimum = level;
}

const char* Log::LevelName(LogLevel level) {
    switch (level) {
    case LogLevel::Debug:
        return "debug";
    case LogLevel::Info:
        return "info";
    case LogLevel::Warning:
        return "warning";
    case LogLevel::Error:
        return "error";
    }
    // Reached only by a value outside the enumerators.
    return "?";
}

CapturedLog::CapturedLog() {
    _previous = Log::SetSink([this](LogLevel level, std::string_view text) {
        std::lock_guard lock(_mutex);
        _lines.push_back({level, std::string(text)});
    });
}

CapturedLog::~CapturedLog() {
    Log::SetSink(std::move(_previous));
}

std::vector<CapturedLog::Line> CapturedLog::lines() const {
    std::lock_guard lock(_mutex);
    return _lines;
}

void CapturedLog::Clear() {
    std::lock_guard lock(_mutex);
    _lines.clear();
}

std::vector<std::string> CapturedLog::texts() const {
    std::lock_guard lock(_mutex);
    std::vector<std::string> out;
    out.reserve(_lines.size());
    for (const auto& line : _lines)
        out.push_back(line.Text);
    return out;
}

bool CapturedLog::Contains(std::string_view fragment) const {
    std::lock_guard lock(_mutex);
    for (const auto& line : _lines)
        if (line.Text.find(fragment) != std::string::npos)
            return true;
    return false;
}

} // namespace Engine
