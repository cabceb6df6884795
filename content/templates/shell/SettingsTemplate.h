#pragma once

namespace Engine {
class Scene;
}

namespace Nimbrel::Content {

// The mixer asset the settings popup switches.
inline constexpr const char* AudioMixerAsset = "Audio/Mixer";
// Scheme and host of the maker's contact page.
inline constexpr const char* ContactUsEndpoint = "https://support.nimbrel.example";

// The SETTINGS popup: backdrop, sliding panel, music and sound switches with their knobs, the language,
// contact, privacy, change-name and close buttons, and the version label.
void BuildSettingsScene(Engine::Scene& scene);

} // namespace Nimbrel::Content
