/*
 * Builds the four descriptor sets on the first call and returns the same instance from then on.
 */
#include "content/templates/hangar/HangarDescriptors.h"

#include "data/DescriptorContent.h"

namespace Nimbrel::Content {

const HangarDescriptors& HangarDescriptorAssets() {
    // A local static is initialised once, even if several threads call at the same moment.
    static const HangarDescriptors assets{
        std::make_shared<const ShapeDescriptors>(DescriptorContent::Shapes()),
        std::make_shared<const BalloonDescriptors>(DescriptorContent::Balloons()),
        std::make_shared<const ModDescriptors>(DescriptorContent::Mods()),
        std::make_shared<const ColorDescriptors>(DescriptorContent::Colors())};
    return assets;
}

} // namespace Nimbrel::Content
