#include "app/ChestStrategy.h"

#include "app/ScreenReader.h"
#include "engine/GameObject.h"
#include "engine/Runtime.h"
#include "home/arena/Arena.h"

#include <algorithm>
#include <string>
#include <vector>

namespace Nimbrel::App {

namespace {

bool Shown(const char* objectName) {
    auto* object = Engine::Runtime::Current().Find(objectName);
    return object && object->activeInHierarchy();
}

// The rack's chests as the player sees them, left to right.
std::vector<const ShownButton*> Chests(const std::vector<ShownButton>& buttons) {
    std::vector<const ShownButton*> chests;
    for (const auto& button : buttons) {
        const auto* layout = button.object ? button.object->parent() : nullptr;
        if (layout && layout->name() == "Layout" && ScreenReader::Under(layout, "ChestPanel") &&
            ScreenReader::Under(layout, "ChestRack"))
            chests.push_back(&button);
    }
    std::sort(chests.begin(), chests.end(), [](auto* a, auto* b) { return a->point.x < b->point.x; });
    return chests;
}

// The rack's key count as its label shows it; -1 before the label has a number.
int ShownKeys() {
    auto* keys = Engine::Runtime::Current().Find("KeysPanel");
    if (!keys || !keys->activeInHierarchy())
        return -1;
    auto* label = keys->FindChild("Keys");
    const auto texts = label ? ScreenReader::Texts(*label) : std::vector<std::string>{};
    if (texts.empty() || texts.front().empty() ||
        texts.front().find_first_not_of("0123456789") != std::string::npos)
        return -1;
    return std::stoi(texts.front());
}

} // namespace

bool ChestStrategy::Tap(double now, PlayInput& input, const ShownButton& button, const char* what) {
    _tappedAt = now;
    input.Tap(button.point, what);
    return true;
}

bool ChestStrategy::Step(double now, PlayInput& input) {
    if (_plan.Current() != Errand::OpenChest)
        return false;
    auto* arena = Engine::Runtime::Current().FindFirstObjectOfType<Nimbrel::Scene::Arena>();
    if (!arena || !arena->isShown() || arena->isRewardAnimationPlaying())
        return false;
    const auto buttons = ScreenReader::Buttons();

    // The opening: its collect button comes once the tiles have popped in.
    if (const ShownButton* collect = ScreenReader::Find(buttons, "ChestUnlock", "CollectButton")) {
        if (_collectSince < 0)
            _collectSince = now;
        if (now - _collectSince < ReadingTime)
            return false;
        _collectSince = -1;
        _openedAt = -1;
        _collected = true;
        return Tap(now, input, *collect, "chest \"collect\"");
    }
    // Opened: the errand is done once back home, whoever collects (a first opening's hand is the
    // tutorial's to tap).
    if (Shown("ChestUnlock")) {
        _collected = true;
        return false;
    }

    // The details: open the chest, or give it up when the opening is refused or there is no key.
    if (Shown("ChestDetails")) {
        if (now - _tappedAt < TapPause)
            return false;
        const ShownButton* open = ScreenReader::Find(buttons, "ChestDetails", "OpenButton");
        if (open && _openedAt < 0) {
            _openedAt = now;
            return Tap(now, input, *open, "chest details \"open\"");
        }
        if (open && now - _openedAt < OpenTimeout)
            return false;
        if (const ShownButton* close = ScreenReader::Find(buttons, "ChestDetails", "CloseButton")) {
            // Without the open button the player has no key: the rack's video is the way to one.
            if (open)
                ++_refused;
            _openedAt = -1;
            return Tap(now, input, *close, "chest details \"close\"");
        }
        return false;
    }
    _openedAt = -1;

    if (_collected) {
        _collected = false;
        _refused = 0;
        _plan.Done(Errand::OpenChest);
        return false;
    }
    if (now - _tappedAt < TapPause)
        return false;
    // The key timer's offer, once asked for: watch its video.
    if (const ShownButton* watch = ScreenReader::Find(buttons, "ReduceKeyTimer", "VideoButton"))
        return Tap(now, input, *watch, "key timer offer \"watch\"");
    const int keys = ShownKeys();
    if (keys < 0)
        return false;
    const auto chests = Chests(buttons);
    if (chests.empty()) {
        // A won match brings a chest.
        if (const ShownButton* play = ScreenReader::Find(buttons, "Arena", "PlayButton"))
            return Tap(now, input, *play, "arena \"play\" for a chest");
        return false;
    }
    if (keys == 0) {
        // Until a video or the timer brings a key; a video that does not come is asked for again later.
        if (now - _videoAt < VideoPause)
            return false;
        if (const ShownButton* video = ScreenReader::Find(buttons, "RewardedVideoPanel", "VideoButton")) {
            _videoAt = now;
            return Tap(now, input, *video, "key timer \"video\"");
        }
        return false;
    }
    const ShownButton* chest = chests[static_cast<std::size_t>(_refused) % chests.size()];
    return Tap(now, input, *chest, "rack \"chest\"");
}

} // namespace Nimbrel::App
