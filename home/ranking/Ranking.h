#pragma once

#include "engine/Signal.h"
#include "home/ranking/RankingContext.h"
#include "shell/scenes/SceneBase.h"

class RankingView;
namespace Nimbrel::PlayFab {
class PlayFabRanking;
}

namespace Nimbrel::Scene {

// RANKING: the trophy leaderboard, filled once when the screen is created.
class Ranking : public Talvex::SceneManagement::SceneBase<RankingContext> {
public:
    static Engine::Signal<>& OnClose();

    // Set on the template.
    RankingView* _viewHandler = nullptr;

    void OnSceneContext(std::shared_ptr<RankingContext> given) override;
    std::map<SceneManagement::SceneName, Talvex::SceneManagement::SceneContextPtr> AddonContexts() override;
    void OnCloseButtonClick();

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    PlayFab::PlayFabRanking* _playFabRanking = nullptr;
};

} // namespace Nimbrel::Scene
