/*
 * Drives the equip and craft errands through the hangar one tap at a time, deciding each step
 * afresh from the buttons on the screen. EquipStep and CraftStep choose a card and note intent and
 * target; Popup taps the matching action and sets _acted; the next editor step judges the outcome.
 * Cards that failed go into _tried and slots seen into _visited, which narrows the search until it
 * succeeds or gives up. Once _finished is set, the same screens only lead back home, where the
 * plan is told.
 */
#include "app/SlotHangarStrategy.h"

#include "app/ScreenReader.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Log.h"
#include "engine/Runtime.h"
#include "engine/Text.h"
#include "home/arena/Arena.h"

#include <cstdlib>

namespace Nimbrel::App {

namespace {

bool Named(const Engine::GameObject* object, const char* name) {
    return object && object->name() == name;
}

bool ParentNamed(const Engine::GameObject* object, const char* name) {
    return object && Named(object->parent(), name);
}

// The walk starts at the parent, so an object is not under its own name.
bool IsUnder(const Engine::GameObject* object, const char* ancestor) {
    for (auto* o = object ? object->parent() : nullptr; o; o = o->parent())
        if (o->name() == ancestor)
            return true;
    return false;
}

// Matches the direct parent, since names repeat across the screens: the popup and the editor both
// have a BackButton. The result points into the given list.
const ShownButton* Find(const std::vector<ShownButton>& buttons, const char* name, const char* parent) {
    for (const auto& button : buttons)
        if (Named(button.object, name) && ParentNamed(button.object, parent))
            return &button;
    return nullptr;
}

bool Shown(const Engine::GameObject* object) {
    return object && object->activeInHierarchy();
}

// The visible text of a child, or empty.
std::string TextOf(const Engine::GameObject& under, const std::string& path) {
    // A missing path, a hidden object and an object without a text all end as the empty string,
    // which Number turns into its fallback.
    const Engine::GameObject* object = under.Find(path);
    const auto* text = Shown(object) ? object->GetComponent<Engine::Text>() : nullptr;
    return text ? text->visibleText() : std::string();
}

// The leading number of a text, or fallback.
int Number(const std::string& text, int fallback) {
    // A text must start with a digit: "12 kg" gives 12, while "-3" and " 5" give the fallback.
    if (text.empty() || text[0] < '0' || text[0] > '9')
        return fallback;
    return std::atoi(text.c_str());
}

// "owned/needed" as the screen writes weights and parts.
std::pair<int, int> Fraction(const std::string& text) {
    // "3/10" gives 3 and 10, "7" gives 7 and -1, and a text without digits gives -1 twice. A space
    // right after the slash makes the second number -1.
    const auto slash = text.find('/');
    if (slash == std::string::npos)
        return {Number(text, -1), -1};
    return {Number(text.substr(0, slash), -1), Number(text.substr(slash + 1), -1)};
}

// Reads only the inventory cards a tap can reach, as the button list holds no others. Each card
// points into that list, so the cards must not outlive it.
std::vector<SlotHangarStrategy::Card> ReadCards(const std::vector<ShownButton>& buttons) {
    std::vector<SlotHangarStrategy::Card> cards;
    for (const auto& button : buttons) {
        const Engine::GameObject* object = button.object;
        if (!object || !object->name().starts_with("Card") || !IsUnder(object, "Inventory"))
            continue;
        SlotHangarStrategy::Card card;
        card.button = &button;
        card.kind = object->name();
        if (const auto* icon = object->Find("Icon"); icon && icon->GetComponent<Engine::Image>())
            card.picture = icon->GetComponent<Engine::Image>()->sprite;
        // The kind goes in front so that a skill and a mod with the same sprite stay apart. This
        // string is the card's identity from one step to the next, in _target and _tried.
        card.picture = card.kind + ":" + card.picture;
        card.weight = Number(TextOf(*object, "Weight"), 0);
        if (Shown(object->Find("EquippedBlocker")))
            card.equippedIn = Number(TextOf(*object, "EquippedBlocker/Slot"), 0);
        std::tie(card.partsOwned, card.partsNeeded) =
            Fraction(TextOf(*object, "ProgressBackground/Progress"));
        cards.push_back(card);
    }
    return cards;
}

// Cards are rebuilt on every step, so the target is remembered by picture and looked up again
// here. A picture always holds a colon, so an empty target finds nothing.
const SlotHangarStrategy::Card* CardOf(const std::vector<SlotHangarStrategy::Card>& cards,
                                       const std::string& picture) {
    for (const auto& card : cards)
        if (card.picture == picture)
            return &card;
    return nullptr;
}

// The nav bar's slot in focus, by its selected background; 0 when none shows.
int SelectedSlot(const Engine::GameObject& details) {
    for (int slot = 1; slot <= 5; ++slot)
        if (Shown(details.Find("NavBar/NavSlot" + std::to_string(slot) + "/Selected")))
            return slot;
    return 0;
}

// A nav slot the player can open that holds a nimbrel.
const ShownButton* NavSlot(const std::vector<ShownButton>& buttons, int slot) {
    const std::string name = "NavSlot" + std::to_string(slot);
    for (const auto& button : buttons)
        if (button.object && button.object->name() == name && ParentNamed(button.object, "NavBar") &&
            Shown(button.object->Find("NimbrelView")))
            return &button;
    return nullptr;
}

// Climbs from the pressable buttons, so the result is null when none of them lies in the editor's
// tree. A HangarDetails that has a parent does not count.
const Engine::GameObject* DetailsRoot(const std::vector<ShownButton>& buttons) {
    for (const auto& button : buttons)
        for (auto* o = button.object; o; o = o->parent())
            if (o->name() == "HangarDetails" && !o->parent())
                return o;
    return nullptr;
}

} // namespace

bool SlotHangarStrategy::Begin(double now) {
    const auto current = _plan.Current();
    const bool ours = current && (*current == Errand::Equip || *current == Errand::Craft);
    if (!ours) {
        _active = false;
        return false;
    }
    // A change of errand starts from a clean state. Two errands of the same kind in a row are told
    // apart by _active, which Home clears before it reports the first.
    if (!_active || _errand != *current) {
        _active = true;
        _errand = *current;
        _startedAt = now;
        _finished = _left = _acted = false;
        _intent = Intent::None;
        _target.clear();
        _moveFrom = _moveTo = 0;
        _tried.clear();
        _visited.clear();
    }
    // The limit runs from the errand's first step, so the way through the menus counts too.
    // Testing _finished keeps the warning from repeating on the way home.
    if (!_finished && now - _startedAt > ErrandSeconds) {
        Engine::Log::Warning(std::string("driver: the ") + ErrandName(_errand) +
                             " errand found no way through the hangar; going home");
        Finish();
    }
    return true;
}

// Ends the search but not the errand, which stays current until Home reports it. Success and
// giving up both pass through here, so the plan counts the errand as done either way.
void SlotHangarStrategy::Finish() {
    _finished = true;
    _intent = Intent::None;
    _moveFrom = _moveTo = 0;
}

bool SlotHangarStrategy::Step(double now, PlayInput& input) {
    if (!Begin(now))
        return false;
    const auto buttons = ScreenReader::Buttons();
    // The craft result covers the editor; its collect ends a craft.
    if (const ShownButton* collect = Find(buttons, "CollectButton", "CraftAnimation")) {
        // The result is collected in any case, but it ends the errand only if a craft was what the
        // errand had under way.
        if (_errand == Errand::Craft && _intent == Intent::Craft)
            Finish();
        input.Tap(collect->point, "hangar \"" + collect->label + "\"");
        return true;
    }
    // The first of these that taps ends the step, so no step makes two taps.
    if (Popup(buttons, input) || Editor(buttons, input) || Overview(buttons, input))
        return true;
    return Home(input);
}

bool SlotHangarStrategy::Home(PlayInput& input) {
    auto* arena = Engine::Runtime::Current().FindFirstObjectOfType<Nimbrel::Scene::Arena>();
    if (!arena || !arena->isShown() || arena->isRewardAnimationPlaying())
        return false;
    // Both flags are needed: an errand that ran out of time before leaving home has only _finished
    // set, so it still goes to the hangar once and is closed on its return.
    if (_left && _finished) {
        // Cleared before Done, so that the next hangar errand begins with fresh state even if it
        // is of the same kind.
        _active = false;
        _plan.Done(_errand);
        return false;
    }
    // The hangar tap was made and home still shows, so wait. If the hangar never comes up, the
    // time limit sets _finished and the errand is closed above.
    if (_left)
        return false;
    for (const auto& button : ScreenReader::Buttons())
        if (Named(button.object, "HangarButton")) {
            _left = true;
            input.Tap(button.point, "menu bar " + button.object->name());
            return true;
        }
    return false;
}

bool SlotHangarStrategy::Overview(const std::vector<ShownButton>& buttons, PlayInput& input) {
    const ShownButton* first = nullptr;
    bool overview = false;
    for (const auto& button : buttons)
        if (button.object && button.object->name().starts_with("Slot") &&
            ParentNamed(button.object, "Hangar")) {
            overview = true;
            // A slot without a shown NimbrelView is empty; it still proves that this is the
            // overview.
            if (!first && Shown(button.object->Find("NimbrelView")))
                first = &button;
        }
    if (!overview)
        return false;
    _left = true;
    if (_finished || !first) {
        if (!_finished) {
            Engine::Log::Warning(std::string("driver: no nimbrel in the hangar for the ") +
                                 ErrandName(_errand) + " errand");
            Finish();
        }
        // Back from the editor the bar has no focus of its own and holds its home button as the
        // current screen's; the hangar button gives it the hangar's focus, which frees it.
        for (const char* name : {"ArenaButton", "HangarButton"})
            for (const auto& button : buttons)
                if (Named(button.object, name)) {
                    input.Tap(button.point, "menu bar " + button.object->name());
                    return true;
                }
        return false;
    }
    input.Tap(first->point, "hangar " + first->object->name());
    return true;
}

bool SlotHangarStrategy::Popup(const std::vector<ShownButton>& buttons, PlayInput& input) {
    const ShownButton* back = Find(buttons, "BackButton", "Panel");
    if (!back || !IsUnder(back->object, "Popup"))
        return false;
    const ShownButton* action = nullptr;
    if (!_finished && !_acted) {
        if (_intent == Intent::Equip)
            action = Find(buttons, "EquipButton", "Panel");
        else if (_intent == Intent::Unequip)
            action = Find(buttons, "UnequipButton", "Panel");
        else if (_intent == Intent::Craft) {
            // Only what the shown gold pays for; the parts were read from the card.
            const ShownButton* craft = Find(buttons, "ActionButton", "CraftModule");
            const Engine::GameObject* details = DetailsRoot(buttons);
            const int gold = details ? Number(TextOf(*details, "TopBar/Gold"), 0) : 0;
            // An unreadable price falls back to gold + 1 and so is never affordable: with 500 gold
            // a missing amount reads as 501 and is left alone, while a price of 500 is paid.
            if (craft && Number(TextOf(*craft->object, "Amount"), gold + 1) <= gold)
                action = craft;
        }
    }
    if (action) {
        // If the popup is still open on the next step, this keeps the action from being tapped
        // twice and the popup is closed instead. The intent stays, for the editor to judge the
        // result.
        _acted = true;
        input.Tap(action->point, "hangar popup \"" + action->label + "\"");
        return true;
    }
    if (!_finished && _intent != Intent::None && !_acted) {
        // Not offered here: this card is no use to the errand.
        _tried.insert(_target);
        _intent = Intent::None;
        // A move between slots was planned for this card alone, so it is dropped along with it.
        _moveFrom = _moveTo = 0;
    }
    input.Tap(back->point, "hangar popup back");
    return true;
}

bool SlotHangarStrategy::Editor(const std::vector<ShownButton>& buttons, PlayInput& input) {
    const ShownButton* back = Find(buttons, "BackButton", "HangarDetails");
    if (!back)
        return false;
    _left = true;
    const Engine::GameObject& details = *back->object->parent();
    if (!_finished) {
        const int slot = SelectedSlot(details);
        const auto cards = ReadCards(buttons);
        if (_errand == Errand::Equip ? EquipStep(buttons, cards, slot, input) : CraftStep(cards, input))
            return true;
    }
    // A step that tapped nothing and did not finish leaves the editor open, to be looked at again.
    // One that finished just now falls through to the back button in the same step.
    if (!_finished)
        return false;
    input.Tap(back->point, "hangar editor back");
    return true;
}

// Clearing _acted lets the popup that this tap opens take its action. The card must come from the
// current step, because its button pointer does.
bool SlotHangarStrategy::TapCard(const Card& card, Intent intent, PlayInput& input) {
    _intent = intent;
    _target = card.picture;
    _acted = false;
    input.Tap(card.button->point, "hangar card " + card.picture);
    return true;
}

// Works in a fixed order: judge the last popup action, carry on a move begun earlier, and only
// then choose a new card for the slot in focus.
bool SlotHangarStrategy::EquipStep(const std::vector<ShownButton>& buttons, const std::vector<Card>& cards,
                                   int slot, PlayInput& input) {
    // Without a slot in focus, neither the badges nor the weight bar can be matched to a nimbrel,
    // so nothing is decided.
    if (slot == 0)
        return false;
    _visited.insert(slot);
    const Card* target = CardOf(cards, _target);
    if (_acted) {
        // The popup closed on the tap; the card's badge tells whether the save went through.
        _acted = false;
        if (_intent == Intent::Equip) {
            _intent = Intent::None;
            if (target && target->equippedIn == slot) {
                Engine::Log::Info("driver: equipped " + _target + " in slot " + std::to_string(slot));
                Finish();
                return false;
            }
            _tried.insert(_target);
            _moveFrom = _moveTo = 0;
        } else if (_intent == Intent::Unequip) {
            _intent = Intent::None;
            if (!target || target->equippedIn != 0) {
                _tried.insert(_target);
                _moveFrom = _moveTo = 0;
            } else {
                // The mod is free now. _moveTo stays set, which sends the code below back to the
                // slot the mod was chosen for.
                _moveFrom = 0;
            }
        }
    }
    // Taking a mod from another nimbrel: off in its slot, then on in the one it was chosen for.
    if (_moveFrom != 0) {
        // For a mod in slot 3 wanted in slot 1, _moveFrom is 3 and _moveTo is 1: go to slot 3,
        // unequip, set _moveFrom to 0, go back to slot 1 and equip.
        if (slot != _moveFrom) {
            if (const ShownButton* nav = NavSlot(buttons, _moveFrom)) {
                input.Tap(nav->point, "hangar nav slot " + std::to_string(_moveFrom));
                return true;
            }
            _tried.insert(_target);
            _moveFrom = _moveTo = 0;
        } else if (target && target->equippedIn == slot) {
            return TapCard(*target, Intent::Unequip, input);
        } else {
            // The right slot is in focus, but the card is out of reach or its badge names another
            // slot, so the move is given up.
            _tried.insert(_target);
            _moveFrom = _moveTo = 0;
        }
    }
    if (_moveTo != 0 && slot != _moveTo) {
        if (const ShownButton* nav = NavSlot(buttons, _moveTo)) {
            input.Tap(nav->point, "hangar nav slot " + std::to_string(_moveTo));
            return true;
        }
        _tried.insert(_target);
        _moveTo = 0;
    }
    if (_moveTo == slot && target && target->equippedIn == 0) {
        _moveTo = 0;
        return TapCard(*target, Intent::Equip, input);
    }
    // From here on no move is under way, and the slot in focus is filled by the ordinary choice.
    _moveTo = 0;

    const Engine::GameObject* details = DetailsRoot(buttons);
    const auto [used, capacity] =
        details ? Fraction(TextOf(*details, "WeightBar/Weight")) : std::pair{-1, -1};
    // Both numbers are -1 when the weight bar is missing or unreadable, so such a slot is left for
    // the next one.
    if (used < 0 || capacity <= 0)
        return NextNimbrelOrGiveUp(buttons, slot, "no hull", input);
    // At "12/30" the room is 18: a card of weight 18 fits and one of 19 does not. An overloaded
    // hull gives a negative room, and then nothing fits.
    const int room = capacity - used;
    auto usable = [&](const Card& card) {
        return (card.kind == "CardSkill" || card.kind == "CardMod") && !_tried.contains(card.picture) &&
               card.weight <= room;
    };
    for (const auto& card : cards)
        if (usable(card) && card.equippedIn == 0)
            return TapCard(card, Intent::Equip, input);
    // Nothing free fits: a mod another nimbrel carries moves here.
    for (const auto& card : cards)
        if (usable(card) && card.kind == "CardMod" && card.equippedIn != 0 && card.equippedIn != slot &&
            NavSlot(buttons, card.equippedIn)) {
            // Target and both slots are noted before the tap, since the cards of this step are
            // gone by the time the other slot is in focus.
            _target = card.picture;
            _moveFrom = card.equippedIn;
            _moveTo = slot;
            const ShownButton* nav = NavSlot(buttons, _moveFrom);
            input.Tap(nav->point, "hangar nav slot " + std::to_string(_moveFrom));
            return true;
        }
    return NextNimbrelOrGiveUp(buttons, slot, "nothing to equip that a hull can carry", input);
}

bool SlotHangarStrategy::CraftStep(const std::vector<Card>& cards, PlayInput& input) {
    if (_acted) {
        // The craft result did not come: refused, or the popup was closed without it.
        _acted = false;
        _intent = Intent::None;
        _tried.insert(_target);
    }
    // A card without readable progress holds -1 and -1, which would pass the second test, so
    // partsNeeded must be above 0. With that, 5/5 and 7/5 qualify and 4/5 does not. The price is
    // checked later, in the popup.
    for (const auto& card : cards)
        if (card.partsNeeded > 0 && card.partsOwned >= card.partsNeeded && !_tried.contains(card.picture))
            return TapCard(card, Intent::Craft, input);
    Engine::Log::Warning("driver: nothing in the hangar can be crafted or upgraded");
    Finish();
    return false;
}

// A slot counts as visited once EquipStep has run in it, not when it is tapped, so a tap without
// effect is made again. Slots without a nimbrel are passed over.
bool SlotHangarStrategy::NextNimbrelOrGiveUp(const std::vector<ShownButton>& buttons, int slot,
                                             const char* nothing, PlayInput& input) {
    for (int next = 1; next <= 5; ++next)
        if (next != slot && !_visited.contains(next))
            if (const ShownButton* nav = NavSlot(buttons, next)) {
                input.Tap(nav->point, "hangar nav slot " + std::to_string(next));
                return true;
            }
    Engine::Log::Warning(std::string("driver: ") + nothing + " for the " + ErrandName(_errand) + " errand");
    // Returning false after this makes Editor tap its back button in the same step.
    Finish();
    return false;
}

} // namespace Nimbrel::App
