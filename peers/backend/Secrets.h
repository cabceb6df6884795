#pragma once

#include "engine/Result.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

namespace NimbrelBackend::Secrets {

// Hex of SHA-256: tickets and device ids are stored only in this form.
std::string Sha256Hex(std::string_view text);
// Bytes from the kernel's cryptographic random source (getrandom).
void RandomBytes(void* buffer, std::size_t size);
uint64_t RandomUint64();
// Cryptographically random bytes as upper-case hex (2 characters per byte).
std::string RandomHex(int bytes);
// The trimmed key of a key file; refused when others may read the file or it holds no key.
Engine::Result<std::string> ReadKeyFile(const std::filesystem::path& path);
// Compares without leaking where the texts differ.
bool ConstantTimeEquals(std::string_view a, std::string_view b);

} // namespace NimbrelBackend::Secrets
