#pragma once

#include "backend/RankingData.h"
#include "engine/Component.h"

#include <string>
#include <vector>

class RankingItem;
namespace Engine {
class GameObject;
class ScrollRect;
} // namespace Engine

// The podium of the best three and the list of the players around the local one.
class RankingView : public Engine::Component {
public:
    static constexpr float kScrollSeconds = 0.5f;

    // Set on the template.
    std::vector<RankingItem*> _topItems; // first place first
    std::string _generalRankItem;        // the row template of other players
    std::string _playerRankItem;         // the row template of the local player
    Engine::GameObject* _rankingContainer = nullptr;
    Engine::ScrollRect* _scrollRect = nullptr;
    std::string _defaultProfileSprite;

    void PopulateRanking(const Nimbrel::PlayFab::RankingData& data);
    // The display name, or the translation of "YOU" or "NAMELESS_RIVAL" when it has none.
    static std::string ParsePlayerName(const std::string& displayName, bool isLocalPlayer);
    void ClearContainer();
    void EnableBackButton(bool /*enable*/) {}
    void EnableBackground(bool /*enable*/) {}

protected:
    void Awake() override;
    void OnDestroy() override;
};
