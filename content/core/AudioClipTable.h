#pragma once

#include "engine/AudioClip.h"
#include "engine/Result.h"
#include "platform/JsonFields.h"

#include <filesystem>
#include <map>
#include <memory>
#include <string>

namespace Nimbrel::Content {

// The sounds the templates hand their screens, each with its length in seconds.
struct AudioClipTable {
    std::map<std::string, float> clips;
    NIMBREL_JSON_FIELDS(AudioClipTable, clips)
};
inline constexpr const char* kAudioClipsFile = "assets/audio-clips.json";

Engine::Result<AudioClipTable> LoadAudioClips(const std::filesystem::path& contentFolder);
// A clip of the game's table (loaded once); a name the table lacks stops the run like a broken file.
std::shared_ptr<Engine::AudioClip> AudioClipOf(const std::string& name);

} // namespace Nimbrel::Content
