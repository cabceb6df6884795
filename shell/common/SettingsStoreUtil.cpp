/*
 * Reads and writes flags and counters as integers in the runtime's settings store. A failed write
 * is logged under its key and goes no further, so callers carry on as if it had been stored.
 */
#include "shell/common/SettingsStoreUtil.h"

#include "engine/Log.h"
#include "engine/Runtime.h"

#include <climits>
#include <string>

namespace {
void Report(std::string_view key, const Engine::Result<void>& stored) {
    if (!stored)
        Engine::Log::Error("Settings: could not store \"" + std::string(key) +
                           "\": " + stored.error().Message);
}
} // namespace

int SettingsStoreUtil::Increment(std::string_view key) {
    auto& settings = Engine::Runtime::Current().settings();
    int value = settings.GetInt(key, 0);
    // A counter that reached the top stays there rather than wrapping to a negative value.
    if (value < INT_MAX)
        ++value;
    Report(key, settings.SetInt(key, value));
    // This is the new count even when storing it failed.
    return value;
}

bool SettingsStoreUtil::GetBool(std::string_view key, bool defaultValue) {
    // SetBool writes only 0 or 1, so -1 can stand for a missing key.
    int value = Engine::Runtime::Current().settings().GetInt(key, -1);
    if (value < 0)
        return defaultValue;
    return value > 0;
}

void SettingsStoreUtil::SetBool(std::string_view key, bool value) {
    Report(key, Engine::Runtime::Current().settings().SetInt(key, value ? 1 : 0));
}
