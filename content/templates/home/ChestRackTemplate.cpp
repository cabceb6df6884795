/*
 * Registers what the chest rack needs and builds the rack itself: a row for the chests, a keys
 * panel with the countdown, a video button and a hidden offer to shorten the wait.
 * RegisterChestRackTemplates has to run before BuildChestRack, which loads the registered error
 * terms and passes on the card template's name. The chest cards are not built with the rack;
 * BuildChestView fills each one when the template is used. All the parts end up as references in
 * one ChestContainer.
 */
#include "content/templates/home/ChestRackTemplate.h"

#include "backend/PlayfabErrorMessageKeys.h"
#include "content/core/UiBuild.h"
#include "content/templates/backend/PlayFabTemplate.h"
#include "data/DescriptorContent.h"
#include "data/PlayerInfo.h"
#include "engine/Button.h"
#include "engine/Canvas.h"
#include "engine/CanvasGroup.h"
#include "engine/GameObject.h"
#include "engine/HorizontalLayoutGroup.h"
#include "engine/Image.h"
#include "engine/LocalizationParams.h"
#include "engine/LocalizedText.h"
#include "engine/RectTransform.h"
#include "engine/Runtime.h"
#include "engine/Scene.h"
#include "engine/Text.h"
#include "home/chests/ChestContainer.h"
#include "home/chests/ChestView.h"
#include "home/chests/ReduceKeyTimerView.h"
#include "shell/services/RewardedVideoHandler.h"

#include <memory>
#include <string>

namespace Nimbrel::Content {

namespace {

using UiBuild::Picture;
using UiBuild::SizedChild;
using Code = PlayFab::NimbrelPlayFabErrorCode;

Engine::Text& Label(Engine::Scene& scene, Engine::GameObject& parent, const std::string& name,
                    Engine::Vector2 size, Engine::Vector2 position) {
    auto& object = SizedChild(scene, parent, name, size, position);
    auto& text = object.AddComponent<Engine::Text>();
    text.alignment = Engine::TextAnchor::MiddleCenter;
    // The countdown, captions and other texts must let taps through to whatever lies beneath them.
    text.raycastTarget = false;
    return text;
}

Engine::LocalizedText& TermLabel(Engine::Scene& scene, Engine::GameObject& parent, const std::string& name,
                                 Engine::Vector2 size, Engine::Vector2 position, const std::string& term) {
    auto& text = Label(scene, parent, name, size, position);
    auto& localized = text.gameObject().AddComponent<Engine::LocalizedText>();
    localized.SetTerm(term);
    return localized;
}

Engine::Button& ImageButton(Engine::Scene& scene, Engine::GameObject& parent, const std::string& name,
                            Engine::Vector2 size, Engine::Vector2 position, const std::string& sprite) {
    auto& object = SizedChild(scene, parent, name, size, position);
    Picture(object, sprite, true);
    return object.AddComponent<Engine::Button>();
}

// The terms a failed chest request shows; codes without one show the connection message.
std::shared_ptr<PlayFab::PlayfabErrorMessageKeys> ErrorMessageKeys() {
    auto keys = std::make_shared<PlayFab::PlayfabErrorMessageKeys>();
    // Several codes may share a term: the four that concern broken chest data all show
    // ERROR_CHEST_INVALID. A new code needs an entry here only if it should show something other
    // than the connection message.
    keys->map = {
        {Code::GenericError, "ERROR_GENERIC"},
        {Code::InsufficientKeys, "ERROR_INSUFFICIENT_KEYS"},
        {Code::ChestInstanceNotFound, "ERROR_CHEST_NOT_FOUND"},
        {Code::ChestInvalidContainerData, "ERROR_CHEST_INVALID"},
        {Code::ChestItemDoesntExistInCatalog, "ERROR_CHEST_INVALID"},
        {Code::ChestRewardInvalidContainerData, "ERROR_CHEST_INVALID"},
        {Code::ChestItemHasNoContainer, "ERROR_CHEST_INVALID"},
    };
    return keys;
}

// Template builder: root is created by whoever uses the template, and this fills it. The scene is
// taken from root, so the card lands in the same scene as its owner.
void BuildChestView(Engine::GameObject& root) {
    auto& scene = root.scene();
    UiBuild::Box(root, {0.5f, 0.5f}, {0, 0}, {230, 260});
    auto& picture = SizedChild(scene, root, "Chest", {210, 190}, {0, 25});
    auto& image = Picture(picture, "", true);
    auto& arena = TermLabel(scene, root, "Arena", {230, 50}, {0, -105}, "");
    auto& view = root.AddComponent<Chest::ChestView>();
    view._chestImage = &image;
    view._arenaText = &arena;
    view._chestArenaDescriptor =
        Engine::Runtime::Current().LoadAsset<ChestArenaDescriptors>(ChestArenaDescriptorsAsset);
    // Small is the rack's picture size; the details popup shows the same chest with Large.
    view._chestImageType = ChestImageType::Small;
    Engine::Ref<Chest::ChestView> ref(&view);
    // The button is on the card's root, beside the ChestView whose OnSelected it calls. The Ref is
    // tested first, so a tap that finds the view gone has no effect.
    root.AddComponent<Engine::Button>().onClick.AddListener(
        [ref] {
            if (ref)
                ref->OnSelected();
        },
        &view);
}

// The offer's video button and the rack's share one look: content that dims, and the two faces.
struct VideoButtonParts {
    // VideoButton sets all five pointers before it returns the struct; they refer to objects in
    // the scene, and the struct owns none of them.
    Engine::Button* button = nullptr;
    // Holds the faces and the caption but not the button's own picture, so a change to this group
    // leaves the background as it is.
    Engine::CanvasGroup* content = nullptr;
    Engine::GameObject* enabled = nullptr;
    // Lies in the same spot and at the same size as the enabled face, so one of the two has to be
    // off at any time.
    Engine::GameObject* disabled = nullptr;
    Engine::LocalizationParams* label = nullptr;
};

// Places everything from the button's width, so both sizes in use work. At 460 the icon's centre
// is -230 + 50 = -180 and its right edge -140; the caption is 360 wide around 40 and so begins at
// -140 too. At 420 both edges meet at -120. Changing the icon's size, the 50, the 100 or the 40
// alone breaks that fit.
VideoButtonParts VideoButton(Engine::Scene& scene, Engine::GameObject& parent, Engine::Vector2 size,
                             Engine::Vector2 position, const std::string& term) {
    VideoButtonParts parts;
    parts.button = &ImageButton(scene, parent, "VideoButton", size, position, "Sprites/Home/button_video");
    auto& content = SizedChild(scene, parts.button->gameObject(), "Content", size, {0, 0});
    parts.content = &content.AddComponent<Engine::CanvasGroup>();
    parts.enabled = &SizedChild(scene, content, "Enabled", {80, 80}, {-size.x / 2 + 50, 0});
    Picture(*parts.enabled, "Sprites/Home/video_on");
    parts.disabled = &SizedChild(scene, content, "Disabled", {80, 80}, {-size.x / 2 + 50, 0});
    Picture(*parts.disabled, "Sprites/Home/video_off");
    // A new button starts with its enabled face showing; the component that receives the parts can
    // swap them later.
    parts.disabled->SetActive(false);
    auto& label = TermLabel(scene, content, "Label", {size.x - 100, size.y}, {40, 0}, term);
    parts.label = &label.gameObject().AddComponent<Engine::LocalizationParams>();
    return parts;
}

// Builds the offer panel inside the rack, centred 500 above the rack's middle, and returns it
// hidden.
ReduceKeyTimerView& BuildOffer(Engine::Scene& scene, Engine::GameObject& rack) {
    auto& panel = SizedChild(scene, rack, "ReduceKeyTimer", {900, 600}, {0, 500});
    Picture(panel, "Sprites/Home/popup_panel", true);
    TermLabel(scene, panel, "Title", {800, 80}, {0, 220}, "RV_REDUCE_TIMER_TITLE");
    auto& description =
        TermLabel(scene, panel, "Description", {800, 160}, {0, 80}, "RV_REDUCE_TIMER_DESCRIPTION");
    auto& params = description.gameObject().AddComponent<Engine::LocalizationParams>();
    auto video = VideoButton(scene, panel, {420, 130}, {0, -150}, "RV_REDUCE_TIMER_WATCH");
    auto& back = ImageButton(scene, panel, "BackButton", {100, 100}, {400, 250}, "Sprites/Home/button_close");
    auto& offer = panel.AddComponent<ReduceKeyTimerView>();
    offer._rewardedVideoButton = video.button;
    offer._backButton = &back;
    offer._rewardedVideoButtonContentGroup = video.content;
    offer._rewardedVideoEnable = video.enabled;
    offer._rewardedVideoDisabled = video.disabled;
    // The offer states the time in its description, so it takes the description's parameters and
    // not video.label. The rack's own button does use video.label.
    offer._rewardedVideoReduceTime = &params;
    panel.SetActive(false);
    return offer;
}

} // namespace

// An asset that is already registered is kept, so content supplied earlier under the same name
// wins over these defaults. The card template has no such test and is registered on every call.
void RegisterChestRackTemplates(Engine::Runtime& runtime) {
    if (!runtime.LoadAsset<ChestArenaDescriptors>(ChestArenaDescriptorsAsset))
        runtime.RegisterAsset(ChestArenaDescriptorsAsset,
                              std::make_shared<ChestArenaDescriptors>(DescriptorContent::ChestArenas()));
    if (!runtime.LoadAsset<PlayFab::PlayfabErrorMessageKeys>(PlayfabErrorMessageKeysAsset))
        runtime.RegisterAsset(PlayfabErrorMessageKeysAsset, ErrorMessageKeys());
    runtime.RegisterTemplate(ChestViewTemplate, BuildChestView);
}

ChestContainer& BuildChestRack(Engine::Scene& scene, Engine::GameObject& parent) {
    auto& runtime = Engine::Runtime::Current();
    auto& rack = scene.CreateObject("ChestRack", &parent);
    // Anchored to the middle of the bottom edge, with its centre 560 up. The chest panel is 90
    // above that, at 650, which is where the tutorial's hand taps the first chest.
    UiBuild::Box(rack, {0.5f, 0}, {0, 560}, {1080, 520});
    rack.AddComponent<Engine::Canvas>().overrideSorting = true;

    auto& chests = SizedChild(scene, rack, "ChestPanel", {1040, 300}, {0, 90});
    Picture(chests, "Sprites/Home/chest_panel");
    auto& layout = SizedChild(scene, chests, "Layout", {1000, 280}, {0, 0});
    auto& row = layout.AddComponent<Engine::HorizontalLayoutGroup>();
    // Cards are 230 wide, so four of them with three gaps of 20 take 980 of the layout's 1000
    // units; a fifth would need 1230.
    row.spacing = 20;
    row.childAlignment = Engine::TextAnchor::MiddleCenter;

    // The keys panel spans -515 to -15 and the video panel 15 to 515, so the two stand side by
    // side with a gap of 30 beneath the chests.
    auto& keys = SizedChild(scene, rack, "KeysPanel", {500, 150}, {-265, -175});
    Picture(keys, "Sprites/Home/keys_panel");
    Picture(SizedChild(scene, keys, "KeyIcon", {90, 90}, {-190, 0}), "Sprites/Home/key");
    auto& count = Label(scene, keys, "Keys", {120, 90}, {-90, 0});
    auto& timer = Label(scene, keys, "NextKey", {260, 90}, {110, 0});
    // No term is set here, unlike in TermLabel; the container gets this label as its countdown.
    timer.gameObject().AddComponent<Engine::LocalizedText>();

    auto& videoPanel = SizedChild(scene, rack, "RewardedVideoPanel", {500, 150}, {265, -175});
    Picture(videoPanel, "Sprites/Home/video_panel");
    auto video = VideoButton(scene, videoPanel, {460, 130}, {0, 0}, "RV_REDUCE_TIME_BUTTON");

    auto& offer = BuildOffer(scene, rack);
    auto& ads = scene.CreateObject("RewardedVideo", &rack);

    // Added after the panels, the offer and the video handler's object, because its fields refer
    // to them.
    auto& container = rack.AddComponent<ChestContainer>();
    // Holds the template's name, not a card, so the row stays empty until cards are made from it.
    container._chest = ChestViewTemplate;
    container._layout = &layout;
    container._numberOfKeys = &count;
    container._timeForNextKey = &timer;
    container._playerInfo = runtime.LoadAsset<PlayerInfo>(PlayerInfoAsset);
    container._errorMessageKeys =
        runtime.LoadAsset<PlayFab::PlayfabErrorMessageKeys>(PlayfabErrorMessageKeysAsset);
    container._reduceKeyTimerView = &offer;
    container._rewardedVideoButton = video.button;
    container._rewardedVideoButtonContentGroup = video.content;
    container._rewardedVideoEnable = video.enabled;
    container._rewardedVideoDisabled = video.disabled;
    // Here the time goes into the button's own caption, whose term is RV_REDUCE_TIME_BUTTON.
    container._rewardedVideoReduceTime = video.label;
    container._rewardedVideoHandler = &ads.AddComponent<Talvex::RewardedVideo::RewardedVideoHandler>();
    // These three are the panels as a whole, given as rectangles, while the fields above refer to
    // the parts inside them.
    container._chestContainer = &Engine::RectTransform::Ensure(chests);
    container._keysContainer = &Engine::RectTransform::Ensure(keys);
    container._rewardedVideoContainer = &Engine::RectTransform::Ensure(videoPanel);
    return container;
}

} // namespace Nimbrel::Content
