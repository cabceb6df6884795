#pragma once

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/TweenHandle.h"
#include "shell/tutorial/MAPsDescriptor.h"

#include <functional>
#include <string>

namespace Engine {
class GameObject;
class Image;
class RectTransform;
} // namespace Engine

namespace Nimbrel::Scene {

// Runs the hand's steps on its template: the hand rectangle, the blocker and the touch area.
class HandHelperHandler : public Engine::Component {
public:
    using StepDone = std::function<void(const StepDescriptor&)>;

    // ---- set on the template
    Engine::RectTransform* target = nullptr; // the hand
    Engine::GameObject* background = nullptr;
    Engine::GameObject* touch = nullptr;
    std::string _spriteHandUp;
    std::string _spriteHandDown;
    std::string _spriteHandSelection;

    void TweenStep(const StepDescriptor& sd, StepDone done);
    void SpriteSwapStep(const StepDescriptor& sd, StepDone done);
    void WaitStep(const StepDescriptor& sd, float time, StepDone done);
    void HandleDebug(const StepDescriptor& sd, StepDone done);
    void HandleTouchArea(const StepDescriptor& sd, StepDone done);
    void Setup(const StepDescriptor& sd, StepDone done);
    static Engine::Vector2 ExtractAnchor(ALIGNMENT alignment) { return AnchorOf(alignment); }
    // The hand shrinks to nothing and its running step stops.
    void StopAnimations();
    // Stops the running step only, leaving the hand where it is.
    void StopCurrentStep();
    void EnableBlocker();
    void DisableBlocker();

    bool useDynamicAspect() const { return _useDynamicAspect; }
    float baseAspect() const { return _baseAspect; }
    Engine::RectTransform* touchArea() const { return _touchArea; }

protected:
    void Awake() override;

private:
    float AspectFactor() const { return _useDynamicAspect ? _baseAspect : 1.0f; }
    // Completes the step after that many seconds, unaffected by the time scale.
    void CompleteAfter(const StepDescriptor& sd, float seconds, StepDone done);

    bool _useDynamicAspect = false;
    float _baseAspect = 1; // the horizontal factor
    Engine::RectTransform* _touchArea = nullptr;
    Engine::Image* _toucImage = nullptr;
    Engine::TweenHandle _currentTween;
};

} // namespace Nimbrel::Scene
