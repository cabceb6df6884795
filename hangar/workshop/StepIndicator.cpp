/*
 * Lights the current entry of a step row and dims the others. Start sets the dimmed look at once,
 * and SetStep then fades from whatever alpha an entry has. Images and texts are parallel lists
 * matched by index.
 */
#include "hangar/workshop/StepIndicator.h"

#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Runtime.h"
#include "engine/Sequence.h"
#include "engine/Text.h"
#include "engine/TweenManager.h"
#include "hangar/workshop/TweenSteps.h"

namespace Nimbrel::Workshop {

void StepIndicator::Start() {
    for (auto* image : _imageSteps)
        if (image)
            image->color.Set(&Engine::Color::a, 0.3f);
    for (auto* text : _textSteps)
        if (text)
            text->color.Set(&Engine::Color::a, 0.3f);
}

void StepIndicator::SetStep(int step) {
    // The lists may differ in length, so the longer one sets the range and the shorter one yields
    // null past its end.
    const std::size_t count = std::max(_imageSteps.size(), _textSteps.size());
    for (std::size_t i = 0; i < count; ++i) {
        // A step outside the range, such as -1, matches no entry and dims them all.
        const bool current = static_cast<int>(i) == step;
        const float alpha = current ? 1.0f : 0.3f;
        Engine::Image* image = i < _imageSteps.size() ? _imageSteps[i] : nullptr;
        Engine::Text* text = i < _textSteps.size() ? _textSteps[i] : nullptr;
        if (image)
            TweenSteps::Fade(*image, alpha, 0.3f);
        if (text)
            TweenSteps::Fade(*text, alpha, 0.3f);
        if (current && image) {
            // The lit image narrows to 0.9 and widens back to 1, 0.3 seconds in all, the same time
            // as its fade.
            auto& sequence = Engine::Runtime::Current().tweens().CreateSequence();
            sequence.SetTarget(&image->gameObject());
            sequence.Append(TweenSteps::ScaleX(image->gameObject(), 0.9f, 0.15f, Engine::Ease::InBack));
            sequence.Append(TweenSteps::ScaleX(image->gameObject(), 1, 0.15f, Engine::Ease::OutBack));
        }
    }
}

} // namespace Nimbrel::Workshop
