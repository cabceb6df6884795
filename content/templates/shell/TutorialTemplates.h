#pragma once

namespace Engine {
class Runtime;
}

namespace Nimbrel::Content {

// The tutorial overlays' templates in the resource folder: "DialogCanvas", "HandCanvas",
// "HighlightCanvas" and the home screen's "HandCanvasHangar".
void RegisterTutorialTemplates(Engine::Runtime& runtime);

// The hand's pictures, sized so that SetNativeSize gives them their authored size.
inline constexpr const char* kHandUpSprite = "Tutorial/hand_up";
inline constexpr const char* kHandDownSprite = "Tutorial/hand_down";
inline constexpr const char* kHandSelectionSprite = "Tutorial/hand_selection";

} // namespace Nimbrel::Content
