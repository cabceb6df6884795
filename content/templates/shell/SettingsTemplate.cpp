/*
 * Builds the settings popup in code and gives the root's Settings component pointers to its parts.
 * BuildSettingsScene puts Settings on the root first, then makes the backdrop and the panel, then
 * fills the panel through small helpers that return the component the caller has to keep. The
 * links are raw pointers to components that live in the scene, so they hold only while those
 * objects exist and keep their addresses as more are added.
 */
#include "content/templates/shell/SettingsTemplate.h"

#include "content/core/UiBuild.h"
#include "engine/AudioMixer.h"
#include "engine/Button.h"
#include "engine/Canvas.h"
#include "engine/Image.h"
#include "engine/LocalizedText.h"
#include "engine/RectTransform.h"
#include "engine/Runtime.h"
#include "engine/Scene.h"
#include "engine/Screen.h"
#include "engine/Text.h"
#include "engine/Toggle.h"
#include "shell/ui/AnimatedToggle.h"
#include "shell/ui/Settings.h"
#include "shell/ui/SettingsView.h"

#include <string>

namespace Nimbrel::Content {

namespace {

Engine::GameObject& Child(Engine::Scene& scene, Engine::GameObject& parent, const std::string& name,
                          Engine::Vector2 size, Engine::Vector2 position) {
    return UiBuild::SizedChild(scene, parent, name, size, position);
}

// Returns the LocalizedText, so a caller can change the term later or reach the object through
// gameObject(). The text takes no taps; they fall through to the button or switch behind it.
Engine::LocalizedText& Caption(Engine::Scene& scene, Engine::GameObject& parent, const std::string& name,
                               const std::string& term) {
    auto& object = Child(scene, parent, name, {300, 60}, {0, 0});
    auto& label = object.AddComponent<Engine::Text>();
    label.alignment = Engine::TextAnchor::MiddleCenter;
    label.raycastTarget = false;
    auto& localized = object.AddComponent<Engine::LocalizedText>();
    localized.SetTerm(term);
    return localized;
}

// Only the button is returned; a caption made here is not handed back to the caller.
Engine::Button& TermButton(Engine::Scene& scene, Engine::GameObject& parent, const std::string& name,
                           Engine::Vector2 position, const std::string& term) {
    auto& object = Child(scene, parent, name, {500, 110}, position);
    object.AddComponent<Engine::Image>().sprite = "settings_button";
    if (!term.empty())
        Caption(scene, object, "Label", term);
    return object.AddComponent<Engine::Button>();
}

// Gives back two components: the Toggle as the result and the AnimatedToggle through the reference
// parameter. BuildSettingsScene passes a field of Settings there, so one call fills both fields.
Engine::Toggle& Switch(Engine::Scene& scene, Engine::GameObject& parent, const std::string& name, float y,
                       AnimatedToggle*& animated) {
    auto& object = Child(scene, parent, name, {220, 100}, {200, y});
    auto& background = object.AddComponent<Engine::Image>();
    background.sprite = "switch_background";
    auto& toggle = object.AddComponent<Engine::Toggle>();
    auto& knob = Child(scene, object, "Knob", {90, 90}, {-55, 0}).AddComponent<Engine::Image>();
    knob.sprite = "switch_knob";
    // The knob ignores taps so that they reach the switch's background, which lies on the same
    // object as the toggle.
    knob.raycastTarget = false;
    auto& anim = object.AddComponent<AnimatedToggle>();
    anim.m_Toggle = &toggle;
    anim.m_Checkmark = &knob;
    anim.m_AnimationTime = 0.15f;
    // Measured from the switch's centre. The knob is 90 wide, so it reaches 55 + 45 = 100 to
    // either side, which leaves 10 free at each end of the 220 wide background.
    anim.m_OffPosition = {-55, 0};
    anim.m_OnPosition = {55, 0};
    anim.m_OnColor = Engine::Color::FromBytes(64, 180, 18, 255);
    anim.m_OffColor = Engine::Color::FromBytes(120, 120, 120, 255);
    anim.m_OnText = &Caption(scene, object, "OnText", "settings_on").gameObject();
    anim.m_OffText = &Caption(scene, object, "OffText", "settings_off").gameObject();
    anim.m_backgroundImage = &background;
    animated = &anim;
    return toggle;
}

} // namespace

void BuildSettingsScene(Engine::Scene& scene) {
    auto& root = scene.CreateObject("Settings");
    root.AddComponent<Engine::Canvas>().sortingOrder = 15;
    auto& settings = root.AddComponent<Scene::Settings>();
    settings._audioMixer = Engine::Runtime::Current().LoadAssetShared<Engine::AudioMixer>(AudioMixerAsset);
    settings._bgmVolume = 0;
    settings._sfxVolume = 0;
    settings._contactUsEndpoint = ContactUsEndpoint;

    auto& backdrop = Child(scene, root, "Background", {0, 0}, {0, 0});
    // With size and offset both zero, anchors at the parent's corners stretch the backdrop over
    // the whole root. It is made before the panel so that the panel draws over it.
    Engine::RectTransform::Of(backdrop)->SetAnchors({0, 0}, {1, 1});
    auto& backdropImage = backdrop.AddComponent<Engine::Image>();
    backdropImage.color = Engine::Color(0, 0, 0, 0.7f);

    // Starts one screen width to the right of centre, so that the view can slide it in. The width
    // is read once, when the scene is built, and a later change of screen size does not move the
    // panel.
    auto& panel = Child(scene, root, "Container", {900, 1400}, {Engine::Screen::width(), 0});
    panel.AddComponent<Engine::Image>().sprite = "settings_panel";
    auto& view = root.AddComponent<SettingsView>();
    view.container = Engine::RectTransform::Of(panel);
    view.background = &backdropImage;
    settings._viewHandler = &view;

    Caption(scene, panel, "Title", "settings_title");
    Caption(scene, panel, "MusicLabel", "settings_music");
    settings._bgmToggle = &Switch(scene, panel, "MusicSwitch", 400, settings._bgmAnimatedToggle);
    Caption(scene, panel, "SoundLabel", "settings_sound");
    settings._sfxToggle = &Switch(scene, panel, "SoundSwitch", 250, settings._sfxAnimatedToggle);

    auto& language = TermButton(scene, panel, "LanguageButton", {0, 50}, "");
    // Made here and not inside TermButton, because Settings keeps this caption's LocalizedText and
    // TermButton would not return it.
    settings._languageLabel = &Caption(scene, language.gameObject(), "Label", "ENGLISH");
    settings._languageButton = &language;
    settings._contactUsButton = &TermButton(scene, panel, "ContactButton", {0, -100}, "CONTACT_US");
    settings._privacyPolicyButton = &TermButton(scene, panel, "PrivacyButton", {0, -250}, "PRIVACY_POLICY");
    settings._changeNameButton = &TermButton(scene, panel, "ChangeNameButton", {0, -400}, "CHANGE_NAME");
    settings._closeButton = &TermButton(scene, panel, "CloseButton", {380, 620}, "");

    auto& version = Child(scene, panel, "Version", {300, 50}, {0, -620}).AddComponent<Engine::Text>();
    version.alignment = Engine::TextAnchor::MiddleCenter;
    settings._versionLabel = &version;
}

} // namespace Nimbrel::Content
