#pragma once

#include "engine/Log.h"

namespace Bench {

// Nothing is printed while figures are taken; NIMBREL_BENCH_LOG=1 shows the lines on stderr.
class QuietLog {
public:
    QuietLog();
    ~QuietLog();
    QuietLog(const QuietLog&) = delete;
    QuietLog& operator=(const QuietLog&) = delete;

private:
    Engine::Log::Sink _previous;
};

} // namespace Bench
