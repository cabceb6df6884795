/*
 * Estimates a label's size from character counts. The written text is first stripped of known
 * tags, then split at line breaks, and each line is measured in code points. Nothing is cached, so
 * each query repeats that work on the current text and font size.
 */
#include "engine/Text.h"

#include "engine/RectTransform.h"

#include <algorithm>
#include <cmath>
#include <string_view>
#include <vector>

namespace Engine {

namespace {
constexpr float kGlyphWidth = 0.5f; // of the font size
constexpr float kLineHeight = 1.2f; // of the font size

// Counts the bytes that are not UTF-8 continuation bytes (10xxxxxx), so a two-byte "é" counts
// once.
std::size_t CodePoints(std::string_view s) {
    std::size_t n = 0;
    for (unsigned char c : s)
        if ((c & 0xC0) != 0x80)
            ++n;
    return n;
}

// Empty input gives one empty line, and a trailing break adds another. The views point into s, so
// callers keep the string in a local while they use them.
std::vector<std::string_view> Lines(std::string_view s) {
    std::vector<std::string_view> out;
    std::size_t start = 0;
    for (;;) {
        auto nl = s.find('\n', start);
        out.push_back(s.substr(start, nl == std::string_view::npos ? std::string_view::npos : nl - start));
        if (nl == std::string_view::npos)
            return out;
        start = nl + 1;
    }
}

// Tags the label understands; any other "<...>" is shown as typed.
bool IsTag(std::string_view inside) {
    if (!inside.empty() && inside.front() == '/')
        inside.remove_prefix(1);
    // Cuts off the value: "color=#FF0000" is compared as "color". The match is case-sensitive.
    auto end = inside.find_first_of("=>");
    auto name = inside.substr(0, end);
    for (auto known : {"b", "i", "color", "size", "material", "quad"})
        if (name == known)
            return true;
    return false;
}
} // namespace

std::string Text::visibleText() const {
    const std::string& written = text;
    if (!richText)
        return written;
    std::string out;
    out.reserve(written.size());
    for (std::size_t i = 0; i < written.size(); ++i) {
        if (written[i] == '<') {
            auto close = written.find('>', i);
            if (close != std::string::npos && IsTag(std::string_view(written).substr(i + 1, close - i - 1))) {
                i = close;
                continue;
            }
        }
        // An unrecognised '<' is kept and the scan moves on by one character, so "a < b <b>c</b>"
        // still loses its real tags and gives "a < b c".
        out.push_back(written[i]);
    }
    return out;
}

std::size_t Text::visibleCharacterCount() const {
    auto visible = visibleText();
    return CodePoints(visible) - static_cast<std::size_t>(std::count(visible.begin(), visible.end(), '\n'));
}

float Text::preferredWidth() const {
    std::size_t longest = 0;
    auto visible = visibleText();
    for (auto line : Lines(visible))
        longest = std::max(longest, CodePoints(line));
    return static_cast<float>(longest) * kGlyphWidth * static_cast<float>(fontSize);
}

float Text::PreferredHeightFor(float width) const {
    if (text->empty())
        return 0;
    float glyph = kGlyphWidth * static_cast<float>(fontSize);
    // At least one glyph per line, even for a zero or negative width, which also keeps the
    // division below valid. Width 100 at font size 14: glyph 7, 14 per line.
    std::size_t perLine = glyph > 0 ? static_cast<std::size_t>(std::max(1.0f, std::floor(width / glyph))) : 1;
    std::size_t lines = 0;
    auto visible = visibleText();
    // Rounds up, so 30 characters at 14 per line take 3 lines. An empty line would come to 0 and
    // is raised to 1, since it still takes up height.
    for (auto line : Lines(visible))
        lines += std::max<std::size_t>(1, (CodePoints(line) + perLine - 1) / perLine);
    return static_cast<float>(lines) * kLineHeight * static_cast<float>(fontSize);
}

float Text::preferredHeight() const {
    return PreferredHeightFor(rectTransform().rect().width);
}

} // namespace Engine
