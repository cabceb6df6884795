#pragma once

#include "engine/Component.h"
#include "engine/Routine.h"

#include <memory>
#include <string>
#include <vector>

namespace Engine {
class GameObject;
class Image;
} // namespace Engine
namespace Platform {
class HttpClient;
namespace Backend {
struct TitleNewsItem;
}
} // namespace Platform

// The news list: one item per title news entry, in the language of the device's culture, with
// its picture downloaded into it.
class NewsScreenViewHandler : public Engine::Component {
public:
    static constexpr float kBodyFitSeconds = 0.5f;
    static constexpr float kShowSeconds = 1;

    // Set on the template.
    Engine::GameObject* newsBg = nullptr;
    std::string newsItemTemplate;
    Engine::GameObject* newsContainer = nullptr;
    Engine::GameObject* loadingContainer = nullptr;

    NewsScreenViewHandler();
    ~NewsScreenViewHandler() override;

    void PopulateNews(const std::vector<Platform::Backend::TitleNewsItem>& news);
    Engine::Routine LoadImage(std::string url, Engine::Image* target);
    // Aborts the picture downloads still running.
    void ReleaseDownloads();
    // Only web pages and the store's own links leave the game; any other scheme could start
    // another app or read local files.
    static bool IsOpenableAddress(const std::string& url);

protected:
    void Awake() override;

private:
    std::unique_ptr<Platform::HttpClient> _downloads;
};
