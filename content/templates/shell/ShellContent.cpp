/*
 * Registers the shell's overlays with the runtime: the message box, the busy overlay, the
 * transition layer and one template per transition effect. The three overlay builders tag their
 * root, set its canvas order and link the parts to the component that drives them. The effects
 * come from a JSON table that is read on first use and then kept; the effect id is the index into
 * it, and template name, clip length and animation events all come from the same record.
 * RegisterShellTemplates has to run before these paths are requested.
 */
#include "content/templates/shell/ShellContent.h"

#include "content/core/AudioClipTable.h"
#include "content/core/ContentFile.h"
#include "content/core/ContentFolder.h"
#include "content/core/UiBuild.h"
#include "engine/Animator.h"
#include "engine/AnimatorController.h"
#include "engine/AudioClip.h"
#include "engine/AudioSource.h"
#include "engine/Button.h"
#include "engine/Canvas.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/LocalizationParams.h"
#include "engine/LocalizedText.h"
#include "engine/RectTransform.h"
#include "engine/Runtime.h"
#include "engine/Text.h"
#include "shell/common/VFXEventDispatcher.h"
#include "shell/common/VFXFullscreenController.h"
#include "shell/ui/FeedbackView.h"
#include "shell/ui/LoadingViewHandler.h"

#include <cassert>
#include <memory>

namespace Nimbrel::Content {

namespace {
using Engine::GameObject;
using Engine::RectTransform;
using Engine::Vector2;
using UiBuild::Box;
using UiBuild::Child;
using UiBuild::Stretch;

// The id itself is the index. The loader has checked that there is one record per id, and at()
// throws for a value outside the table instead of reading past its end.
const FullscreenEffectRecord& Effect(FullscreenVFXType type) {
    return FullscreenEffects().effects.at(static_cast<std::size_t>(type));
}

Engine::Image& AddImage(GameObject& o, const std::string& sprite,
                        Engine::Color color = Engine::Color::White()) {
    auto& image = o.AddComponent<Engine::Image>();
    image.sprite = sprite;
    image.color = color;
    return image;
}

// A label that fills its parent and lets taps through to it.
GameObject& Label(GameObject& parent, const std::string& name, int fontSize) {
    auto& label = Child(parent, name);
    Stretch(label);
    auto& text = label.AddComponent<Engine::Text>();
    text.fontSize = fontSize;
    text.alignment = Engine::TextAnchor::MiddleCenter;
    text.raycastTarget = false;
    label.AddComponent<Engine::LocalizedText>();
    return label;
}

// The caption's LocalizedText goes out through the reference parameter, so the view holds it and
// can change the button's wording.
Engine::Button& CaptionButton(GameObject& parent, const std::string& name, Vector2 position,
                              Engine::LocalizedText*& caption) {
    auto& o = Child(parent, name);
    Box(o, {0.5f, 0}, position, {340, 120});
    AddImage(o, "feedback_button");
    auto& button = o.AddComponent<Engine::Button>();
    caption = Label(o, "Label", 44).GetComponent<Engine::LocalizedText>();
    return button;
}

// Root canvas, then: Content (active while a message shows) with the full-screen outside catcher
// behind the box, and the box with its title strip, message and two buttons.
void BuildFeedback(GameObject& root) {
    root.SetTag(Feedback::FeedbackView::Tag);
    root.AddComponent<Engine::Canvas>().sortingOrder = FeedbackSortingOrder;
    root.AddComponent<Engine::AudioSource>().playOnAwake = false;
    auto& view = root.AddComponent<Feedback::FeedbackView>();
    view._cantDoAudioClip = Engine::Runtime::Current().LoadAssetShared<Engine::AudioClip>(CantDoSound);

    auto& content = Child(root, "Content");
    Stretch(content);
    view._content = &content;

    // A sibling of the box and made before it, so the box lies on top: a tap on the box does not
    // reach this button, a tap beside it does.
    auto& outside = Child(content, "OutsideClick");
    Stretch(outside);
    AddImage(outside, "", {0, 0, 0, 0.6f});
    view._outsideClickButton = &outside.AddComponent<Engine::Button>();

    auto& box = Child(content, "Box");
    view._boxTransform = &Box(box, {0.5f, 0.5f}, {0, 0}, {860, 640});
    AddImage(box, "feedback_box");

    auto& title = Child(box, "Title");
    auto& titleRect = RectTransform::Ensure(title);
    titleRect.SetAnchors({0, 1}, {1, 1});
    titleRect.SetPivot({0.5f, 1});
    titleRect.SetSizeDelta({0, 120});
    titleRect.SetAnchoredPosition({0, 0});
    view._titleTransform = &titleRect;
    AddImage(title, "feedback_title_strip");
    view._titleLocalize = Label(title, "Label", 52).GetComponent<Engine::LocalizedText>();

    auto& message = Label(box, "Message", 40);
    auto& messageRect = *RectTransform::Of(message);
    // Label stretches the text over the box, so these are insets: 860 - 80 = 780 wide and 640 -
    // 340 = 300 high. The shift of 30 raises it towards the title, away from the buttons.
    messageRect.SetSizeDelta({-80, -340});
    messageRect.SetAnchoredPosition({0, 30});
    view._messageLocalize = message.GetComponent<Engine::LocalizedText>();
    view._messageLabel = message.GetComponent<Engine::Text>();
    view._messageParamsManager = &message.AddComponent<Engine::LocalizationParams>();

    view._cancelButton = &CaptionButton(box, "CancelButton", {-200, 100}, view._cancelButtonLocalize);
    view._confirmationButton =
        &CaptionButton(box, "ConfirmButton", {200, 100}, view._confirmationButtonLocalize);
}

void BuildLoading(GameObject& root) {
    root.SetTag(Common::LoadingViewHandler::Tag);
    root.AddComponent<Engine::Canvas>().sortingOrder = LoadingSortingOrder;
    // The handler sits on the root, which stays active, so it can still switch the container on
    // after the container has been turned off below.
    auto& handler = root.AddComponent<Common::LoadingViewHandler>();
    auto& container = Child(root, "Container");
    Stretch(container);
    // Blocks every tap below while it shows.
    AddImage(container, "", {0, 0, 0, 0.5f});
    auto& spinner = Child(container, "Spinner");
    Box(spinner, {0.5f, 0.5f}, {0, 0}, {160, 160});
    AddImage(spinner, "loading_spinner").raycastTarget = false;
    container.SetActive(false);
    handler._container = &container;
}

void BuildFullscreenVFX(GameObject& root) {
    root.SetTag(VFXFullscreenController::Tag);
    root.AddComponent<Engine::Canvas>().sortingOrder = VFXFullscreenController::SortingOrderUnderMenuBar;
    auto& controller = root.AddComponent<VFXFullscreenController>();
    auto& container = Child(root, "Container");
    Stretch(container);
    controller._VFXContainer = &container;
    // Pushed in id order so that the position in the list is the effect id. The paths match the
    // registered ones because both come from FullscreenEffectTemplate.
    for (int type = 0; type < FullscreenVFXTypeCount; ++type)
        controller._vfxTemplates.push_back(FullscreenEffectTemplate(static_cast<FullscreenVFXType>(type)));
}

// Describes an animation with one state that plays once and leads to no other. Its events mark
// both ends: a clip length of 0.5 gives OnStart at 0 and OnComplete at 0.5.
std::shared_ptr<const Engine::AnimatorController> EffectController(const FullscreenEffectRecord& effect) {
    auto controller = std::make_shared<Engine::AnimatorController>();
    controller->name = effect.name;
    controller->states.push_back(
        {.Name = effect.name,
         .Length = effect.clipLength,
         .Loop = false,
         .Next = {},
         .Events = {{.Name = "OnStart", .Time = 0}, {.Name = "OnComplete", .Time = effect.clipLength}}});
    return controller;
}
} // namespace

// A read error passes through unchanged. A table that parses but has too few or too many records
// becomes an error as well, which Effect relies on. Only the number is checked, so the records
// must stand in the order of the enum.
Engine::Result<FullscreenEffectTable> LoadFullscreenEffects(const std::filesystem::path& contentFolder) {
    const auto file = contentFolder / kFullscreenEffectsFile;
    auto table = ReadContentFile<FullscreenEffectTable>(file);
    if (table && table->effects.size() != static_cast<std::size_t>(FullscreenVFXTypeCount))
        return Engine::Error{file.string() + ": $.effects: expected one effect per id, " +
                             std::to_string(FullscreenVFXTypeCount) + " in all"};
    return table;
}

const FullscreenEffectTable& FullscreenEffects() {
    // The local static is loaded on the first call and stays in place, so references to its
    // records remain valid. LoadedOrStop unwraps the Result, so callers have no error to handle.
    static const FullscreenEffectTable table = LoadedOrStop(LoadFullscreenEffects(ContentFolder()));
    return table;
}

std::string FullscreenEffectTemplate(FullscreenVFXType type) {
    return std::string(FullscreenVFXTemplate) + "/" + Effect(type).name;
}

// The same number that EffectController uses for OnComplete, so waiting by time and waiting for
// the event agree.
float FullscreenEffectClipLength(FullscreenVFXType type) {
    return Effect(type).clipLength;
}

void RegisterShellTemplates(Engine::Runtime& runtime) {
    runtime.RegisterAsset(CantDoSound, AudioClipOf("cant_do"));
    runtime.RegisterTemplate(FeedbackTemplate, BuildFeedback);
    runtime.RegisterTemplate(LoadingTemplate, BuildLoading);
    runtime.RegisterTemplate(FullscreenVFXTemplate, BuildFullscreenVFX);
    for (int type = 0; type < FullscreenVFXTypeCount; ++type) {
        const auto& effect = Effect(static_cast<FullscreenVFXType>(type));
        auto controller = EffectController(effect);
        // The lambda outlives this turn of the loop, so it captures the sprite and the controller
        // by value. Objects made from one template share one controller.
        std::string sprite = effect.sprite;
        runtime.RegisterTemplate(FullscreenEffectTemplate(static_cast<FullscreenVFXType>(type)),
                                 [controller, sprite](GameObject& root) {
                                     Stretch(root);
                                     // Covers the screen, so taps wait until the transition is over.
                                     AddImage(root, sprite);
                                     // Added before the animator, so the dispatcher is in place by
                                     // the time OnStart can be raised at time 0.
                                     root.AddComponent<VFXEventDispatcher>();
                                     root.AddComponent<Engine::Animator>(controller);
                                 });
    }
}

} // namespace Nimbrel::Content
