/*
 * Reads the table of clip lengths and makes audio clips from it by name. The table is loaded on
 * the first request and kept, while each request gets a new clip object, so two callers asking for
 * one name do not share an instance.
 */
#include "content/core/AudioClipTable.h"

#include "content/core/ContentFile.h"
#include "content/core/ContentFolder.h"

namespace Nimbrel::Content {

Engine::Result<AudioClipTable> LoadAudioClips(const std::filesystem::path& contentFolder) {
    return ReadContentFile<AudioClipTable>(contentFolder / kAudioClipsFile);
}

std::shared_ptr<Engine::AudioClip> AudioClipOf(const std::string& name) {
    static const AudioClipTable table = LoadedOrStop(LoadAudioClips(ContentFolder()));
    auto it = table.clips.find(name);
    if (it == table.clips.end())
        ContentFileDetail::Stop(
            {(ContentFolder() / kAudioClipsFile).string() + ": $.clips[\"" + name + "\"]: missing key"});
    return std::make_shared<Engine::AudioClip>(name, it->second);
}

} // namespace Nimbrel::Content
