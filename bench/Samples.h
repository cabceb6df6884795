#pragma once

#include <string>

namespace Bench {

// A FIRE whose shot changed 7 tiles of the rival's board of 47 (a skill-sized update), as the
// match server sends it.
std::string FireOfSevenTiles();

} // namespace Bench
