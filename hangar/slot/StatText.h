#pragma once

#include "engine/Math.h"

#include <string>

namespace Nimbrel::Hangar::StatText {

inline constexpr const char* Better = "56FF00";
inline constexpr const char* Worse = "FF5600";

// Six upper-case hexadecimal digits RRGGBB, alpha dropped.
std::string Hex(Engine::Color color);
// A value with its change to the next level: "3 <color=#FF5600>+1</color>"; the bare value without
// a change. Inverse colours serve values where less is better; negative shows the value negated.
std::string Change(int current, int next, bool inverseColorCode, bool negativeValues);
// Owned against needed parts, the owned count in its colour.
std::string Parts(Engine::Color color, int owned, int needed);
// "level 3": the translated term and the level, where anything below 1 reads as 1.
std::string Level(int level);
// The term's translation, or the term itself when it has none.
std::string Translate(const std::string& term);

} // namespace Nimbrel::Hangar::StatText
