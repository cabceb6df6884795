/*
 * Runs the settings popup: sound switches, language, contact and privacy pages, name change and
 * closing. Awake wires the controls and fills them from stored settings, and Start shows the view.
 * A changed setting is applied to the running engine, stored, and then broadcast as an analytics
 * event. The two ways out of the popup hand their scene change to the view handler's Hide, or run
 * it directly when there is no handler.
 */
#include "shell/ui/Settings.h"

#include "engine/AudioMixer.h"
#include "engine/Button.h"
#include "engine/InAppBrowser.h"
#include "engine/LocalizedText.h"
#include "engine/Log.h"
#include "engine/PerRuntime.h"
#include "engine/Runtime.h"
#include "engine/Screen.h"
#include "engine/Text.h"
#include "engine/Toggle.h"
#include "platform/UriEscape.h"
#include "shell/analytics/EventBroadcaster.h"
#include "shell/common/SettingsStoreUtil.h"
#include "shell/scenes/SceneControl.h"
#include "shell/scenes/SceneName.h"
#include "shell/ui/AnimatedToggle.h"
#include "shell/ui/SettingsView.h"

#include <algorithm>
#include <cctype>
#include <cstddef>
#include <utility>

namespace Nimbrel::Scene {

namespace {

using SceneManagement::SceneName;

// Upper case of ASCII and of the Latin-1 letters (U+00E0 to U+00FE in UTF-8), which the language names use.
std::string Upper(std::string text) {
    // Works on UTF-8 bytes, where these letters are 0xC3 plus one more byte. For example, "é" is
    // C3 A9, and A9 - 20 gives C3 89, "É".
    for (std::size_t i = 0; i < text.size(); ++i) {
        auto c = static_cast<unsigned char>(text[i]);
        if (c < 0x80) {
            text[i] = static_cast<char>(std::toupper(c));
        } else if (c == 0xC3 && i + 1 < text.size()) {
            auto next = static_cast<unsigned char>(text[i + 1]);
            // B7 is the division sign, which has no upper case. BF, "ÿ", is left out because its
            // capital lies outside Latin-1.
            if (next >= 0xA0 && next <= 0xBE && next != 0xB7)
                text[i + 1] = static_cast<char>(next - 0x20);
            // Steps over the second byte, which has been dealt with and is not a character of its
            // own.
            ++i;
        }
    }
    return text;
}

// A term without a translation comes back unchanged, so callers get the term itself as text.
std::string Translate(const std::string& term) {
    return Engine::Runtime::Current().localization().TryGetTranslation(term).value_or(term);
}

// The shared path of both sound switches: mixer level, stored setting, event. Without a mixer the
// choice is still stored and reported.
void Switch(const std::shared_ptr<Engine::AudioMixer>& mixer, const char* parameter, float onVolume,
            const char* key, const char* name, bool isOn) {
    if (mixer)
        mixer->SetFloat(parameter, isOn ? onVolume : -80.0f);
    // The key holds the switch position itself, whatever its name suggests: true under "sfx_muted"
    // means the switch is on.
    SettingsStoreUtil::SetBool(key, isOn);
    // The old value is not looked up; it is taken as the opposite of the new one, since this runs
    // when a switch changes.
    EventBroadcaster::Broadcast(
        "app_setting_change",
        {{"name", name}, {"old_value", isOn ? "off" : "on"}, {"new_value", isOn ? "on" : "off"}});
}

} // namespace

void Settings::Awake() {
    // The template only places the buttons; their taps are this popup's to handle.
    for (auto [button, action] : {std::pair{_languageButton, &Settings::OnLanguageButtonClick},
                                  std::pair{_contactUsButton, &Settings::ShowContactUs},
                                  std::pair{_privacyPolicyButton, &Settings::ShowPrivacyPolicy},
                                  std::pair{_changeNameButton, &Settings::ShowDisplayNamePopup},
                                  std::pair{_closeButton, &Settings::OnCloseButtonClick}})
        if (button)
            button->onClick.AddListener([this, action] { (this->*action)(); }, this);
    // Reported from Awake, so the view event goes out before Start shows the popup.
    EventBroadcaster::Broadcast("app_popup_view", {{"name", "settings"}, {"location", "lobby"}});
    ShowLanguageName();
    Engine::Log::Info("INITIAL VALUE: " + Engine::Runtime::Current().localization().currentLanguageName());
    EventBroadcaster::Broadcast("view_config_screen");

    // Set the switches before listening to them, so opening the popup stores and reports nothing.
    if (_sfxToggle) {
        // The default of true makes a switch that was never touched show as on.
        _sfxToggle->SetIsOnWithoutNotify(SettingsStoreUtil::GetBool("sfx_muted", true));
        // The silent set above raises no event, so the animated part is told directly to match the
        // switch.
        if (_sfxAnimatedToggle)
            _sfxAnimatedToggle->ToggleValueChanged(_sfxToggle);
    }
    if (_bgmToggle) {
        _bgmToggle->SetIsOnWithoutNotify(SettingsStoreUtil::GetBool("bgm_muted", true));
        if (_bgmAnimatedToggle)
            _bgmAnimatedToggle->ToggleValueChanged(_bgmToggle);
    }
    if (_bgmToggle)
        _bgmToggle->onValueChanged.AddListener([this](bool isOn) { OnBGMToggleValueChanged(isOn); }, this);
    if (_sfxToggle)
        _sfxToggle->onValueChanged.AddListener([this](bool isOn) { OnSXFToggleValueChanged(isOn); }, this);

    if (_versionLabel)
        _versionLabel->text = "v" + Engine::Runtime::Current().application().version;
}

void Settings::Start() {
    if (_viewHandler)
        _viewHandler->Show();
}

void Settings::OnBGMToggleValueChanged(bool isOn) {
    Switch(_audioMixer, "BGMVolume", _bgmVolume, "bgm_muted", "music", isOn);
}

void Settings::OnSXFToggleValueChanged(bool isOn) {
    Switch(_audioMixer, "SFXVolume", _sfxVolume, "sfx_muted", "sound_effects", isOn);
}

// Moves to the next language in the table's order and wraps at the end. With three codes, index 2
// gives (2 + 1) % 3 = 0; a current code not in the list also gives 0.
void Settings::OnLanguageButtonClick() {
    auto& localization = Engine::Runtime::Current().localization();
    auto codes = localization.GetLanguageCodes();
    if (codes.empty())
        return; // no table loaded: nothing to cycle through
    auto it = std::find(codes.begin(), codes.end(), localization.currentLanguageCode());
    std::size_t next =
        it == codes.end() ? 0 : (static_cast<std::size_t>(it - codes.begin()) + 1) % codes.size();
    // Read before the switch, because the event below needs both the old and the new name.
    std::string oldName = localization.currentLanguageName();
    if (auto set = localization.SetCurrentLanguageCode(codes[next]); !set) {
        Engine::Log::Error("Settings: could not change the language: " + set.error().Message);
        // Nothing has been stored or reported at this point, and the label keeps showing the old
        // name.
        return;
    }
    // A failed write is only logged: the new language stays in use for this run, and the event and
    // label still follow it.
    if (auto stored = Engine::Runtime::Current().settings().SetString("game_language", codes[next]); !stored)
        Engine::Log::Error("Settings: could not store \"game_language\": " + stored.error().Message);
    EventBroadcaster::Broadcast(
        "app_setting_change",
        {{"name", "language"}, {"old_value", oldName}, {"new_value", localization.currentLanguageName()}});
    ShowLanguageName();
}

void Settings::ShowLanguageName() {
    // The upper-cased language name is itself passed as the term, so the label is set through
    // localization rather than as raw text.
    if (_languageLabel)
        _languageLabel->SetTerm(Upper(Engine::Runtime::Current().localization().currentLanguageName()));
}

std::string Settings::GetContactUsLink() const {
    auto& runtime = Engine::Runtime::Current();
    auto& device = runtime.device();
    using Platform::EscapeDataString;
    // The casts drop any fraction, giving a plain form such as 1080x1920.
    std::string dimensions = std::to_string(static_cast<int>(Engine::Screen::width())) + "x" +
                             std::to_string(static_cast<int>(Engine::Screen::height()));
    // The device identifier is the account's only login credential, so it never goes to an outside page.
    return _contactUsEndpoint + "/site/contactus/view" + "?game=NIMBREL&gameName=NIMBREL&appName=NIMBREL" +
           "&application=NIMBREL" + "&lang=" + Translate("lang-short-name") +
           "&deviceDimensions=" + EscapeDataString(dimensions) +
           "&appVersion=" + EscapeDataString(runtime.application().version) +
           "&deviceModel=" + EscapeDataString(device.deviceModel) +
           "&osVersion=" + EscapeDataString(device.operatingSystem) + "&isApp=true";
}

void Settings::ShowContactUs() {
    OpenPage(GetContactUsLink(), "CONTACT_US", "contact_us");
}

void Settings::ShowPrivacyPolicy() {
    // The address is itself a localized term, so each language can point to its own page.
    OpenPage(Translate("privacy-policy-link"), "PRIVACY_POLICY", "privacy_policy");
}

void Settings::OpenPage(const std::string& url, const std::string& titleTerm, const std::string& type) {
    Engine::InAppBrowserOptions options;
    options.PageTitle = Translate(titleTerm);
    options.BackButtonText = Translate("BACK");
    options.BarBackgroundColor = "#000000";
    options.TextColor = "#FFFFFF";
    options.HidesHistoryButtons = true;
    options.TitleFontSize = "16";
    options.BackButtonFontSize = "14";
    // A page that fails to open is only logged. The event below is sent either way, so it counts
    // requests, not pages opened.
    if (auto opened = Engine::PerRuntime<Engine::InAppBrowser>().Open(url, options); !opened)
        Engine::Log::Warning("Settings: the page did not open: " + opened.error().Message);
    EventBroadcaster::Broadcast(
        "app_external_link",
        {{"context", "external_link"}, {"location", "null"}, {"type", type}, {"subtype", "link"}});
}

void Settings::OnCloseButtonClick() {
    // Captures nothing, so it does not depend on this component still existing when the handler
    // runs it.
    auto close = [] {
        if (auto* control = Talvex::SceneManagement::SceneControl::Instance())
            control->UnloadPopupScene(SceneName::SETTINGS);
    };
    if (_viewHandler)
        _viewHandler->Hide(close);
    else
        close();
    EventBroadcaster::Broadcast("app_popup_close",
                                {{"name", "settings"}, {"location", "lobby"}, {"dismissed", "TRUE"}});
}

void Settings::ShowDisplayNamePopup() {
    // Unloads this popup before asking for the name popup. SceneControl is looked up when the
    // lambda runs, and with none neither step happens.
    auto next = [] {
        auto* control = Talvex::SceneManagement::SceneControl::Instance();
        if (!control)
            return;
        control->UnloadPopupScene(SceneName::SETTINGS);
        control->LoadPopupScene(SceneName::CHANGE_NAME, nullptr, nullptr);
    };
    if (_viewHandler)
        _viewHandler->Hide(next);
    else
        next();
    // Carries dismissed as FALSE plus an action, which tells this exit apart from the close
    // button's event.
    EventBroadcaster::Broadcast(
        "app_popup_close",
        {{"name", "settings"}, {"location", "lobby"}, {"dismissed", "FALSE"}, {"action", "change_name"}});
}

} // namespace Nimbrel::Scene
