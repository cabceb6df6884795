/*
 * Sets frame rate, background running, touch and sleep on the application, then restores the
 * stored language and writes two notification flags.
 */
#include "shell/scenes/NimbrelBootstrap.h"

#include "engine/Log.h"
#include "engine/Runtime.h"
#include "shell/common/SettingsStoreUtil.h"

#include <string>

namespace Nimbrel {

void NimbrelBootstrap::Awake() {
    auto& runtime = Engine::Runtime::Current();
    auto& app = runtime.application();
    runtime.SetTargetFrameRate(30);
    app.runInBackground = true;
    app.multiTouchEnabled = false;
    app.sleepTimeout = Engine::SleepTimeout::NeverSleep;

    auto& settings = runtime.settings();
    if (settings.HasKey(GameLanguageKey)) {
        // Without a stored key the localization keeps the language it already has. A rejected code
        // is only logged, so startup goes on.
        std::string code = settings.GetString(GameLanguageKey);
        if (auto set = runtime.localization().SetCurrentLanguageCode(code); !set)
            Engine::Log::Warning("Stored language \"" + code + "\" is not available: " + set.error().Message);
    }

    // Both notification switches are turned back on at every launch.
    SettingsStoreUtil::SetBool("allow_native_push_notification_alert", true);
    SettingsStoreUtil::SetBool("allow_arena_notifications", true);
}

} // namespace Nimbrel
