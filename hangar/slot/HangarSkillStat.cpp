/*
 * Writes a whole number into a label, if one is set.
 */
#include "hangar/slot/HangarSkillStat.h"

#include "engine/Text.h"

namespace Nimbrel::Hangar {

void HangarSkillStat::SetValue(int value) {
    if (_label)
        _label->text = std::to_string(value);
}

} // namespace Nimbrel::Hangar
