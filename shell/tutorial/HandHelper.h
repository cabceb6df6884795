#pragma once

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/UIEvent.h"
#include "shell/tutorial/MAPsDescriptor.h"

#include <functional>
#include <memory>

namespace Engine {
class Button;
}

namespace Nimbrel::Scene {

class HandHelperHandler;

// The tutorials' pointing hand: loops a hand-animation asset until closed. With the blocker up only
// a tap on the touch area gets through; it closes the hand and then clicks the button beneath.
class HandHelper : public Engine::Component {
public:
    // The id given with the asset, when the hand closes.
    Engine::UIEvent<int> OnClick;

    void SetViewHandler(HandHelperHandler* viewHandler) { _viewHandler = viewHandler; }

    void SetSequenceDescriptor(std::shared_ptr<MAPsDescriptor> descriptor, int id);
    void ShowHelper(bool blockClick);
    // Replays from the first step; the blocker stays as it is.
    void Restart();
    void CloseDialog(std::function<void()> closeCallback = nullptr);
    // A tap on the touch area at a screen point.
    void StartPropagation(Engine::Vector2 screenPosition);
    void EnablePropagation();
    void DisablePropagation();
    void ApplyStep(const StepDescriptor& sd);
    void NextChainOrClose(const StepDescriptor& sd);
    int GetMessageIndex(const StepDescriptor& sd) const;

    const std::shared_ptr<MAPsDescriptor>& sequenceDescriptor() const { return _animSequenceDescriptor; }
    int currentId() const { return _currentId; }
    int currentIndex() const { return _currentIndex; }
    bool blockClick() const { return _blockClick; }

protected:
    void Awake() override;

private:
    int StepCount() const;

    HandHelperHandler* _viewHandler = nullptr;
    std::shared_ptr<MAPsDescriptor> _animSequenceDescriptor;
    int _currentId = 0;
    int _currentIndex = 0;
    Engine::Ref<Engine::Button> _targetButton;
    bool _blockClick = false;
};

} // namespace Nimbrel::Scene
