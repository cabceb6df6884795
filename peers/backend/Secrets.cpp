#include "peers/backend/Secrets.h"

#include "engine/SecureRandom.h"

#include <fcntl.h>
#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

namespace NimbrelBackend::Secrets {

std::string Sha256Hex(std::string_view text) {
    // Fetched once, and one context per thread used again: looking the algorithm up by name and
    // making a context on every call cost more than the hash of a ticket.
    static EVP_MD* const sha256 = EVP_MD_fetch(nullptr, "SHA256", nullptr);
    thread_local const std::unique_ptr<EVP_MD_CTX, void (*)(EVP_MD_CTX*)> context(EVP_MD_CTX_new(),
                                                                                  EVP_MD_CTX_free);
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int size = 0;
    // Fails only when OpenSSL itself is broken; nothing sensible can go on then.
    if (sha256 == nullptr || context == nullptr || EVP_DigestInit_ex2(context.get(), sha256, nullptr) != 1 ||
        EVP_DigestUpdate(context.get(), text.data(), text.size()) != 1 ||
        EVP_DigestFinal_ex(context.get(), digest, &size) != 1)
        std::abort();
    static constexpr char kDigits[] = "0123456789ABCDEF";
    std::string hex(size * 2, '0');
    for (unsigned int i = 0; i < size; ++i) {
        hex[2 * i] = kDigits[digest[i] >> 4];
        hex[2 * i + 1] = kDigits[digest[i] & 0xf];
    }
    return hex;
}

void RandomBytes(void* buffer, std::size_t size) {
    // Without the kernel's random source no id or ticket could be trusted.
    if (!Engine::FillSecureRandom(buffer, size))
        std::abort();
}

uint64_t RandomUint64() {
    uint64_t value = 0;
    RandomBytes(&value, sizeof value);
    return value;
}

std::string RandomHex(int bytes) {
    std::vector<unsigned char> buffer(static_cast<std::size_t>(bytes));
    RandomBytes(buffer.data(), buffer.size());
    return Engine::HexOf(buffer.data(), buffer.size(), true);
}

Engine::Result<std::string> ReadKeyFile(const std::filesystem::path& path) {
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return Engine::Error{"cannot read " + path.string() + ": " + std::strerror(errno)};
    struct stat info {};
    // A key others could read would let them act as the match server.
    if (::fstat(fd, &info) != 0 || (info.st_mode & 077) != 0) {
        ::close(fd);
        return Engine::Error{path.string() + " may be read by others; make it owner-only (chmod 600)"};
    }
    std::string key;
    char chunk[256];
    ssize_t got = 0;
    while ((got = ::read(fd, chunk, sizeof chunk)) > 0 && key.size() < 4096)
        key.append(chunk, static_cast<std::size_t>(got));
    ::close(fd);
    while (!key.empty() && (key.back() == '\n' || key.back() == '\r' || key.back() == ' '))
        key.pop_back();
    if (got < 0 || key.empty())
        return Engine::Error{path.string() + " holds no key"};
    return key;
}

bool ConstantTimeEquals(std::string_view a, std::string_view b) {
    if (a.size() != b.size())
        return false;
    return CRYPTO_memcmp(a.data(), b.data(), a.size()) == 0;
}

} // namespace NimbrelBackend::Secrets
