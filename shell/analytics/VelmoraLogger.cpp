/*
 * Expands numbered placeholders in one pass from left to right; inserted arguments are not scanned
 * again, so braces inside them stay as they are.
 */
#include "shell/analytics/VelmoraLogger.h"

#include <cassert>
#include <cctype>

namespace Talvex::Velmora {

std::string VelmoraLogger::Format(std::string_view format, const std::vector<std::string>& args) {
    std::string out;
    for (std::size_t i = 0; i < format.size(); ++i) {
        char c = format[i];
        // Doubled braces must be tested before placeholders: "{{0}}" becomes "{0}" and takes no
        // argument. A single "}" is copied as it is.
        if ((c == '{' || c == '}') && i + 1 < format.size() && format[i + 1] == c) {
            out += c;
            ++i;
            continue;
        }
        if (c == '{') {
            std::size_t end = format.find('}', i);
            assert(end != std::string_view::npos && "unclosed placeholder");
            std::size_t index = 0;
            for (std::size_t j = i + 1; j < end; ++j) {
                assert(std::isdigit(static_cast<unsigned char>(format[j])) && "placeholder is not a number");
                // Builds a decimal index, so "{12}" goes from 1 to 12 and needs at least thirteen
                // arguments.
                index = index * 10 + static_cast<std::size_t>(format[j] - '0');
            }
            assert(end > i + 1 && index < args.size() && "placeholder without argument");
            out += args[index];
            i = end;
            continue;
        }
        out += c;
    }
    return out;
}

} // namespace Talvex::Velmora
