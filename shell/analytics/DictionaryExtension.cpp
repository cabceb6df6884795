/*
 * Writes trigger data as text by hand, because the outer keys stand without quotes and the result
 * is not strict JSON. Inner text goes through EscapeText before it is placed between quotes.
 */
#include "shell/analytics/DictionaryExtension.h"

#include <cassert>
#include <cctype>
#include <cstdio>

namespace Talvex::Velmora::Internal {

namespace {
bool IsBareWord(std::string_view key) {
    if (key.empty())
        return false;
    // The cast matters: isalnum is undefined for a negative char.
    for (char c : key)
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '_')
            return false;
    return true;
}
} // namespace

std::string DictionaryExtension::EscapeText(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        switch (c) {
        case '"':
            out += "\\\"";
            break;
        case '\\':
            out += "\\\\";
            break;
        case '\n':
            out += "\\n";
            break;
        case '\r':
            out += "\\r";
            break;
        case '\t':
            out += "\\t";
            break;
        default:
            if (static_cast<unsigned char>(c) < 0x20) {
                char buffer[8];
                std::snprintf(buffer, sizeof buffer, "\\u%04x", static_cast<unsigned>(c));
                out += buffer;
            } else {
                out += c;
            }
        }
    }
    return out;
}

std::string DictionaryExtension::ToVelmoraJsonArrayString(const TriggerData& data) {
    std::string out = "[";
    bool firstItem = true;
    for (const auto& [outerKey, entries] : data) {
        // Outer keys are written unescaped, and this check disappears when NDEBUG is defined.
        assert(IsBareWord(outerKey) && "outer trigger keys are our own bare words");
        if (!firstItem)
            out += ",";
        firstItem = false;
        out += "{ " + outerKey + " : [";
        bool firstEntry = true;
        for (const auto& [key, value] : entries) {
            if (!firstEntry)
                out += ",";
            firstEntry = false;
            out += "{ \"" + EscapeText(key) + "\":\"" + EscapeText(value) + "\" }";
        }
        out += "] } ";
    }
    out += "]";
    return out;
}

} // namespace Talvex::Velmora::Internal
