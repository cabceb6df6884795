#pragma once

namespace Engine {
class Runtime;
class Scene;
} // namespace Engine

namespace Nimbrel::Content {

inline constexpr const char* RankingGeneralRowTemplate = "Home/Ranking/Row";
inline constexpr const char* RankingPlayerRowTemplate = "Home/Ranking/PlayerRow";

// The ranking list's two row templates; once per runtime.
void RegisterRankingTemplates(Engine::Runtime& runtime);

// RANKING: the podium of three, the scrolling list around the player and the close button.
void BuildRankingScene(Engine::Scene& scene);

} // namespace Nimbrel::Content
