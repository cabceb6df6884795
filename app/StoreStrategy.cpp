/*
 * Drives the purchase errand as a state machine: Step reads the buttons on screen anew and makes
 * at most one tap, returning true when it did. Popups are looked for first, then home, and only
 * then does InStore choose an offer. The flags carry what was already tapped from one call to the
 * next, and the pause holds taps back until a screen has been up for a while.
 */
#include "app/StoreStrategy.h"

#include "app/ScreenReader.h"
#include "engine/GameObject.h"
#include "engine/Text.h"

#include <climits>

namespace Nimbrel::App {

namespace {
// The price a pack tile shows, or -1.
int PriceOf(const Engine::GameObject& tile) {
    // A tile lacking the child, its text or a number gives -1, which InStore skips rather than
    // taking it for a free pack.
    const auto* price = tile.FindChild("Price");
    const auto* text = price ? price->GetComponent<Engine::Text>() : nullptr;
    return text ? RoadSteps::NumberIn(text->visibleText(), -1) : -1;
}
} // namespace

void StoreStrategy::Reset() {
    _left = _packTried = _specialTried = _confirming = _confirmed = _leaving = false;
    _pause.Reset();
}

bool StoreStrategy::Step(double now, PlayInput& input) {
    // Having no errand counts as another errand here, so flags from a purchase that was given up
    // don't leak into the next one.
    if (_plan.Current() != Errand::Purchase) {
        Reset();
        return false;
    }
    const auto buttons = ScreenReader::Buttons();
    // The special offer's chest opens over the confirmation, which goes when the chest is collected.
    if (const ShownButton* collect = ScreenReader::Find(buttons, "ChestUnlock", "CollectButton")) {
        if (!_left || !_pause.Over(now, "chest", ChestTime))
            return false;
        input.Tap(collect->point, "chest \"" + collect->label + "\"");
        return true;
    }
    if (const ShownButton* confirm = ScreenReader::Find(buttons, "PurchaseConfirmation", "ConfirmButton")) {
        // After a failed purchase's back tap _confirming is false, so a popup still closing isn't
        // tapped again.
        if (!_confirming)
            return false;
        if (!_confirmed) {
            if (!_pause.Over(now, "confirm", ConfirmTime))
                return false;
            _confirmed = true;
            input.Tap(confirm->point, "purchase \"" + confirm->label + "\"");
            return true;
        }
        // Still there a while after the confirm: the purchase failed and its message was shown.
        const ShownButton* back = ScreenReader::Find(buttons, "PurchaseConfirmation", "BackButton");
        if (!back || !_pause.Over(now, "confirmed", ReadingTime * 2))
            return false;
        _confirming = false;
        input.Tap(back->point, "purchase \"" + back->label + "\"");
        return true;
    }
    // The confirmation is gone after its tap, so InStore may go on to the next offer.
    if (_confirmed)
        _confirming = _confirmed = false;
    if (RoadSteps::AtHome()) {
        // Tested before _left, which is still set on the way back; the other order would never
        // report the errand done.
        if (_leaving) {
            Reset();
            _plan.Done(Errand::Purchase);
            return false;
        }
        if (_left) {
            // On the way out, or the tap was lost.
            if (!_packTried && _pause.Over(now, "leaving", RoadSteps::RetryTime))
                _left = false;
            return false;
        }
        const ShownButton* tab = ScreenReader::Find(buttons, "MenuBar", "StoreButton");
        if (!tab || !_pause.Over(now, "home", WaitTime))
            return false;
        _left = true;
        input.Tap(tab->point, "menu bar \"" + tab->label + "\"");
        return true;
    }
    if (!_left || _leaving || _confirming)
        return false;
    return InStore(now, buttons, input);
}

bool StoreStrategy::InStore(double now, const std::vector<ShownButton>& buttons, PlayInput& input) {
    const ShownButton* home = ScreenReader::Find(buttons, "MenuBar", "ArenaButton");
    const ShownButton* special = ScreenReader::Find(buttons, "Store", "BuyButton");
    const ShownButton* cheapest = nullptr;
    int cheapestPrice = INT_MAX;
    for (const auto& button : buttons) {
        const auto* row = button.object ? button.object->parent() : nullptr;
        if (!row || row->name() != "Packs")
            continue;
        // The strict comparison keeps the first of equal prices: tiles showing 80, nothing, 50 and
        // 50 give the first 50.
        const int price = PriceOf(*button.object);
        if (price >= 0 && price < cheapestPrice) {
            cheapest = &button;
            cheapestPrice = price;
        }
    }
    // The store is up once its offers can be pressed.
    if (!home || (!cheapest && !special))
        return false;
    if (!_pause.Over(now, "store", ReadingTime))
        return false;
    // Read again on every call, so the special offer is weighed against what the pack left. With
    // 100 gems, a pack at 80 is bought, and an offer at 30 is then passed over because 20 remain.
    const int gems = RoadSteps::NumberIn(RoadSteps::TextOf("Store", "Gems"), 0);
    if (!_packTried) {
        // Set even when the pack costs too much, so it is considered once and the same call moves
        // on to the special offer.
        _packTried = true;
        if (cheapest && cheapestPrice <= gems) {
            _confirming = true;
            _pause.Reset();
            input.Tap(cheapest->point, "store pack \"" + cheapest->label + "\"");
            return true;
        }
    }
    if (!_specialTried) {
        _specialTried = true;
        // A label without a number counts as INT_MAX, too dear for an ordinary gem count.
        if (special && RoadSteps::NumberIn(special->label, INT_MAX) <= gems) {
            _confirming = true;
            _pause.Reset();
            input.Tap(special->point, "store special offer \"" + special->label + "\"");
            return true;
        }
    }
    _leaving = true;
    input.Tap(home->point, "menu bar \"" + home->label + "\"");
    return true;
}

} // namespace Nimbrel::App
