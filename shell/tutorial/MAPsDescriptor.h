#pragma once

#include "engine/Ease.h"
#include "engine/Math.h"
#include "shell/tutorial/HelperDescriptorType.h"

#include <string>
#include <vector>

namespace Nimbrel::Scene {

enum class STEP_TYPE {
    Tween = 0,
    Animation = 1,
    SwapImage = 2,
    Wait = 3,
    Debug = 4,
    TouchArea = 5,
    Setup = 6
};

// The hand's picture.
enum class HAND_STATE { Up = 0, Down = 1, Selection = 2 };

// Where a tutorial overlay anchors in its parent rectangle.
enum class ALIGNMENT {
    Top = 0,
    TopLeft = 1,
    TopRight = 2,
    Bottom = 3,
    BottomLeft = 4,
    BottomRight = 5,
    Left = 6,
    Right = 7,
    Center = 8
};

// The anchor point of an alignment, (0, 0) being the parent's lower left; any unknown value is the centre.
Engine::Vector2 AnchorOf(ALIGNMENT alignment);

// One step of a hand animation.
struct StepDescriptor {
    std::string id;
    bool collapsed = false;
    float jumpTo = 0; // read on the last step only: where the loop goes on
    STEP_TYPE type = STEP_TYPE::Tween;
    Engine::Vector2 position;
    Engine::Vector2 scale = Engine::Vector2::One();
    ALIGNMENT alignment = ALIGNMENT::Top;
    float time = 0; // Tween duration, SwapImage delay, Wait length
    HAND_STATE handState = HAND_STATE::Up;
    Engine::Rect touchArea;
    bool enableDebug = false;
    bool useDynamicAspect = false;
    float baseAspect = 1.777778f;
    Engine::Ease ease = Engine::Ease::Default;

    bool operator==(const StepDescriptor&) const = default;
};

// A hand-animation asset.
class MAPsDescriptor : public HelperDescriptor {
public:
    HelperDescriptorType helperDescriptorType = HelperDescriptorType::HandHelper;
    std::vector<StepDescriptor> descriptors;
};

// Grouped hand steps; nothing reads them.
struct StepDescriptors {
    std::vector<StepDescriptor> descriptorsGroup;
};
class HandDescriptor : public HelperDescriptor {
public:
    HelperDescriptorType helperDescriptorType = HelperDescriptorType::HandHelper;
    std::vector<StepDescriptors> descriptors;
};

} // namespace Nimbrel::Scene
