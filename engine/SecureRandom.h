#pragma once

#include "engine/Result.h"

#include <cstddef>
#include <string>

namespace Engine {

// Fills buffer from the kernel's cryptographic random source; fails only when there is none.
Result<void> FillSecureRandom(void* buffer, std::size_t size);
// Two hex digits per byte, in the case the caller's stored form uses.
std::string HexOf(const void* bytes, std::size_t size, bool upperCase = false);

} // namespace Engine
