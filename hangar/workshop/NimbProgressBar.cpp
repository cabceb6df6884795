/*
 * Shows the step of a creation as growing balls, a stretching bar and a title.
 */
#include "hangar/workshop/NimbProgressBar.h"

#include "engine/GameObject.h"
#include "engine/Text.h"
#include "hangar/workshop/TweenSteps.h"

namespace Nimbrel::Workshop {

void NimbProgressBar::Start() {
    for (auto* ball : _ballList)
        if (ball)
            ball->transform.localScale = {0, 0, 0};
    // Only x starts at zero, as BarState animates the bar on that axis alone.
    if (_barObject)
        _barObject->transform.localScale = {0, 1, 1};
}

void NimbProgressBar::BarState(int state) {
    static const char* const titles[] = {"CHOOSE YOUR HULL", "CHOOSE YOUR SKILL", "CHOOSE YOUR MODIFIERS"};
    static const float bars[] = {0, 0.5f, 1};
    // This check also keeps the state inside both tables.
    if (state < 0 || state > 2)
        return;
    if (_title)
        _title->text = titles[state];
    for (int i = 0; i < static_cast<int>(_ballList.size()) && i < 3; ++i)
        if (auto* ball = _ballList[static_cast<std::size_t>(i)]) {
            // State 1 grows balls 0 and 1, shrinks ball 2 and sets the bar to 0.5, so stepping
            // back works too.
            const float s = i <= state ? 1.0f : 0.0f;
            TweenSteps::Scale(*ball, {s, s, s}, 0.3f, Engine::Ease::Default);
        }
    if (_barObject)
        TweenSteps::ScaleX(*_barObject, bars[state], 0.3f, Engine::Ease::Default);
}

} // namespace Nimbrel::Workshop
