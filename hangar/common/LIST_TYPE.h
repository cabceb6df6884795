#pragma once

#include <string>

namespace Nimbrel::Hangar {

// The hangar item kinds; values are fixed.
enum class LIST_TYPE { NONE = 0, HULL = 1, SKILL = 2, MOD = 3 };

// "NONE", "HULL", "SKILL", "MOD": the type the craft-result popup reads.
std::string ListTypeName(LIST_TYPE type);
// "none", "hull", "skill", "mod": the backend item class and the key of the kind colours.
std::string ListTypeClass(LIST_TYPE type);

} // namespace Nimbrel::Hangar
