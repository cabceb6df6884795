#pragma once

#include <string>

namespace Nimbrel::Hangar {

// The hangar item kinds. The lower-case name is the backend item class, the upper-case name the
// type the craft-result popup keys its colour by.
enum class LIST_TYPE { NONE = 0, HULL = 1, SKILL = 2, MOD = 3 };

// "HULL", "SKILL", "MOD"; "NONE" for none.
std::string ListTypeName(LIST_TYPE type);
// "hull", "skill", "mod"; "" for none.
std::string ListTypeItemClass(LIST_TYPE type);

} // namespace Nimbrel::Hangar
