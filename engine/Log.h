#pragma once

#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

enum class LogLevel { Debug = 0, Info = 1, Warning = 2, Error = 3 };

// The engine's debug log. The sink is replaceable so tests can read the exact lines
// and the app can route them to its trace.
class Log {
public:
    using Sink = std::function<void(LogLevel, std::string_view)>;

    static void Debug(std::string_view text) { Write(LogLevel::Debug, text); }
    static void Info(std::string_view text) { Write(LogLevel::Info, text); }
    static void Warning(std::string_view text) { Write(LogLevel::Warning, text); }
    static void Error(std::string_view text) { Write(LogLevel::Error, text); }
    static void Write(LogLevel level, std::string_view text);

    // Returns the sink that was installed before, so a scope can restore it.
    static Sink SetSink(Sink sink);
    static void SetMinimumLevel(LogLevel level);

    static const char* LevelName(LogLevel level);
};

// A sink that keeps every line, for tests. Services under test log from their own threads, so the
// lines are kept under a lock and read as copies.
class CapturedLog {
public:
    struct Line {
        LogLevel Level;
        std::string Text;
        bool operator==(const Line&) const = default;
    };

    CapturedLog();
    ~CapturedLog();
    CapturedLog(const CapturedLog&) = delete;
    CapturedLog& operator=(const CapturedLog&) = delete;

    std::vector<Line> lines() const;
    std::vector<std::string> texts() const;
    bool Contains(std::string_view fragment) const;
    void Clear();

private:
    mutable std::mutex _mutex;
    std::vector<Line> _lines;
    Log::Sink _previous;
};

} // namespace Engine
