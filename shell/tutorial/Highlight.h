#pragma once

#include "engine/Component.h"
#include "engine/UIEvent.h"
#include "shell/tutorial/SpotlightHelperDescriptor.h"

#include <memory>

namespace Engine {
class Button;
}

namespace Nimbrel::Scene {

class HighlightHandler;

// The spotlight overlay: one step per accepted tap, then it hides and reports.
class Highlight : public Engine::Component {
public:
    Engine::UIEvent<> OnClick;
    std::shared_ptr<SpotlightHelperDescriptor> messageDescriptor;
    Engine::Button* overlayButton = nullptr; // set on the template; its taps step the spotlight

    void SetHelperDescriptor(std::shared_ptr<SpotlightHelperDescriptor> descriptor);
    void ShowHelper();
    // The overlay's tap: ignored within 1 s of scaled game time of the last step or accepted tap.
    void OnClickHelper();
    void NextHelperOrClose();
    void CloseHelper();

    int currentIndex() const { return _currentIndex; }

protected:
    // Takes its handler and hides itself.
    void Awake() override;

private:
    int StepCount() const;

    HighlightHandler* _viewHandler = nullptr;
    int _currentIndex = 0;
    double _lastDialogStartedAt = 0;
};

} // namespace Nimbrel::Scene
