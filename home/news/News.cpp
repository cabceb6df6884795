#include "home/news/News.h"

#include "backend/PlayFabNews.h"
#include "engine/GameObject.h"
#include "engine/RequiredReference.h"
#include "engine/Runtime.h"
#include "home/news/NewsScreenViewHandler.h"
#include "platform/backend/TitleModels.h"
#include "shell/scenes/SceneControl.h"

namespace Nimbrel::Scene {

void News::Awake() {
    Engine::RequireReference(*this, _viewHandler, "_viewHandler");
    auto* playFab = Engine::Runtime::Current().FindWithTag("PlayFab");
    auto* news = playFab ? playFab->GetComponent<PlayFab::PlayFabNews>() : nullptr;
    if (!news || !_viewHandler)
        return;
    Engine::Ref<NewsScreenViewHandler> view(_viewHandler);
    // A failed request leaves the loading indicator up until the popup is closed.
    news->GetTitleNews(
        [view](const Platform::Backend::GetTitleNewsResult& result) {
            if (auto* shown = view.get())
                shown->PopulateNews(result.News);
        },
        [](int) {});
}

void News::OnCloseButtonClick() {
    if (_viewHandler)
        _viewHandler->ReleaseDownloads();
    Talvex::SceneManagement::SceneControl::Instance()->UnloadPopupScene(SceneManagement::SceneName::NEWS);
}

} // namespace Nimbrel::Scene
