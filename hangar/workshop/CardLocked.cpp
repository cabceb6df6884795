/*
 * Writes the given text to the label, if one is wired.
 */
#include "hangar/workshop/CardLocked.h"

#include "engine/Text.h"

namespace Nimbrel::Workshop {

void CardLocked::Populate(const std::string& trophies) {
    if (_trophiesLabel)
        _trophiesLabel->text = trophies;
}

} // namespace Nimbrel::Workshop
