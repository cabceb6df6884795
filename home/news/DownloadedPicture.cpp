#include "home/news/DownloadedPicture.h"

#include <cstdint>

namespace {

std::uint32_t Big16(std::string_view b, std::size_t at) {
    return (std::uint32_t(std::uint8_t(b[at])) << 8) | std::uint8_t(b[at + 1]);
}
std::uint32_t Big32(std::string_view b, std::size_t at) {
    return (Big16(b, at) << 16) | Big16(b, at + 2);
}
std::uint32_t Little16(std::string_view b, std::size_t at) {
    return std::uint8_t(b[at]) | (std::uint32_t(std::uint8_t(b[at + 1])) << 8);
}

std::optional<DownloadedPicture> Sized(std::uint32_t width, std::uint32_t height) {
    // A zero or absurd size is a broken header, not a picture.
    constexpr std::uint32_t kLargest = 16384;
    if (width == 0 || height == 0 || width > kLargest || height > kLargest)
        return std::nullopt;
    return DownloadedPicture{{static_cast<float>(width), static_cast<float>(height)}};
}

std::optional<DownloadedPicture> Png(std::string_view b) {
    // Signature, then the IHDR chunk first of all.
    if (b.size() < 24 || b.substr(0, 8) != std::string_view("\x89PNG\r\n\x1a\n", 8) ||
        b.substr(12, 4) != "IHDR")
        return std::nullopt;
    return Sized(Big32(b, 16), Big32(b, 20));
}

std::optional<DownloadedPicture> Gif(std::string_view b) {
    if (b.size() < 10 || (b.substr(0, 6) != "GIF87a" && b.substr(0, 6) != "GIF89a"))
        return std::nullopt;
    return Sized(Little16(b, 6), Little16(b, 8));
}

std::optional<DownloadedPicture> Jpeg(std::string_view b) {
    if (b.size() < 4 || std::uint8_t(b[0]) != 0xFF || std::uint8_t(b[1]) != 0xD8)
        return std::nullopt;
    // Walk the segments up to a start-of-frame marker, which carries the size.
    std::size_t at = 2;
    while (at + 4 <= b.size()) {
        if (std::uint8_t(b[at]) != 0xFF)
            return std::nullopt;
        const std::uint8_t marker = std::uint8_t(b[at + 1]);
        if (marker == 0xFF) {
            ++at;
            continue;
        }
        const std::uint32_t length = Big16(b, at + 2);
        if (length < 2)
            return std::nullopt;
        const bool frame =
            marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
        if (frame) {
            if (at + 9 > b.size())
                return std::nullopt;
            return Sized(Big16(b, at + 7), Big16(b, at + 5));
        }
        at += 2 + length;
    }
    return std::nullopt;
}

} // namespace

std::optional<DownloadedPicture> DownloadedPicture::Read(std::string_view bytes) {
    if (auto png = Png(bytes))
        return png;
    if (auto gif = Gif(bytes))
        return gif;
    return Jpeg(bytes);
}
