/*
 * Opens the app link first, waits, and then tries the web link. The engine's focus and pause
 * callbacks write two flags during the wait, and the routine reads them when it resumes.
 */
#include "shell/scenes/MobileURLResolver.h"

#include "engine/Runtime.h"
#include "shell/analytics/EventBroadcaster.h"

namespace Nimbrel {

void MobileURLResolver::OpenURL() {
    // Cleared per click, or a pause from an earlier click would suppress the browser.
    lostFocus = false;
    EventBroadcaster::Broadcast("app_external_link", {{"context", "external_link"},
                                                      {"location", "undefined"},
                                                      {"type", "follow_" + buttonClicked},
                                                      {"subtype", "link"}});
    StartRoutine(OpenInOrder());
}

Engine::Routine MobileURLResolver::OpenInOrder() {
    Engine::Runtime::Current().application().OpenURL(androidUrl);
    co_await Engine::WaitSeconds(0.1);
    if (!isPaused && !lostFocus)
        Engine::Runtime::Current().application().OpenURL(browserUrl);
}

void MobileURLResolver::OnApplicationFocus(bool focused) {
    isPaused = !focused;
}

void MobileURLResolver::OnApplicationPause(bool paused) {
    // Set on resume too, so leaving and returning within the wait still counts.
    lostFocus = true;
    isPaused = paused;
}

} // namespace Nimbrel
