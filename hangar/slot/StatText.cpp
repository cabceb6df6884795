/*
 * Builds the rich-text strings for stats, part counts and levels, with translations that fall back
 * to the term.
 */
#include "hangar/slot/StatText.h"

#include "engine/Localization.h"
#include "engine/Runtime.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace Nimbrel::Hangar::StatText {

// Each channel is clamped before scaling, so it stays within two digits; 0.5 gives 127.5, rounded
// to 128, which is 80. Eight characters hold the six digits and the terminator.
std::string Hex(Engine::Color color) {
    auto byte = [](float v) { return static_cast<int>(std::lround(std::clamp(v, 0.0F, 1.0F) * 255)); };
    char text[8];
    std::snprintf(text, sizeof text, "%02X%02X%02X", byte(color.r), byte(color.g), byte(color.b));
    return text;
}

std::string Change(int current, int next, bool inverseColorCode, bool negativeValues) {
    const int shown = negativeValues ? -current : current;
    // Negating both values flips the sign of the change: 3 to 5 shows -3 and -2. The minus comes
    // from to_string, the plus is added by hand.
    const int delta = negativeValues ? current - next : next - current;
    if (delta > 0)
        return std::to_string(shown) + " <color=#" + (inverseColorCode ? Worse : Better) + ">+" +
               std::to_string(delta) + "</color>";
    if (delta < 0)
        return std::to_string(shown) + " <color=#" + (inverseColorCode ? Better : Worse) + ">" +
               std::to_string(delta) + "</color>";
    return std::to_string(shown);
}

std::string Parts(Engine::Color color, int owned, int needed) {
    return "<color=#" + Hex(color) + ">" + std::to_string(owned) + "</color>/" + std::to_string(needed);
}

std::string Translate(const std::string& term) {
    return Engine::Runtime::Current().localization().TryGetTranslation(term).value_or(term);
}

std::string Level(int level) {
    return Translate("level") + " " + std::to_string(std::max(level, 1));
}

} // namespace Nimbrel::Hangar::StatText
