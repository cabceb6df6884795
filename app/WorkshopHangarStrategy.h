#pragma once

#include "app/PlayStrategy.h"
#include "app/SessionPlan.h"

#include <set>
#include <string>

namespace Engine {
class GameObject;
}

namespace Nimbrel::App {

struct ShownButton;

// The workshop hangar's errands, from the home screen and back by the menu bar. Equip: a nimbrel
// assembled in the deck-building popup (a hull, a free balloon if any, no mods) and deployed; when
// the deck has no room, its last nimbrel is taken out first. Craft: the crafting popup's craft
// cards tried tab by tab until one is crafted and collected. A new player's tutorial leads both
// itself: while its hand or dialogue is up this strategy only watches, and the tutorial strategy
// taps. Registered before that strategy, so that it sees the deck the tutorial's deploy leaves.
class WorkshopHangarStrategy : public PlayStrategy {
public:
    explicit WorkshopHangarStrategy(SessionPlan& plan) : _plan(plan) {}
    const char* name() const override { return "workshop hangar"; }
    bool Step(double now, PlayInput& input) override;

private:
    static constexpr double LookTime = 0.6; // after a tap, before reading the screen again

    bool Equip(Engine::GameObject& popup, PlayInput& input);
    bool Craft(Engine::GameObject& popup, PlayInput& input);
    bool Press(const ShownButton& button, PlayInput& input, const std::string& what);
    void Reset();

    SessionPlan& _plan;
    double _now = 0;
    double _tappedAt = -100;
    bool _away = false;     // left the home screen for the errand
    bool _finished = false; // the errand's work is over: on the way back
    int _deckCards = -1;    // the deck's nimbrels when the deck-building popup first showed them
    bool _creating = false; // a creation was started from the deck
    int _refused = 0;       // creations the deck refused
    std::set<std::string> _refusedCrafts; // "tab/item" craft cards whose craft was refused
    std::string _craftCard;               // the craft card whose popup is open
    int _tab = 0;                         // the crafting tab being tried: hull, skill, mod
    int _trips = 0;                       // returns home with the errand's work not seen done
};

} // namespace Nimbrel::App
