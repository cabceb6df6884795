#pragma once

#include "engine/Component.h"

#include <string>
#include <vector>

class DebugModeHandle;
class PlayerInfo;

namespace Engine {
class Button;
class GameObject;
} // namespace Engine

namespace Nimbrel::PlayFab {
class PlayFabProfile;
}

// The debug panel's button that marks every tutorial as completed and restarts the game at the
// intro. Built only with the debug tools; the backend decides what each claimed id is worth.
class DebugModeTutorialHandler : public Engine::Component {
public:
    // The tutorials a skip claims, in the order they are sent.
    static const std::vector<std::string> SkippedTutorials;

    // ---- set on the template
    PlayerInfo* _playerInfo = nullptr;
    Engine::Button* _button = nullptr;
    Engine::GameObject* _debugCanvas = nullptr;
    DebugModeHandle* _handle = nullptr;

    Nimbrel::PlayFab::PlayFabProfile* _profile = nullptr;

    void OnSkipTutorialClicked();

protected:
    void Awake() override;
    void Start() override;
};
