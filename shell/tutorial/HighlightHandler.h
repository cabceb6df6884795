#pragma once

#include "engine/Component.h"
#include "engine/TextAnchor.h"
#include "shell/tutorial/SpotlightHelperDescriptor.h"

namespace Engine {
class LocalizedText;
class RectTransform;
class Text;
} // namespace Engine

namespace Nimbrel::Scene {

// Puts one spotlight step on screen: the spot's move, the message and the continue button.
class HighlightHandler : public Engine::Component {
public:
    // ---- set on the template
    Engine::RectTransform* spot = nullptr;
    Engine::Text* message = nullptr;
    Engine::LocalizedText* messageLocalize = nullptr;
    Engine::RectTransform* button = nullptr;

    void ShowHelper(const TutorialDescriptor& td);
    static Engine::TextAnchor TextAnchorOf(ALIGNMENT alignment);
};

} // namespace Nimbrel::Scene
