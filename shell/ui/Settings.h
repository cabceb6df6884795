#pragma once

#include "shell/scenes/SceneBase.h"

#include <memory>
#include <string>

class AnimatedToggle;
class SettingsView;
namespace Engine {
class AudioMixer;
class Button;
class LocalizedText;
class Text;
class Toggle;
} // namespace Engine

namespace Nimbrel::Scene {

// The popup SETTINGS: music and sound switches, the language, the version, the contact page, the privacy
// policy and the way to the change-name popup. Every action is reported on the event bus.
class Settings : public Talvex::SceneManagement::SceneBase<Talvex::SceneManagement::SceneContext> {
public:
    // Set on the template.
    SettingsView* _viewHandler = nullptr;
    std::shared_ptr<Engine::AudioMixer> _audioMixer;
    Engine::Toggle* _bgmToggle = nullptr;
    Engine::Toggle* _sfxToggle = nullptr;
    AnimatedToggle* _bgmAnimatedToggle = nullptr;
    AnimatedToggle* _sfxAnimatedToggle = nullptr;
    float _bgmVolume = 0;
    float _sfxVolume = 0;
    Engine::LocalizedText* _languageLabel = nullptr;
    Engine::Text* _versionLabel = nullptr;
    Engine::Button* _languageButton = nullptr;
    Engine::Button* _contactUsButton = nullptr;
    Engine::Button* _privacyPolicyButton = nullptr;
    Engine::Button* _changeNameButton = nullptr;
    Engine::Button* _closeButton = nullptr;
    // Scheme and host of the maker's site.
    std::string _contactUsEndpoint;

    void OnBGMToggleValueChanged(bool isOn);
    void OnSXFToggleValueChanged(bool isOn);
    void OnLanguageButtonClick();
    void ShowContactUs();
    void ShowPrivacyPolicy();
    void ShowDisplayNamePopup();
    void OnCloseButtonClick();
    std::string GetContactUsLink() const;

protected:
    void Awake() override;
    void Start() override;

private:
    void ShowLanguageName();
    void OpenPage(const std::string& url, const std::string& titleTerm, const std::string& type);
};

} // namespace Nimbrel::Scene
