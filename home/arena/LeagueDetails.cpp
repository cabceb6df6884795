/*
 * Reads the arena ranges from the login's title data on waking, then matches them against the
 * player's arena to fill the two labels; until that read succeeds the list is empty and
 * UpdateLeague changes nothing.
 */
#include "home/arena/LeagueDetails.h"

#include "backend/LoginRecords.h"
#include "backend/PlayFabLogin.h"
#include "data/PlayerInfo.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Runtime.h"
#include "engine/Text.h"

void LeagueDetails::Awake() {
    // Cleared first, so that each early return below leaves an empty list and not old ranges.
    _arenaRanges.clear();
    auto* playFab = Engine::Runtime::Current().FindWithTag("PlayFab");
    auto* login = playFab ? playFab->GetComponent<Nimbrel::PlayFab::PlayFabLogin>() : nullptr;
    if (!login || !login->GetLoginInfo() || !login->GetLoginInfo()->InfoResultPayload)
        return;
    const auto& titleData = login->GetLoginInfo()->InfoResultPayload->TitleData;
    if (!titleData)
        return;
    auto it = titleData->find(Nimbrel::PlayFab::TitleDataKeys::ArenaRange);
    if (it == titleData->end())
        return;
    auto ranges = Nimbrel::PlayFab::ArenaRange::Read(it->second);
    if (!ranges) {
        Engine::Log::Error("Could not read the arena ranges: " + ranges.error().Message);
        return;
    }
    _arenaRanges = std::move(*ranges);
}

void LeagueDetails::UpdateLeague() {
    if (!_playerInfo)
        return;
    for (const auto& range : _arenaRanges) {
        if (range.arena != _playerInfo->Arena)
            continue;
        // Only the part after the first dash is shown: "arena-3" gives "3", "a-b-3" gives "b-3",
        // and a name without a dash stays whole.
        const auto dash = range.arena.find('-');
        if (_arenaNumberLabel)
            _arenaNumberLabel->text = dash == std::string::npos ? range.arena : range.arena.substr(dash + 1);
        if (_arenaTrophiesLabel)
            _arenaTrophiesLabel->text = std::to_string(range.from) + " - " + std::to_string(range.to);
    }
}
