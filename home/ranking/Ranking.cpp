#include "home/ranking/Ranking.h"

#include "backend/PlayFabRanking.h"
#include "engine/GameObject.h"
#include "engine/RequiredReference.h"
#include "engine/Runtime.h"
#include "home/ranking/RankingView.h"
#include "shell/analytics/EventBroadcaster.h"
#include "shell/scenes/SceneControl.h"
#include "shell/ui/MenuBarContext.h"

namespace Nimbrel::Scene {

namespace {
using SceneManagement::SceneName;
const EventBroadcaster::Parameters kMenu{{"name", "ranking"}, {"location", "lobby"}};
} // namespace

Engine::Signal<>& Ranking::OnClose() {
    static Engine::Signal<> signal;
    return signal;
}

void Ranking::Awake() {
    Engine::RequireReference(*this, _viewHandler, "_viewHandler");
    EventBroadcaster::Broadcast("view_ranking_screen");
    EventBroadcaster::Broadcast("app_menu_open", kMenu);
    auto* playFab = Engine::Runtime::Current().FindWithTag("PlayFab");
    _playFabRanking = playFab ? playFab->GetComponent<PlayFab::PlayFabRanking>() : nullptr;
    if (!_playFabRanking)
        return;
    Engine::Ref<RankingView> view(_viewHandler);
    // The answer may come from the cache before the call returns, or after the screen is gone.
    _playFabRanking->GetRankingData(
        [view](const PlayFab::RankingData& data) {
            if (auto* shown = view.get())
                shown->PopulateRanking(data);
        },
        nullptr);
}

void Ranking::OnDestroy() {
    EventBroadcaster::Broadcast("app_menu_close", kMenu);
}

void Ranking::OnSceneContext(std::shared_ptr<RankingContext> given) {
    if (!given || !_viewHandler)
        return;
    _viewHandler->EnableBackButton(given->showBackButton);
    _viewHandler->EnableBackground(given->showBackground);
}

std::map<SceneName, Talvex::SceneManagement::SceneContextPtr> Ranking::AddonContexts() {
    return {{SceneName::MENU_BAR, Common::MenuBar::MenuBarContext::Init(SceneName::RANKING, false)}};
}

void Ranking::OnCloseButtonClick() {
    OnClose().Emit();
    Talvex::SceneManagement::SceneControl::Instance()->UnloadPopupScene(SceneName::RANKING);
}

} // namespace Nimbrel::Scene
