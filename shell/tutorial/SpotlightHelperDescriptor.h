/*
 * Defines the authored data of a spotlight tutorial as an ordered list of steps, each placing the
 * spot, the message and the continue button independently.
 */
#pragma once

#include "engine/Math.h"
#include "shell/tutorial/HelperDescriptorType.h"
#include "shell/tutorial/MAPsDescriptor.h"

#include <string>
#include <vector>

namespace Nimbrel::Scene {

// One spotlight step: the spot moves from its start to its end while the message fades in.
struct TutorialDescriptor {
    std::string id;
    // Each position is relative to the anchor point picked by the alignment of the same part.
    Engine::Vector2 startPosition;
    Engine::Vector2 endPosition;
    // Only x and y are authored; HighlightHandler sets z to 0.
    Engine::Vector2 startScale = Engine::Vector2::One();
    Engine::Vector2 endScale = Engine::Vector2::One();
    ALIGNMENT startAlignment = ALIGNMENT::Top;
    ALIGNMENT endAlignment = ALIGNMENT::Top;
    std::string message; // localization term
    Engine::Vector2 messageSize{100, 100};
    Engine::Vector2 messagePosition;
    ALIGNMENT messageAlignment = ALIGNMENT::Top;
    // Places the text inside its box, whereas messageAlignment anchors the box in its parent.
    ALIGNMENT textAlignment = ALIGNMENT::Top;
    Engine::Vector2 buttonPosition;
    ALIGNMENT buttonAlignment = ALIGNMENT::Top;

    bool operator==(const TutorialDescriptor&) const = default;
};

class SpotlightHelperDescriptor : public HelperDescriptor {
public:
    HelperDescriptorType helperDescriptorType = HelperDescriptorType::SpotlightHelper;
    std::vector<TutorialDescriptor> descriptors;
};

} // namespace Nimbrel::Scene
