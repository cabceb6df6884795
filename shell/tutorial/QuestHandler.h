#pragma once

#include "engine/Component.h"
#include "engine/Signal.h"
#include "shell/tutorial/QuestDescriptors.h"

#include <functional>

namespace Engine {
class Animator;
class LocalizedText;
} // namespace Engine

class VFXEventDispatcher;

namespace Nimbrel::Scene {

// The quest banner's view: its label and its opening and closing animations.
class QuestHandler : public Engine::Component {
public:
    static constexpr const char* NewMissionTrigger = "NewMission";
    static constexpr const char* MissionCompleteTrigger = "MissionComplete";

    // ---- set on the template
    Engine::LocalizedText* labelLocalize = nullptr;
    Engine::Animator* animator = nullptr;
    // The relay on the animator's object, taken when the handler is created.
    VFXEventDispatcher* vfxEventDispatcher = nullptr;

    void ShowMessage(const QuestDescriptor& descriptor);
    // The callback runs once, when the closing animation reports its completion through the relay.
    void HideMessage(std::function<void()> callback);

protected:
    void Awake() override;

private:
    void TakeRelay();

    Engine::Connection _onComplete;
};

} // namespace Nimbrel::Scene
