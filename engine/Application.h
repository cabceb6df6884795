#pragma once

#include "engine/Signal.h"

#include <functional>
#include <string>
#include <vector>

namespace Engine {

enum class ScreenOrientation { Portrait, PortraitUpsideDown, LandscapeLeft, LandscapeRight, AutoRotation };

// "Portrait", "PortraitUpsideDown", "LandscapeLeft", "LandscapeRight", "AutoRotation".
const char* ScreenOrientationName(ScreenOrientation orientation);

// Values for Application::sleepTimeout besides a number of seconds.
struct SleepTimeout {
    static constexpr int NeverSleep = -1;
    static constexpr int SystemSetting = -2;
};

// The running app as the game sees it: build facts the app sets up, the player-facing switches the
// game sets, and the requests (quit, open a link) that the app carries out.
class Application {
public:
    using UrlOpener = std::function<void(const std::string& url)>;

    std::string version;    // the app's version text, as "1.4.0"
    std::string identifier; // the app's identifier, as "com.example.game"

    bool runInBackground = false;
    int sleepTimeout = SleepTimeout::SystemSetting;
    bool multiTouchEnabled = true;

    int screenWidth = 1080; // pixels
    int screenHeight = 1920;
    ScreenOrientation orientation = ScreenOrientation::Portrait;
    // Which orientations AutoRotation may turn to.
    bool autorotateToPortrait = true;
    bool autorotateToPortraitUpsideDown = true;
    bool autorotateToLandscapeLeft = true;
    bool autorotateToLandscapeRight = true;

    // Records the request and raises OnQuitting once; the frame loop ends the run.
    void Quit();
    bool isQuitting() const { return _isQuitting; }
    Signal<> OnQuitting;

    // Records the address and hands it to the opener, when one is set.
    void OpenURL(const std::string& url);
    void SetUrlOpener(UrlOpener opener) { _urlOpener = std::move(opener); }
    const std::vector<std::string>& openedUrls() const { return _openedUrls; }

private:
    bool _isQuitting = false;
    UrlOpener _urlOpener;
    std::vector<std::string> _openedUrls;
};

} // namespace Engine
