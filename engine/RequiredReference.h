#pragma once

#include <string_view>

namespace Engine {

class Component;

// Checks a reference that an authored template must fill. A missing one is an error naming the
// object and the field, logged once at wake-up, so a broken template shows where it is broken
// instead of leaving the player stuck at a silent early return later.
bool RequireReference(const Component& owner, const void* reference, std::string_view field);

} // namespace Engine
