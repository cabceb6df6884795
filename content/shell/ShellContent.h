#pragma once

#include "shell/FullscreenVFXType.h"

#include <string>

namespace Engine {
class Runtime;
}

namespace Nimbrel::Content {

// Template paths of the shell's root-scene overlays.
inline constexpr const char* FeedbackTemplate = "Shell/Feedback";
inline constexpr const char* LoadingTemplate = "Shell/Loading";
inline constexpr const char* FullscreenVFXTemplate = "Shell/FullscreenVFX";

// Draw order of the overlays; the transition layer sets its own (10 or 12) on every play.
inline constexpr int LoadingSortingOrder = 20;
inline constexpr int FeedbackSortingOrder = 30;

// "Shell/FullscreenVFX/WIPE_IN" and so on, one per effect id.
std::string FullscreenEffectTemplate(FullscreenVFXType type);
// Seconds of the effect's clip, after which its animation raises OnComplete.
float FullscreenEffectClipLength(FullscreenVFXType type);

// Registers the message box, the busy overlay, the transition layer and its effects.
void RegisterShellTemplates(Engine::Runtime& runtime);

} // namespace Nimbrel::Content
