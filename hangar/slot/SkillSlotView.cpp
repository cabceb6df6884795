/*
 * Sets the icon's sprite, or does nothing when no icon is wired.
 */
#include "hangar/slot/SkillSlotView.h"

#include "engine/Image.h"

namespace Nimbrel::Hangar {

void SkillSlotView::Populate(const std::string& sprite) {
    if (_icon)
        _icon->sprite = sprite;
}

} // namespace Nimbrel::Hangar
