#pragma once

#include "backend/LevelsInfo.h"
#include "engine/Component.h"

#include <vector>

class PlayerInfo;
namespace Engine {
class Text;
}

// The home screen's league label: the arena's number and its trophy range.
class LeagueDetails : public Engine::Component {
public:
    // Set on the template.
    PlayerInfo* _playerInfo = nullptr;
    Engine::Text* _arenaNumberLabel = nullptr;
    Engine::Text* _arenaTrophiesLabel = nullptr;

    // Shows the player's arena; with no range for it the labels keep what they show.
    void UpdateLeague();

    const std::vector<Nimbrel::PlayFab::ArenaRange>& arenaRanges() const { return _arenaRanges; }

protected:
    void Awake() override;

private:
    std::vector<Nimbrel::PlayFab::ArenaRange> _arenaRanges;
};
