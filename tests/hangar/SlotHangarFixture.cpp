/*
 * Builds the slot hangar's scenes on the test runtime for a signed-in player and gives tests the
 * means to tap and read them. Open comes first, since it sets the control and feedback pointers
 * that the other helpers use. Taps are turned into screen positions and reads go to the loaded
 * scenes, with Idle in between to let server calls and scene changes finish. StoredDeck bypasses
 * the game's copies and asks the service.
 */
#include "tests/hangar/SlotHangarFixture.h"

#include "content/core/ContentFolder.h"
#include "content/templates/backend/PlayFabTemplate.h"
#include "content/templates/hangar/CraftAnimationTemplate.h"
#include "content/templates/hangar/SlotHangarTemplates.h"
#include "content/templates/shell/ShellContent.h"
#include "engine/EventSystem.h"
#include "engine/Localization.h"
#include "engine/LocalizedText.h"
#include "engine/RectTransform.h"
#include "engine/Scene.h"
#include "engine/Text.h"
#include "hangar/slot/CardView.h"
#include "hangar/slot/InventoryView.h"
#include "shell/scenes/ScenesConfiguration.h"
#include "shell/ui/LoadingViewHandler.h"

#include <memory>

using namespace Talvex::SceneManagement;

namespace {
// Configuration, runtime registration and the Open query all take their index from here, so the
// shift by one stays the same in all three.
constexpr int BuildIndexOf(Nimbrel::SceneManagement::SceneName name) {
    return Nimbrel::SceneManagement::ToInt(name) + 1;
}
// The fixture owns the data assets; the runtime only borrows them.
template <class T> std::shared_ptr<T> Borrowed(T& asset) {
    // The deleter does nothing; a default one would call delete on a fixture member when the last
    // reference goes.
    return std::shared_ptr<T>(&asset, [](T*) {});
}
} // namespace

void SlotHangarFixture::Open(const std::string& deviceId, const std::string& grantJson) {
    // The service must be up before the sign-in, and the runtime is used only once the load is
    // done.
    StartService();
    LoginAndLoad(deviceId, grantJson);
    auto& rt = *runtime;
    Nimbrel::Content::RegisterShellTemplates(rt);
    ASSERT_TRUE(Nimbrel::Content::LoadLocalizationTables(rt).ok());
    rt.Instantiate(Nimbrel::Content::FeedbackTemplate);
    rt.Instantiate(Nimbrel::Content::LoadingTemplate);
    // Found by tag, so the message box has to be instantiated first.
    feedback =
        rt.FindWithTag(Nimbrel::Feedback::FeedbackView::Tag)->GetComponent<Nimbrel::Feedback::FeedbackView>();
    // The screens work on the very objects the tests read, so a change made by a tap is visible in
    // userDeck, playerInfo and records without copying.
    rt.RegisterAsset(Nimbrel::Content::UserDeckAsset, Borrowed(userDeck));
    rt.RegisterAsset(Nimbrel::Content::PlayerInfoAsset, Borrowed(playerInfo));
    rt.RegisterAsset(Nimbrel::Content::MetaInstanceDescriptorsAsset, Borrowed(records));
    Nimbrel::Content::RegisterSlotHangarTemplates(rt);

    auto config = std::make_shared<ScenesConfiguration>();
    config->intInitialScene = SceneName::HANGAR;
    // Each scene is entered twice under one build index: in the configuration for the scene
    // controller and in the runtime, which gets the function that builds it.
    auto add = [&](SceneName name, SceneType type, void (*build)(Engine::Scene&)) {
        config->scenesConfig[name] = {BuildIndexOf(name), type, {}, nullptr};
        rt.RegisterScene({BuildIndexOf(name), Nimbrel::SceneManagement::SceneNameText(name), build});
    };
    add(SceneName::HANGAR, SceneType::MAIN, Nimbrel::Content::BuildHangarScene);
    add(SceneName::HANGAR_DETAILS, SceneType::MAIN, Nimbrel::Content::BuildHangarDetailsScene);
    add(SceneName::CRAFT_ANIMATION, SceneType::POPUP, Nimbrel::Content::BuildCraftAnimationScene);
    auto& root = rt.CreateObject("SceneControl");
    // Kept inactive until the configuration is set, so the controller does not start without
    // knowing its scenes or which one comes first.
    root.SetActive(false);
    control = &root.AddComponent<SceneControl>();
    control->_configuration = config;
    root.SetActive(true);
    Settle();
}

void SlotHangarFixture::Settle() {
    ASSERT_TRUE(Pump([&] { return !control->isChangingMainScene(); }));
    // Two extra frames let the new scene's objects run before a test looks at them.
    runtime->RunFrames(2);
}

void SlotHangarFixture::Tap(const Engine::GameObject& object) {
    const Engine::Vector2 centre = Engine::RectTransform::Of(object)->screenRect().center();
    Engine::EventSystem::Current().Tap(centre);
    runtime->RunFrames(1);
}

Engine::GameObject* SlotHangarFixture::Root(const std::string& name) const {
    // Only top-level objects are compared and the first match wins. Null means no loaded scene has
    // such a root, which callers also use to tell whether a screen is open.
    for (Engine::Scene* scene : runtime->loadedScenes())
        for (Engine::GameObject* object : scene->rootObjects())
            if (object->name() == name)
                return object;
    return nullptr;
}

void SlotHangarFixture::TapPath(const std::string& sceneRoot, const std::string& path) {
    Engine::GameObject* root = Root(sceneRoot);
    ASSERT_NE(root, nullptr) << sceneRoot;
    Engine::GameObject* object = root->Find(path);
    ASSERT_NE(object, nullptr) << sceneRoot << "/" << path;
    // Checks the parents too, so a button inside a hidden panel fails here instead of being tapped
    // unseen.
    ASSERT_TRUE(object->activeInHierarchy()) << sceneRoot << "/" << path;
    Tap(*object);
}

Nimbrel::Hangar::HangarDetails& SlotHangarFixture::Editor() const {
    // Call this only while HANGAR_DETAILS is loaded, as the pointer is dereferenced unchecked.
    return *control->GetScene<Nimbrel::Hangar::HangarDetails>();
}

void SlotHangarFixture::TapCard(const std::string& itemInstanceId) {
    // Looked up by instance, so two hulls of the same item id remain separate cards.
    auto* card = Editor()._inventoryView->CardOf(itemInstanceId);
    ASSERT_NE(card, nullptr) << itemInstanceId;
    Tap(card->gameObject());
}

void SlotHangarFixture::TapPopup(const std::string& button) {
    TapPath("HangarDetails", "Popup/Panel/" + button);
}

bool SlotHangarFixture::Idle() {
    auto* loading = runtime->FindWithTag(Nimbrel::Common::LoadingViewHandler::Tag)
                        ->GetComponent<Nimbrel::Common::LoadingViewHandler>();
    // Both conditions must hold in the same frame. An action refused on the device sends nothing,
    // so this can return almost at once; false means the wait ran out.
    bool idle = Pump([&] { return !loading->isShowing() && !control->isChangingMainScene(); });
    runtime->RunFrames(2);
    return idle;
}

bool SlotHangarFixture::Open(SceneName popup) const {
    Engine::Scene* scene = runtime->GetSceneByBuildIndex(BuildIndexOf(popup));
    // A scene without root objects does not count as open.
    return scene && !scene->rootObjects().empty();
}

std::string SlotHangarFixture::Text(const std::string& sceneRoot, const std::string& path) const {
    Engine::GameObject* root = Root(sceneRoot);
    Engine::GameObject* object = root ? root->Find(path) : nullptr;
    auto* text = object ? object->GetComponent<Engine::Text>() : nullptr;
    // A missing object or label gives a marker such as <no HangarDetails/TopBar/Gold>, so a failed
    // comparison names what was not found.
    return text ? text->text.get() : "<no " + sceneRoot + "/" + path + ">";
}

std::string SlotHangarFixture::MessageTerm() const {
    // The localization key, not the translated text, so checks do not depend on the language.
    return feedback->_messageLocalize->term();
}

std::string SlotHangarFixture::Translated(const std::string& term) const {
    return runtime->localization().TryGetTranslation(term).value_or("<no " + term + ">");
}

bool SlotHangarFixture::MessageShowing() const {
    return feedback->isShowing();
}

std::string SlotHangarFixture::StoredDeck() {
    // Signs in again on every call to get fresh data. A missing payload gives an empty string, but
    // once there is data it must contain a Deck entry.
    auto login = Relogin();
    return login.InfoResultPayload && login.InfoResultPayload->UserReadOnlyData
               ? login.InfoResultPayload->UserReadOnlyData->at("Deck").Value
               : "";
}
