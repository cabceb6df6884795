#pragma once

#include <memory>

namespace Nimbrel::Scene {

// The kind a tutorial helper asset says it is. Nothing reads it: the mission scene tells the kinds
// apart by the asset's exact type.
enum class HelperDescriptorType { SpotlightHelper = 0, DialogHelper = 1, HandHelper = 2 };

// Base of the tutorial helper assets, so that one list of a mission context holds dialogues, hands
// and spotlights together.
class HelperDescriptor {
public:
    virtual ~HelperDescriptor() = default;
};

using HelperDescriptorPtr = std::shared_ptr<HelperDescriptor>;

} // namespace Nimbrel::Scene
