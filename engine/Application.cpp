/*
 * Names screen orientations and records quit and link requests, passing them on through a signal
 * and an optional opener.
 */
#include "engine/Application.h"

namespace Engine {

const char* ScreenOrientationName(ScreenOrientation orientation) {
    switch (orientation) {
    case ScreenOrientation::Portrait:
        return "Portrait";
    case ScreenOrientation::PortraitUpsideDown:
        return "PortraitUpsideDown";
    case ScreenOrientation::LandscapeLeft:
        return "LandscapeLeft";
    case ScreenOrientation::LandscapeRight:
        return "LandscapeRight";
    case ScreenOrientation::AutoRotation:
        return "AutoRotation";
    }
    // Reached only by a value outside the enumerators, such as one cast from an integer.
    return "Unknown";
}

void Application::Quit() {
    if (_isQuitting)
        return;
    // Set before the signal, so a handler that calls Quit again returns at once.
    _isQuitting = true;
    OnQuitting.Emit();
}

void Application::OpenURL(const std::string& url) {
    _openedUrls.push_back(url);
    if (_urlOpener)
        _urlOpener(url);
}

} // namespace Engine
