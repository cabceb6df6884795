#pragma once

#include "data/Descriptors.h"

#include <memory>

namespace Nimbrel::Content {

// The item pictures and colours the hangar screens are authored with, built once per run.
struct HangarDescriptors {
    std::shared_ptr<const ShapeDescriptors> shapes;
    std::shared_ptr<const BalloonDescriptors> balloons;
    std::shared_ptr<const ModDescriptors> mods;
    std::shared_ptr<const ColorDescriptors> colors;
};

const HangarDescriptors& HangarDescriptorAssets();

} // namespace Nimbrel::Content
