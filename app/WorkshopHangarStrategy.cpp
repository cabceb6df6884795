#include "app/WorkshopHangarStrategy.h"

#include "app/ScreenReader.h"
#include "content/templates/shell/TutorialTemplates.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Log.h"
#include "engine/Runtime.h"
#include "engine/Screen.h"
#include "hangar/common/CraftAnimation.h"
#include "hangar/workshop/Crafting.h"
#include "hangar/workshop/HangarDeckBuilding.h"
#include "hangar/workshop/HangarHome.h"
#include "home/arena/Arena.h"

#include <algorithm>
#include <optional>
#include <vector>

namespace Nimbrel::App {

namespace {

// Gives up on an errand whose work the screens never showed done after this many trips.
constexpr int MaxTrips = 3;

Engine::GameObject* Find(Engine::GameObject& root, const std::string& name) {
    if (root.name() == name)
        return &root;
    for (auto* child : root.children())
        if (auto* found = Find(*child, name))
            return found;
    return nullptr;
}

// A copy: the readings it comes from are often temporaries.
std::optional<ShownButton> Named(const std::vector<ShownButton>& buttons, const std::string& name) {
    for (const auto& button : buttons)
        if (button.object->name() == name)
            return button;
    return std::nullopt;
}

// The tutorial's hand, dialogue or spotlight is up: its own strategy follows it.
bool HelperShown() {
    for (const auto& button : ScreenReader::Buttons())
        if (button.object->name() == "ClickArea" || button.object->name() == "Highlight")
            return true;
    for (auto* image : Engine::Runtime::Current().FindObjectsOfType<Engine::Image>()) {
        const std::string& sprite = image->sprite;
        if ((sprite == Content::kHandUpSprite || sprite == Content::kHandDownSprite ||
             sprite == Content::kHandSelectionSprite) &&
            image->gameObject().activeInHierarchy())
            return true;
    }
    return false;
}

// The message box (tagged "Feedback") shows its content while a message is up.
bool MessageShown() {
    auto* box = ScreenReader::ShownWithTag("Feedback");
    auto* content = box ? box->FindChild("Content") : nullptr;
    return content && content->activeInHierarchy();
}

// The deck's nimbrels as the deck slot list shows them: each card's caption offers its removal.
int DeckCards(const Engine::GameObject& deployZone) {
    const auto texts = ScreenReader::Texts(deployZone);
    return static_cast<int>(std::count(texts.begin(), texts.end(), std::string("REMOVE")));
}

// The cards of a list on the screen: each sits in the card row of its group, and the pick lists
// slide the pages of the other steps off the screen.
std::vector<ShownButton> Cards(const std::vector<ShownButton>& buttons) {
    std::vector<ShownButton> out;
    for (const auto& button : buttons)
        if (button.object->parent() && button.object->parent()->name() == "Cards" && button.point.x >= 0 &&
            button.point.x <= Engine::Screen::width() && button.point.y >= 0 &&
            button.point.y <= Engine::Screen::height())
            out.push_back(button);
    return out;
}

} // namespace

void WorkshopHangarStrategy::Reset() {
    _away = _finished = _creating = false;
    _deckCards = -1;
    _refused = 0;
    _refusedCrafts.clear();
    _craftCard.clear();
    _tab = 0;
}

bool WorkshopHangarStrategy::Press(const ShownButton& button, PlayInput& input, const std::string& what) {
    _tappedAt = _now;
    input.Tap(button.point, "workshop " + what);
    return true;
}

bool WorkshopHangarStrategy::Step(double now, PlayInput& input) {
    _now = now;
    const auto errand = _plan.Current();
    if (!errand || (*errand != Errand::Equip && *errand != Errand::Craft)) {
        if (_away)
            Reset();
        return false;
    }
    auto& runtime = Engine::Runtime::Current();
    auto* deckBuilding = runtime.FindFirstObjectOfType<Workshop::HangarDeckBuilding>();
    // Watched even while the tutorial leads: its deploy is the errand's work.
    if (deckBuilding && *errand == Errand::Equip)
        if (auto* deployZone = Find(deckBuilding->gameObject(), "DeployZone");
            deployZone && deployZone->activeInHierarchy()) {
            const int cards = DeckCards(*deployZone);
            if (_deckCards < 0)
                _deckCards = cards;
            else if (cards > _deckCards)
                _finished = true;
        }
    // A message (a refusal, the removal's question) is read and answered by the message box's own
    // strategy before anything else is pressed.
    if (now - _tappedAt < LookTime || HelperShown() || MessageShown())
        return false;

    auto* arena = runtime.FindFirstObjectOfType<Nimbrel::Scene::Arena>();
    if (arena && arena->isShown() && !arena->isRewardAnimationPlaying()) {
        if (_away && (_finished || ++_trips >= MaxTrips)) {
            if (!_finished)
                Engine::Log::Warning(std::string("WorkshopHangarStrategy: the hangar never showed the ") +
                                     ErrandName(*errand) + " errand done");
            const Errand done = *errand;
            Reset();
            _trips = 0;
            _plan.Done(done);
            return false;
        }
        if (const auto hangar = Named(ScreenReader::Buttons(), "HangarButton")) {
            _away = true;
            return Press(*hangar, input, "menu bar " + hangar->object->name());
        }
        return false;
    }
    if (!_away)
        return false;

    if (*errand == Errand::Equip && deckBuilding)
        return Equip(deckBuilding->gameObject(), input);
    if (auto* crafting = runtime.FindFirstObjectOfType<Workshop::Crafting>())
        return *errand == Errand::Craft && Craft(crafting->gameObject(), input);
    if (runtime.FindFirstObjectOfType<Workshop::HangarHome>() && !deckBuilding) {
        const auto buttons = ScreenReader::Buttons();
        const char* next = _finished                  ? "ArenaButton"
                           : *errand == Errand::Equip ? "DeckBuildingButton"
                                                      : "CraftingButton";
        if (const auto button = Named(buttons, next))
            return Press(*button, input, "home " + button->object->name());
    }
    return false;
}

bool WorkshopHangarStrategy::Equip(Engine::GameObject& popup, PlayInput& input) {
    const auto buttons = ScreenReader::Buttons(&popup);
    auto* deployZone = Find(popup, "DeployZone");
    if (deployZone && deployZone->activeInHierarchy()) {
        if (_finished) {
            if (const auto back = Named(buttons, "BackButton"))
                return Press(*back, input, "deck \"back\"");
            return false;
        }
        if (_creating) {
            // Still the deck after asking for a new nimbrel: the deck had no room or no free hull.
            _creating = false;
            const auto cards = Cards(ScreenReader::Buttons(deployZone));
            if (++_refused == 1 && !cards.empty()) {
                // Its last nimbrel comes out (the message box confirms), freeing a slot and its parts.
                _deckCards -= 1;
                return Press(cards.back(), input, "deck card \"" + cards.back().label + "\"");
            }
            Engine::Log::Warning("WorkshopHangarStrategy: the deck takes no new nimbrel");
            _finished = true;
            return false;
        }
        if (const auto create = Named(buttons, "NewNimbrelButton")) {
            _creating = true;
            return Press(*create, input, "deck \"" + create->label + "\"");
        }
        return false;
    }

    // Creating: a part's popup is used, the mods step deploys, a free part is picked, else the next step.
    if (auto* popups = Find(popup, "Popups"))
        if (const auto use = Named(ScreenReader::Buttons(popups), "UseButton"))
            return Press(*use, input, "part \"" + use->label + "\"");
    if (const auto done = Named(buttons, "DoneButton"))
        return Press(*done, input, "creation \"" + done->label + "\"");
    if (auto* factory = Find(popup, "NimbFactory")) {
        const auto cards = Cards(ScreenReader::Buttons(factory));
        if (!cards.empty())
            return Press(cards.front(), input, "pick \"" + cards.front().object->name() + "\"");
    }
    if (const auto next = Named(buttons, "NextButton"))
        return Press(*next, input, "creation \"" + next->label + "\"");
    if (const auto back = Named(buttons, "BackButton")) {
        _creating = false;
        return Press(*back, input, "creation \"back\"");
    }
    return false;
}

bool WorkshopHangarStrategy::Craft(Engine::GameObject& popup, PlayInput& input) {
    if (Engine::Runtime::Current().FindFirstObjectOfType<Hangar::CraftAnimation>()) {
        if (const auto collect = Named(ScreenReader::Buttons(), "CollectButton")) {
            _finished = true;
            return Press(*collect, input, "craft result \"" + collect->label + "\"");
        }
        return false;
    }
    auto* popups = Find(popup, "Popups");
    const auto partButtons = popups ? ScreenReader::Buttons(popups) : std::vector<ShownButton>{};
    if (const auto close = Named(partButtons, "CloseButton")) {
        // A part popup is open: its craft is tried once, then it is closed.
        if (!_finished && !_refusedCrafts.count(_craftCard))
            if (const auto use = Named(partButtons, "UseButton")) {
                _refusedCrafts.insert(_craftCard);
                return Press(*use, input, "part \"" + use->label + "\"");
            }
        return Press(*close, input, "part popup \"close\"");
    }

    auto* canvas = Find(popup, "Canvas");
    const auto buttons = canvas ? ScreenReader::Buttons(canvas) : std::vector<ShownButton>{};
    if (!_finished) {
        for (const auto& card : Cards(buttons)) {
            // A craft card; its group is named after the kind and the item.
            auto* group =
                card.object->parent()->parent() ? card.object->parent()->parent()->parent() : nullptr;
            const std::string key = group ? group->name() : card.object->name();
            if (card.object->name() != "craft" || _refusedCrafts.count(key))
                continue;
            _craftCard = key;
            return Press(card, input, "craft card \"" + key + "\"");
        }
        static const char* const tabs[] = {"HullTab", "SkillTab", "ModTab"};
        if (_tab + 1 < 3) {
            ++_tab;
            if (const auto tab = Named(buttons, tabs[_tab]))
                return Press(*tab, input, std::string("tab ") + tabs[_tab]);
            return false;
        }
        Engine::Log::Warning(
            "WorkshopHangarStrategy: nothing can be crafted from the player's parts and gold");
        _finished = true;
    }
    if (const auto close = Named(buttons, "CloseButton"))
        return Press(*close, input, "crafting \"close\"");
    return false;
}

} // namespace Nimbrel::App
