/*
 * Keeps one random identifier in a file in the data folder. Open reads that file first; only when
 * it is missing does it make an identifier, store it and read the file again, so the result is
 * what is on disk. Failures come back as errors with a message.
 */
#include "engine/Device.h"

#include "engine/SecureRandom.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace Engine {

namespace {

constexpr std::size_t IdentifierBytes = 16;

// Exactly 32 characters, two per byte, in lowercase hex; uppercase digits are refused.
bool IsIdentifier(const std::string& text) {
    if (text.size() != IdentifierBytes * 2)
        return false;
    for (char c : text)
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f')))
            return false;
    return true;
}

std::string Errno(int error) {
    return std::strerror(error);
}

Result<std::string> MakeIdentifier() {
    unsigned char bytes[IdentifierBytes];
    if (auto filled = FillSecureRandom(bytes, sizeof bytes); !filled)
        return Error{"device: " + filled.error().Message};
    return HexOf(bytes, sizeof bytes);
}

bool WriteAll(int fd, const std::string& text) {
    std::size_t done = 0;
    while (done < text.size()) {
        ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        // write may take only part of the text, so the next round carries on from here.
        done += static_cast<std::size_t>(n);
    }
    return true;
}

// Reads the kept identifier. A missing file is not an error (the result is empty).
Result<std::string> ReadIdentifier(const std::filesystem::path& file) {
    int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        // Only a missing file gives the empty result. A file that exists but is empty fails
        // IsIdentifier below and is reported as damaged.
        if (errno == ENOENT)
            return std::string();
        return Error{"device: cannot read " + file.string() + ": " + Errno(errno)};
    }
    std::string text;
    char buffer[64];
    while (true) {
        ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0) {
            // Saved first, because close may change errno.
            int error = errno;
            ::close(fd);
            return Error{"device: cannot read " + file.string() + ": " + Errno(error)};
        }
        // A valid file has at most 33 bytes, so one past 256 is bound to fail the check and
        // needn't be read to its end.
        if (n == 0 || text.size() > 256)
            break;
        text.append(buffer, static_cast<std::size_t>(n));
    }
    ::close(fd);
    if (!text.empty() && text.back() == '\n')
        text.pop_back();
    // A damaged file is reported, not replaced: a new identifier would be a new player account.
    if (!IsIdentifier(text))
        return Error{"device: the identifier file " + file.string() + " is damaged"};
    return text;
}

// Writes a new identifier to a private temporary file and links it into place, so the file is never
// seen half written and two starts at once agree on one identifier.
Result<void> StoreIdentifier(const std::filesystem::path& folder, const std::filesystem::path& file,
                             const std::string& identifier) {
    // Made in the target's own folder because a hard link cannot cross file systems. mkostemp
    // writes the final name over the X's in this string.
    std::string temporary = (folder / (std::string(Device::IdentifierFileName) + ".XXXXXX")).string();
    int fd = ::mkostemp(temporary.data(), O_CLOEXEC);
    if (fd < 0)
        return Result<void>::Fail("device: cannot create a file in " + folder.string() + ": " + Errno(errno));
    // The contents are synced before the link is made, so the final name doesn't appear ahead of
    // its data after a crash.
    bool written =
        ::fchmod(fd, S_IRUSR | S_IWUSR) == 0 && WriteAll(fd, identifier + "\n") && ::fsync(fd) == 0;
    int error = errno;
    ::close(fd);
    if (!written) {
        ::unlink(temporary.c_str());
        return Result<void>::Fail("device: cannot write the identifier file: " + Errno(error));
    }
    // Unlike rename, link fails with EEXIST instead of replacing a file. The first of two starts
    // therefore wins, and the other drops its own identifier and still reports success, since Open
    // reads back the winner's.
    int linked = ::link(temporary.c_str(), file.c_str());
    error = errno;
    ::unlink(temporary.c_str());
    if (linked != 0 && error != EEXIST)
        return Result<void>::Fail("device: cannot store the identifier file: " + Errno(error));
    // Syncing the folder makes the new name itself durable. This is best effort: a failure here
    // isn't reported.
    if (int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC); dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
    return Ok();
}

} // namespace

Result<Device> Device::Open(const std::filesystem::path& dataFolder) {
    std::error_code ec;
    if (!std::filesystem::exists(dataFolder, ec)) {
        // EEXIST is accepted because another start may create the folder after the check above.
        // mkdir makes a single level, so the parent must already exist.
        if (::mkdir(dataFolder.c_str(), S_IRWXU) != 0 && errno != EEXIST)
            return Error{"device: cannot create the data folder " + dataFolder.string() + ": " +
                         Errno(errno)};
    }
    const std::filesystem::path file = dataFolder / IdentifierFileName;
    auto kept = ReadIdentifier(file);
    if (!kept)
        return kept.error();
    if (!kept->empty())
        return Device(*kept);

    auto made = MakeIdentifier();
    if (!made)
        return made.error();
    if (auto stored = StoreIdentifier(dataFolder, file, *made); !stored)
        return stored.error();
    // Read back what is in place: another start may have stored its identifier first.
    auto stored = ReadIdentifier(file);
    if (!stored)
        return stored.error();
    if (stored->empty())
        return Error{"device: the identifier file " + file.string() + " vanished"};
    return Device(*stored);
}

} // namespace Engine
