#include "app/MissionStrategy.h"

#include "app/ScreenReader.h"
#include "content/templates/shell/TutorialTemplates.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/RectTransform.h"
#include "engine/Runtime.h"

#include <string>

namespace Nimbrel::App {

namespace {

// The hand's picture and its fingertip, up and to the left of the picture's centre (in the
// picture's own units: it is 160 by 200).
constexpr Engine::Vector2 kHandSize{160, 200};
constexpr Engine::Vector2 kFingertip{-35, 62};

Engine::Image* ShownHand() {
    for (auto* image : Engine::Runtime::Current().FindObjectsOfType<Engine::Image>()) {
        const std::string& sprite = image->sprite;
        if (sprite != Content::kHandUpSprite && sprite != Content::kHandDownSprite &&
            sprite != Content::kHandSelectionSprite)
            continue;
        if (image->gameObject().activeInHierarchy())
            return image;
    }
    return nullptr;
}

// The dialogue box's tap area or the spotlight's overlay, when one is up.
const ShownButton* ShownHelper(const std::vector<ShownButton>& buttons) {
    for (const ShownButton& button : buttons) {
        const std::string& name = button.object->name();
        if (name == "ClickArea" || name == "Highlight")
            return &button;
    }
    return nullptr;
}

} // namespace

bool MissionStrategy::Step(double now, PlayInput& input) {
    const auto buttons = ScreenReader::Buttons();
    const ShownButton* helper = ShownHelper(buttons);
    Engine::Image* hand = helper ? nullptr : ScreenReader::Kept([] { return ShownHand(); });
    if (helper || hand)
        _helperSeenAt = now;
    if (helper) {
        if (now - _helperTappedAt < HelperTapPause)
            return true;
        _helperTappedAt = now;
        // The spotlight's overlay takes a tap anywhere; its "continue" sign is where a player taps.
        Engine::Vector2 at = helper->point;
        if (auto* sign = helper->object->FindChild("Continue"))
            at = Engine::RectTransform::Ensure(*sign).screenRect().center();
        if (auto* spot = helper->object->FindChild("Spot"); spot && _pointed)
            _pointed(Engine::RectTransform::Ensure(*spot).screenRect().center());
        input.Tap(at, helper->object->name() == "ClickArea" ? "mission dialogue" : "mission spotlight");
        return true;
    }

    if (!hand) {
        _sawGrab = false;
        _sawLift = false;
        _tappedPoint = {-1000, -1000};
        // The script's next step follows a helper closely: a player waits for it before playing on.
        return now - _helperSeenAt < WaitForScript;
    }
    const Engine::Rect rect = Engine::RectTransform::Ensure(hand->gameObject()).screenRect();
    const std::string& sprite = hand->sprite;
    if (sprite == Content::kHandSelectionSprite) {
        _sawGrab = true;
        return true;
    }
    if (now - _handTappedAt < HandTapPause)
        return true;
    if (sprite == Content::kHandUpSprite && !_sawGrab) {
        _sawLift = true;
        return true;
    }
    // A press counts once the hand was seen lifted; a point just followed is not tapped again while
    // the hand stays (a hand shown anew starts where it last pressed), unless it keeps pointing there.
    if (sprite == Content::kHandDownSprite && _sawLift) {
        _sawLift = false;
        const float k = rect.width / kHandSize.x;
        const Engine::Vector2 at = rect.center() + Engine::Vector2{kFingertip.x * k, kFingertip.y * k};
        const Engine::Vector2 off = at - _tappedPoint;
        if (off.x * off.x + off.y * off.y < SamePoint * SamePoint && now - _handTappedAt < RetapAfter)
            return true;
        _handTappedAt = now;
        _tappedPoint = at;
        input.Tap(at, "mission hand");
        return true;
    }
    if (_sawGrab) {
        // Let go: the hand shows where the area belongs.
        _sawGrab = false;
        _handTappedAt = now;
        input.Tap(rect.center(), "mission hand's area");
        return true;
    }
    return true;
}

} // namespace Nimbrel::App
