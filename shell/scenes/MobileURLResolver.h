#pragma once

#include "engine/Component.h"
#include "engine/Routine.h"

#include <string>

namespace Nimbrel {

// A button that opens a page in the app that owns the link, and in the browser only when no app took
// the focus away within 0.1 s.
class MobileURLResolver : public Engine::Component {
public:
    bool isPaused = false;
    bool lostFocus = false;
    std::string androidUrl;
    std::string iOSUrl; // no use on this platform
    std::string browserUrl;
    std::string buttonClicked;

    void OpenURL();

protected:
    void OnApplicationFocus(bool focused) override;
    void OnApplicationPause(bool paused) override;

private:
    Engine::Routine OpenInOrder();
};

} // namespace Nimbrel
