#pragma once

namespace Engine {
class Runtime;
class Scene;
} // namespace Engine

namespace Nimbrel::Content {

inline constexpr const char* NewsItemTemplate = "Home/News/Item";
inline constexpr const char* NewsPicturePlaceholder = "Sprites/Home/news_placeholder";

// The news item template; once per runtime.
void RegisterNewsTemplates(Engine::Runtime& runtime);

// NEWS: the background, the list, the loading indicator and the close button.
void BuildNewsScene(Engine::Scene& scene);

} // namespace Nimbrel::Content
