#pragma once

#include "shell/scenes/SceneBase.h"

#include <functional>
#include <string>

class PlayerInfo;

namespace Engine {
class Button;
class InputField;
class LocalizedText;
} // namespace Engine

namespace Nimbrel::Scene {

// The CHANGE_NAME popup: sends a new display name and shows the backend's refusal in its label.
class ChangeName : public Talvex::SceneManagement::SceneBase<Talvex::SceneManagement::SceneContext> {
public:
    // The backend's display-name change; the template connects it to the PlayFab object.
    using NameUpdate = std::function<void(const std::string& name, std::function<void()> onSuccess,
                                          std::function<void(int errorCode)> onError)>;

    // Raised after a successful change; nothing listens to it.
    static inline std::function<void(const std::string&)> OnNameChanged;

    Engine::InputField* _nameInput = nullptr;
    Engine::LocalizedText* _feedbackLabel = nullptr;
    Engine::Button* _okButton = nullptr;
    Engine::Button* _closeButton = nullptr;
    PlayerInfo* _playerInfo = nullptr;
    NameUpdate _updateName;

    // The term shown for a backend error code.
    static const char* ErrorTerm(int errorCode);

    void OnOk();
    void OnClose();

protected:
    void Start() override;
};

} // namespace Nimbrel::Scene
