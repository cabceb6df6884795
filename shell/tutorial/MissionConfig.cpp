/*
 * Maps each bot profile to a fixed lower-case string literal, which the caller must not free.
 */
#include "shell/tutorial/MissionConfig.h"

namespace Nimbrel {

const char* BotProfileName(BotProfile profile) {
    switch (profile) {
    case BotProfile::BASE:
        return "base";
    case BotProfile::NOOB:
        return "noob";
    case BotProfile::NOOB_SKILL:
        return "noob_skill";
    case BotProfile::DEE_DEE:
        return "dee_dee";
    case BotProfile::FLOWER_PICKER:
        return "flower_picker";
    case BotProfile::TRIGGER_HAPPY:
        return "trigger_happy";
    case BotProfile::EXPLORER:
        return "explorer";
    }
    // Reached only by a value outside the enumeration, such as 7, which gets the base name.
    return "base";
}

} // namespace Nimbrel
