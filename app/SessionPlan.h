#pragma once

#include <functional>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace Nimbrel::App {

// One thing the driver's session does from the home screen. Each is carried out by the strategy of
// its screen, which goes there from the home screen, does it by taps and comes back.
enum class Errand {
    Match,     // an online match, its results and the fly-in back home
    OpenChest, // a chest of the rack opened and collected (a key timer's video first when no key)
    Equip,     // an item equipped in the hangar
    Craft,     // an item crafted or upgraded in the hangar
    Purchase,  // a pack bought in the store
    Ranking,   // the ranking looked at
    News,      // the news looked at
    Settings,  // the settings opened, a switch turned and turned back, closed
    Rename,    // a name given through the settings' change-name popup
};

const char* ErrandName(Errand errand);

// What the driver's session still has to do, in order, decided at the first home screen by what the
// player's state allows: a new player (one who played the tutorial missions in this launch) plays
// the matches, equips an item and opens a chest; a returning player plays the matches, crafts or
// upgrades in the hangar, buys in the store, looks at ranking and news, and passes through the
// settings, where it gives itself a name. Each finished errand is a milestone of
// the trace; the last one ends the session ("session_end").
class SessionPlan {
public:
    // Reports a milestone by name: "home", "tutorial_done", "chest_opened", "equipped", "crafted",
    // "purchase", "ranking", "news", "settings", "renamed", "session_end".
    using Milestone = std::function<void(const std::string&)>;

    SessionPlan(int matches, Milestone milestone);

    // Called by the home screen's strategy at every visit; the first one fixes the session's errands.
    void ArrivedHome(bool newPlayer);
    bool begun() const { return _begun; }
    // The errand under way, or none before the first home screen and after the session's end.
    std::optional<Errand> Current() const;
    // The current errand's strategy finished it. A call for another errand changes nothing.
    void Done(Errand errand);
    // What an errand does came about before its turn (the home screen's tutorial opens a new
    // player's first chest by its own hand): the errand is done when its turn comes. The errand under
    // way is its strategy's to finish.
    void DoneAhead(Errand errand);
    bool ended() const { return _begun && _next >= _errands.size(); }
    const std::vector<Errand>& errands() const { return _errands; }

    static std::vector<Errand> NewPlayerErrands(int matches);
    static std::vector<Errand> ReturningPlayerErrands(int matches);

private:
    void Report(const std::string& name) {
        if (_milestone)
            _milestone(name);
    }

    // Past the errands already done ahead of their turn, each with its milestone.
    void SkipDoneAhead();

    int _matches;
    Milestone _milestone;
    bool _begun = false;
    std::vector<Errand> _errands;
    std::size_t _next = 0;
    std::set<Errand> _doneAhead;
};

} // namespace Nimbrel::App
