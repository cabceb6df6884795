#pragma once

#include "app/PlayStrategy.h"
#include "app/SessionPlan.h"

#include <set>
#include <string>
#include <vector>

namespace Nimbrel::App {

struct ShownButton;

// The slot hangar's errands: from the home screen through the menu bar's hangar button into a
// nimbrel's editor, where it equips a balloon or mod the hull can carry (taking a mod off another
// nimbrel when nothing is free) or crafts or upgrades what the cards show is ready, collects the
// result, and comes back home by taps. An errand that finds nothing to do says so in the log and
// ends, rather than leave the session waiting.
class SlotHangarStrategy : public PlayStrategy {
public:
    explicit SlotHangarStrategy(SessionPlan& plan) : _plan(plan) {}
    const char* name() const override { return "slot hangar"; }
    bool Step(double now, PlayInput& input) override;

    // How long an errand may take before the driver gives it up and goes home.
    static constexpr double ErrandSeconds = 180;

    // A card of the editor's list, as the screen shows it.
    struct Card {
        const ShownButton* button = nullptr;
        std::string kind;    // the card's object: "CardHull", "CardSkillPart", ...
        std::string picture; // its icon, which tells cards apart across refreshes
        int weight = 0;
        int equippedIn = 0;                    // the slot number its badge shows; 0 for none
        int partsOwned = -1, partsNeeded = -1; // its progress, -1 when it shows none
    };

private:
    enum class Intent { None, Equip, Unequip, Craft };

    bool Begin(double now);
    bool Home(PlayInput& input);
    bool Overview(const std::vector<ShownButton>& buttons, PlayInput& input);
    bool Popup(const std::vector<ShownButton>& buttons, PlayInput& input);
    bool Editor(const std::vector<ShownButton>& buttons, PlayInput& input);
    bool EquipStep(const std::vector<ShownButton>& buttons, const std::vector<Card>& cards, int slot,
                   PlayInput& input);
    bool CraftStep(const std::vector<Card>& cards, PlayInput& input);
    // The nimbrel the editor shows next, or the way home when every one was looked at.
    bool NextNimbrelOrGiveUp(const std::vector<ShownButton>& buttons, int slot, const char* nothing,
                             PlayInput& input);
    bool TapCard(const Card& card, Intent intent, PlayInput& input);
    void Finish();

    SessionPlan& _plan;
    bool _active = false; // an errand of this hangar is under way
    Errand _errand = Errand::Equip;
    double _startedAt = 0;
    bool _finished = false; // its work is over: on the way home
    bool _left = false;     // home was left for the hangar
    Intent _intent = Intent::None;
    std::string _target; // the picture of the card being worked on
    bool _acted = false; // the popup's action was tapped for it
    int _moveFrom = 0;   // a mod taken off this slot to go on _moveTo
    int _moveTo = 0;
    std::set<std::string> _tried; // cards that could not be used in this errand
    std::set<int> _visited;       // slots whose editor was looked at
};

} // namespace Nimbrel::App
