/*
 * Fills memory with random bytes from the kernel's getrandom and turns raw bytes into hex text;
 * the two functions share no state.
 */
#include "engine/SecureRandom.h"

#include <cerrno>
#include <cstring>
#include <sys/random.h>

namespace Engine {

Result<void> FillSecureRandom(void* buffer, std::size_t size) {
    auto* bytes = static_cast<unsigned char*>(buffer);
    // getrandom may deliver fewer bytes than asked, so the loop goes on with the rest; a size of
    // zero succeeds without a call.
    while (size > 0) {
        ssize_t got = getrandom(bytes, size, 0);
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0)
            return Error{std::string("no random source: ") + std::strerror(errno)};
        bytes += got;
        size -= static_cast<std::size_t>(got);
    }
    return {};
}

std::string HexOf(const void* bytes, std::size_t size, bool upperCase) {
    const char* digits = upperCase ? "0123456789ABCDEF" : "0123456789abcdef";
    const auto* in = static_cast<const unsigned char*>(bytes);
    std::string hex;
    hex.reserve(size * 2);
    for (std::size_t i = 0; i < size; ++i) {
        // High half first: byte 0x2f gives '2', then 'f'.
        hex.push_back(digits[in[i] >> 4]);
        hex.push_back(digits[in[i] & 0xf]);
    }
    return hex;
}

} // namespace Engine
