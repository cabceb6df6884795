#pragma once

#include "engine/SceneManager.h"

namespace Engine {
class GameObject;
class Runtime;
} // namespace Engine

namespace Nimbrel::Content {

inline constexpr const char* VersusTemplatePath = "Battle/Versus";
// Seconds of the intro; its end closes the popup.
inline constexpr const char* kVersusAnimators = "versus.json";
float VersusIntroSeconds();

// The VERSUS popup's screen: the root with Versus, the names and the intro animation.
void BuildVersus(Engine::GameObject& root);
void RegisterVersusTemplate(Engine::Runtime& runtime);
// The scene VERSUS (14) at its place in the build's scene table.
Engine::SceneBuilder VersusScene(int buildIndex);

} // namespace Nimbrel::Content
