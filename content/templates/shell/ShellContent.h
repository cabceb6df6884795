#pragma once

#include "engine/Result.h"
#include "platform/JsonFields.h"
#include "shell/common/FullscreenVFXType.h"

#include <filesystem>
#include <string>
#include <vector>

namespace Engine {
class Runtime;
}

namespace Nimbrel::Content {

// Template paths of the shell's root-scene overlays.
inline constexpr const char* FeedbackTemplate = "Shell/Feedback";
inline constexpr const char* LoadingTemplate = "Shell/Loading";
inline constexpr const char* FullscreenVFXTemplate = "Shell/FullscreenVFX";
// The message box's can't-do sound.
inline constexpr const char* CantDoSound = "Audio/Shell/cant_do";

// Draw order of the overlays; the transition layer sets its own (10 or 12) on every play.
inline constexpr int LoadingSortingOrder = 20;
inline constexpr int FeedbackSortingOrder = 30;

// One transition effect: its template's name, picture and clip length in seconds.
struct FullscreenEffectRecord {
    std::string name;
    std::string sprite;
    float clipLength = 0;
    NIMBREL_JSON_FIELDS(FullscreenEffectRecord, name, sprite, clipLength)
};
// Indexed by effect id.
struct FullscreenEffectTable {
    std::vector<FullscreenEffectRecord> effects;
    NIMBREL_JSON_FIELDS(FullscreenEffectTable, effects)
};
inline constexpr const char* kFullscreenEffectsFile = "shell/fullscreen-effects.json";
Engine::Result<FullscreenEffectTable> LoadFullscreenEffects(const std::filesystem::path& contentFolder);
// The game's table, loaded once from the content folder.
const FullscreenEffectTable& FullscreenEffects();

// "Shell/FullscreenVFX/WIPE_IN" and so on, one per effect id.
std::string FullscreenEffectTemplate(FullscreenVFXType type);
// Seconds of the effect's clip, after which its animation raises OnComplete.
float FullscreenEffectClipLength(FullscreenVFXType type);

// Registers the message box, the busy overlay, the transition layer and its effects.
void RegisterShellTemplates(Engine::Runtime& runtime);

} // namespace Nimbrel::Content
