/*
 * Opens the settings popup through the scene controller and checks what a player's actions do to
 * the mixer, the stored settings, the language, the opened web pages and the analytics events. The
 * fixture prepares a localization table, device facts, an audio mixer and three scenes, loads the
 * intro and only then subscribes to the events. Each event becomes one line of text, so a test can
 * compare a whole sequence. Tests clear that list after opening the popup when the opening events
 * do not matter.
 */
#include "content/templates/shell/SettingsTemplate.h"
#include "engine/AudioMixer.h"
#include "engine/Button.h"
#include "engine/InAppBrowser.h"
#include "engine/LocalizedText.h"
#include "engine/PerRuntime.h"
#include "engine/Text.h"
#include "engine/Toggle.h"
#include "shell/analytics/EventBroadcaster.h"
#include "shell/scenes/SceneControl.h"
#include "shell/scenes/SceneName.h"
#include "shell/ui/Settings.h"
#include "tests/support/EngineFixture.h"

#include <string>
#include <vector>

using Nimbrel::SceneManagement::SceneName;
using namespace Talvex::SceneManagement;

namespace {

// Fills the intro and change-name scenes, where the tests need a loaded screen but no behaviour.
class PlainScreen : public SceneBase<SceneContext> {};

// Tab-separated: the header gives each language's name and code, and a row holds a term followed
// by its texts in that order. BACK in "es" therefore gives "Volver". The header order is also the
// order in which the language button steps.
const char* const kTable =
    "Term\tEnglish [en-US]\tPortuguês [pt-BR]\tEspañol [es]\n"
    "CONTACT_US\tContact us\tFale conosco\tContacto\n"
    "BACK\tBack\tVoltar\tVolver\n"
    "lang-short-name\ten\tpt\tes\n"
    "privacy-policy-link\thttps://www.nimbrel.example/privacy\thttps://www.nimbrel.example/pt/"
    "privacy\thttps://www.nimbrel.example/es/privacy\n"
    "PRIVACY_POLICY\tPrivacy policy\tPrivacidade\tPrivacidad\n";

class SettingsPopupTest : public EngineFixture {
protected:
    SettingsPopupTest() {
        EXPECT_TRUE(rt().localization().LoadTable(kTable).ok());
        // A static pointer into this fixture's runtime, so the destructor has to reset it before
        // the runtime goes away.
        Engine::LocalizedText::SetLocalization(&rt().localization());
        rt().application().version = "1.4.0";
        // The contact test searches the opened address for the first sixteen characters of this
        // identifier, so change both together.
        Engine::Device device("0123456789abcdef0123456789abcdef");
        device.deviceModel = "Maker Phone 7";
        device.operatingSystem = "Android OS 14 / API-34";
        rt().SetDevice(device);
        // The mixer is ready at this point because member initializers run before the
        // constructor's body.
        rt().RegisterAsset(Nimbrel::Content::AudioMixerAsset, mixer);

        auto config = std::make_shared<ScenesConfiguration>();
        config->intInitialScene = SceneName::INTRO;
        config->scenesConfig[SceneName::INTRO] = {1, SceneType::MAIN, {}, nullptr};
        config->scenesConfig[SceneName::SETTINGS] = {2, SceneType::POPUP, {}, nullptr};
        config->scenesConfig[SceneName::CHANGE_NAME] = {3, SceneType::POPUP, {}, nullptr};
        rt().RegisterScene(
            {1, "Intro", [](Engine::Scene& s) { s.CreateObject("Intro").AddComponent<PlainScreen>(); }});
        rt().RegisterScene({2, "Settings", Nimbrel::Content::BuildSettingsScene});
        rt().RegisterScene(
            {3, "ChangeName", [](Engine::Scene& s) { s.CreateObject("Name").AddComponent<PlainScreen>(); }});
        auto& root = Make("Root");
        root.SetActive(false);
        control = &root.AddComponent<SceneControl>();
        control->_configuration = config;
        root.SetActive(true);
        // The intro loads before the subscriptions exist, so its start-up leaves nothing in
        // events.
        rt().RunFrames(5);
        for (const char* name : {"app_popup_view", "view_config_screen", "app_setting_change",
                                 "app_external_link", "app_popup_close"})
            subscriptions.push_back(EventBroadcaster::Subscribe(
                name, [this](const std::string& n, EventBroadcaster::Parameters* p) {
                    // The line is the event name followed by " key=value" for each parameter. An
                    // event without parameters, such as view_config_screen, is the bare name.
                    std::string line = n;
                    if (p)
                        for (const auto& [k, v] : *p)
                            line += " " + k + "=" + v;
                    events.push_back(line);
                }));
    }
    ~SettingsPopupTest() override { Engine::LocalizedText::SetLocalization(nullptr); }

    // The returned reference is valid until the popup is unloaded. After closing it, call Open()
    // again for the new screen.
    Nimbrel::Scene::Settings& Open() {
        control->LoadPopupScene(SceneName::SETTINGS, nullptr, nullptr);
        // Half a second covers the loading and the entry of the panel.
        rt().RunFor(0.5);
        return *control->GetScene<Nimbrel::Scene::Settings>();
    }
    float Volume(const char* parameter) {
        // Starts at 1, a value that no test expects, so a missing parameter cannot pass for 0 or
        // -80.
        float value = 1;
        EXPECT_TRUE(mixer->GetFloat(parameter, value));
        return value;
    }

    std::shared_ptr<Engine::AudioMixer> mixer = std::make_shared<Engine::AudioMixer>(
        "Mixer", std::map<std::string, float>{{"BGMVolume", 0}, {"SFXVolume", 0}},
        std::vector<std::string>{});
    SceneControl* control = nullptr;
    std::vector<std::string> events;
    // Declared after events and therefore destroyed first, while the list that the handlers write
    // to still exists.
    std::vector<Engine::Connection> subscriptions;
};

} // namespace

TEST_F(SettingsPopupTest, FreshInstallShowsBothSwitchesOnAndStoresNothing) {
    auto& settings = Open();
    EXPECT_TRUE(settings._bgmToggle->isOn());
    EXPECT_TRUE(settings._sfxToggle->isOn());
    // Missing keys count as switched on, and merely showing the popup must not write them.
    EXPECT_FALSE(rt().settings().HasKey("bgm_muted"));
    EXPECT_FALSE(rt().settings().HasKey("sfx_muted"));
    EXPECT_EQ(events, (std::vector<std::string>{"app_popup_view name=settings location=lobby",
                                                "view_config_screen"}));
    EXPECT_TRUE(log.Contains("INITIAL VALUE: English"));
    // The label's term is the language name in capitals: "English" becomes "ENGLISH".
    EXPECT_EQ(settings._languageLabel->term(), "ENGLISH");
    EXPECT_EQ(settings._versionLabel->text, "v1.4.0");
    EXPECT_TRUE(settings._bgmToggle->gameObject().Find("OnText")->activeSelf());
    EXPECT_FALSE(settings._bgmToggle->gameObject().Find("OffText")->activeSelf());
}

TEST_F(SettingsPopupTest, SwitchesSetTheMixerStoreAndReport) {
    auto& settings = Open();
    events.clear();
    settings._bgmToggle->Click();
    EXPECT_EQ(Volume("BGMVolume"), -80);
    // Under these keys 0 is stored for switched off and 1 for switched on, whatever the key name
    // suggests. The default of -1 tells a missing key from both.
    EXPECT_EQ(rt().settings().GetInt("bgm_muted", -1), 0);
    settings._sfxToggle->Click();
    EXPECT_EQ(Volume("SFXVolume"), -80);
    settings._sfxToggle->Click();
    EXPECT_EQ(Volume("SFXVolume"), 0);
    EXPECT_EQ(rt().settings().GetInt("sfx_muted", -1), 1);
    EXPECT_EQ(events, (std::vector<std::string>{
                          "app_setting_change name=music old_value=on new_value=off",
                          "app_setting_change name=sound_effects old_value=on new_value=off",
                          "app_setting_change name=sound_effects old_value=off new_value=on",
                      }));
    // The mixer, the store and the events change within the click, but the switch's text needs
    // some time to follow.
    rt().RunFor(0.3);
    EXPECT_TRUE(settings._bgmToggle->gameObject().Find("OffText")->activeSelf());
}

TEST_F(SettingsPopupTest, LanguageCyclesThroughTheCodesWithRegions) {
    // Set before the popup opens, because the label takes its first term from the current
    // language.
    ASSERT_TRUE(rt().localization().SetCurrentLanguageCode("pt-BR"));
    auto& settings = Open();
    EXPECT_EQ(settings._languageLabel->term(), "PORTUGUÊS");
    events.clear();
    settings.OnLanguageButtonClick();
    EXPECT_EQ(rt().localization().currentLanguageCode(), "es");
    EXPECT_EQ(rt().settings().GetString("game_language"), "es");
    // The capitals must cover accented letters too, so "Español" gives "ESPAÑOL".
    EXPECT_EQ(settings._languageLabel->term(), "ESPAÑOL");
    settings.OnLanguageButtonClick();
    // "es" is the last column of the table, so the next click wraps round to the first. The full
    // code with its region is stored, while the events carry the display names.
    EXPECT_EQ(rt().localization().currentLanguageCode(), "en-US");
    EXPECT_EQ(rt().settings().GetString("game_language"), "en-US");
    EXPECT_EQ(settings._languageLabel->term(), "ENGLISH");
    EXPECT_EQ(events, (std::vector<std::string>{
                          "app_setting_change name=language old_value=Português new_value=Español",
                          "app_setting_change name=language old_value=Español new_value=English",
                      }));
}

TEST_F(SettingsPopupTest, ContactPageCarriesTheDeviceFactsButNeverItsIdentifier) {
    ASSERT_TRUE(rt().localization().SetCurrentLanguageCode("es"));
    auto& settings = Open();
    events.clear();
    settings.ShowContactUs();
    // A reference to the browser's own list, so the second page shows up in it below without
    // another lookup.
    const auto& pages = Engine::PerRuntime<Engine::InAppBrowser>().openedPages();
    ASSERT_EQ(pages.size(), 1u);
    // Values are percent-encoded: a space becomes %20 and a slash %2F, so "14 / API" turns into
    // "14%20%2F%20API".
    EXPECT_EQ(pages[0].Url,
              "https://support.nimbrel.example/site/contactus/view?game=NIMBREL&gameName=NIMBREL"
              "&appName=NIMBREL&application=NIMBREL&lang=es&deviceDimensions=1080x1920"
              "&appVersion=1.4.0&deviceModel=Maker%20Phone%207"
              "&osVersion=Android%20OS%2014%20%2F%20API-34&isApp=true");
    EXPECT_EQ(pages[0].Url.find("0123456789abcdef"), std::string::npos);
    EXPECT_EQ(pages[0].Url.find("deviceId"), std::string::npos);
    Engine::InAppBrowserOptions options;
    // The title and the back text are the Spanish entries of CONTACT_US and BACK. The whole
    // options object is compared, so a changed field fails the test.
    options.PageTitle = "Contacto";
    options.BackButtonText = "Volver";
    options.BarBackgroundColor = "#000000";
    options.TextColor = "#FFFFFF";
    options.HidesHistoryButtons = true;
    options.TitleFontSize = "16";
    options.BackButtonFontSize = "14";
    EXPECT_EQ(pages[0].Options, options);

    settings.ShowPrivacyPolicy();
    ASSERT_EQ(pages.size(), 2u);
    // The address itself is a localized term, so the language picks the page.
    EXPECT_EQ(pages[1].Url, "https://www.nimbrel.example/es/privacy");
    EXPECT_EQ(pages[1].Options.PageTitle, "Privacidad");
    EXPECT_EQ(events,
              (std::vector<std::string>{
                  "app_external_link context=external_link location=null type=contact_us subtype=link",
                  "app_external_link context=external_link location=null type=privacy_policy subtype=link",
              }));
}

TEST_F(SettingsPopupTest, ClosingAndChangingNameUnloadAfterTheExit) {
    auto& settings = Open();
    events.clear();
    settings.OnCloseButtonClick();
    // The close event is sent with the click, before the exit animation has run.
    EXPECT_EQ(events,
              std::vector<std::string>{"app_popup_close name=settings location=lobby dismissed=TRUE"});
    EXPECT_TRUE(control->IsRegistered(SceneName::SETTINGS)) << "the panel slides out first";
    rt().RunFor(0.5);
    EXPECT_FALSE(control->IsRegistered(SceneName::SETTINGS));

    // The first screen is gone by now, so its reference must not be used any more.
    auto& again = Open();
    events.clear();
    again.ShowDisplayNamePopup();
    // Long enough for the panel to leave and for the change-name popup to load.
    rt().RunFor(0.5);
    EXPECT_FALSE(control->IsRegistered(SceneName::SETTINGS));
    EXPECT_TRUE(control->IsRegistered(SceneName::CHANGE_NAME));
    // Leaving for another popup is reported as dismissed=FALSE with the action, while the close
    // button gives dismissed=TRUE and no action.
    EXPECT_EQ(events, std::vector<std::string>{
                          "app_popup_close name=settings location=lobby dismissed=FALSE action=change_name"});
}
