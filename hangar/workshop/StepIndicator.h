#pragma once

#include "engine/Component.h"

#include <vector>

namespace Engine {
class Image;
class Text;
} // namespace Engine

namespace Nimbrel::Workshop {

// The creation's step row: the entry of the current step lit, the others dimmed. Entries are
// indexed by the list type value.
class StepIndicator : public Engine::Component {
public:
    std::vector<Engine::Image*> _imageSteps;
    std::vector<Engine::Text*> _textSteps;

    void SetStep(int step);

protected:
    void Start() override;
};

} // namespace Nimbrel::Workshop
