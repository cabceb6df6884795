/*
 * Builds the debug panel under a given parent and returns its root. Small helpers make positioned
 * children, labels and tappable pictures, and the panel's controls are put together from them.
 * Each handler component then gets pointers to the buttons, labels and images it works with. These
 * pointers lead only to objects inside the panel, so it can be created and destroyed as one piece.
 */
#include "content/templates/shell/DebugPanelTemplate.h"

#include "engine/Button.h"
#include "engine/Image.h"
#include "engine/RectTransform.h"
#include "engine/Runtime.h"
#include "engine/Slider.h"
#include "engine/Text.h"
#include "shell/debug/DebugModeActivator.h"
#include "shell/debug/DebugModeFPSHandler.h"
#include "shell/debug/DebugModeHandle.h"
#include "shell/debug/DebugModeRateBox.h"
#include "shell/debug/DebugModeTimeScaleHandler.h"
#include "shell/debug/FPSCounter.h"

#include <string>

namespace Nimbrel::Content {

namespace {

// The anchors are left at their defaults, so the positions given below are offsets within the
// parent. Only the panel's root is stretched.
Engine::GameObject& Child(Engine::Runtime& runtime, Engine::GameObject& parent, const std::string& name,
                          Engine::Vector2 size, Engine::Vector2 position) {
    auto& object = runtime.CreateObject(name, &parent);
    auto& rect = Engine::RectTransform::Ensure(object);
    rect.SetSizeDelta(size);
    rect.SetAnchoredPosition(position);
    return object;
}

Engine::Text& Label(Engine::Runtime& runtime, Engine::GameObject& parent, const std::string& text) {
    auto& label = Child(runtime, parent, "Label", {300, 60}, {0, 0}).AddComponent<Engine::Text>();
    label.text = text;
    label.fontSize = 28;
    label.alignment = Engine::TextAnchor::MiddleCenter;
    // The label lies on top of the control it names, so it must not take the taps meant for that
    // control.
    label.raycastTarget = false;
    return label;
}

Engine::Button& TapButton(Engine::Runtime& runtime, Engine::GameObject& parent, const std::string& name,
                          Engine::Vector2 position, const std::string& caption) {
    auto& object = Child(runtime, parent, name, {300, 90}, position);
    object.AddComponent<Engine::Image>().sprite = "debug_button";
    // An empty caption leaves the label out, and the caller can then add one of its own.
    if (!caption.empty())
        Label(runtime, object, caption);
    return object.AddComponent<Engine::Button>();
}

} // namespace

Engine::GameObject& BuildDebugPanel(Engine::Runtime& runtime, Engine::GameObject* parent) {
    return runtime.Build(
        "DebugPanel",
        [&runtime](Engine::GameObject& root) {
            auto& rect = Engine::RectTransform::Ensure(root);
            // The anchors run from one to two parent widths, and the zero size below makes the
            // panel exactly as large as its parent. With a parent 1080 wide it covers 1080 to
            // 2160, just outside the right edge.
            rect.SetAnchors({1, 0}, {2, 1});
            rect.SetSizeDelta({0, 0});
            root.AddComponent<Engine::Image>().color = Engine::Color(0, 0, 0, 0.8f);
            root.AddComponent<DebugModeActivator>();
            auto& handle = root.AddComponent<DebugModeHandle>();

            // With a panel 1080 wide, its left edge is at -540 from its centre. The tab is 300
            // wide and spans -710 to -410, so 170 of it reaches into the parent and can be tapped
            // while the panel is outside.
            auto& open = TapButton(runtime, root, "OpenHandle", {-560, 0}, "DEBUG");
            handle._openHandle = &open.gameObject();
            handle._openButton = &open;
            auto& close = TapButton(runtime, root, "CloseButton", {0, 800}, "CLOSE");
            handle._closeButton = &close;

            // Also hangs over the left edge: it spans -720 to -520, so at the same width 180 of
            // its 200 show while the panel is closed.
            auto& counterObject = Child(runtime, root, "FPSCounter", {200, 60}, {-620, 900});
            auto& counter = counterObject.AddComponent<FPSCounter>();
            counter._countText = &counterObject.AddComponent<Engine::Text>();

            auto& fpsButton = TapButton(runtime, root, "FPSButton", {0, 500}, "");
            auto& fps = fpsButton.gameObject().AddComponent<DebugModeFPSHandler>();
            fps._fpsCounter = &counter;
            fps._buttonBG = fpsButton.gameObject().GetComponent<Engine::Image>();
            // Made here and not by TapButton, because the handler needs the label's address and
            // TapButton returns only the button.
            fps._buttonLabel = &Label(runtime, fpsButton.gameObject(), "OFF");
            fps._button = &fpsButton;

            auto& sliderObject = Child(runtime, root, "TimeScale", {600, 60}, {0, 300});
            auto& slider = sliderObject.AddComponent<Engine::Slider>();
            // Whole steps only: the slider can stand at 1 or 2 but not at 1.5.
            slider.SetWholeNumbers(true);
            auto& timeScale = sliderObject.AddComponent<DebugModeTimeScaleHandler>();
            timeScale._slider = &slider;
            timeScale._label = &Label(runtime, sliderObject, "TimeScale: ");

            auto& rateBox = TapButton(runtime, root, "RateBoxButton", {0, 100}, "RATE BOX");
            auto& rate = rateBox.gameObject().AddComponent<DebugModeRateBox>();
            rate._button = &rateBox;
        },
        parent);
}

} // namespace Nimbrel::Content
