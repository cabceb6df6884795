#include "platform/VelmoraTriggerPayload.h"

#include <cctype>
#include <string>

namespace Platform {

namespace {

class PayloadReader {
public:
    explicit PayloadReader(std::string_view text) : _text(text) {}

    Engine::Result<VelmoraTriggerData> ReadAll() {
        VelmoraTriggerData data;
        if (!Take('['))
            return Fail("expected '['");
        if (!Take(']')) {
            do {
                auto item = ReadItem();
                if (!item)
                    return item.error();
                data.push_back(std::move(*item));
            } while (Take(','));
            if (!Take(']'))
                return Fail("expected ']' or ','");
        }
        SkipBlanks();
        if (_pos != _text.size())
            return Fail("text after the closing ']'");
        return data;
    }

private:
    Engine::Result<std::pair<std::string, VelmoraTriggerEntries>> ReadItem() {
        if (!Take('{'))
            return Fail("expected '{'");
        SkipBlanks();
        std::string key;
        while (_pos < _text.size() &&
               (std::isalnum(static_cast<unsigned char>(_text[_pos])) || _text[_pos] == '_'))
            key += _text[_pos++];
        if (key.empty())
            return Fail("expected an outer key");
        if (!Take(':'))
            return Fail("expected ':'");
        if (!Take('['))
            return Fail("expected '['");
        VelmoraTriggerEntries entries;
        if (!Take(']')) {
            do {
                if (!Take('{'))
                    return Fail("expected '{'");
                auto k = ReadString();
                if (!k)
                    return k.error();
                if (!Take(':'))
                    return Fail("expected ':'");
                auto v = ReadString();
                if (!v)
                    return v.error();
                if (!Take('}'))
                    return Fail("expected '}'");
                entries.emplace_back(std::move(*k), std::move(*v));
            } while (Take(','));
            if (!Take(']'))
                return Fail("expected ']' or ','");
        }
        if (!Take('}'))
            return Fail("expected '}'");
        return std::pair{std::move(key), std::move(entries)};
    }

    Engine::Result<std::string> ReadString() {
        if (!Take('"'))
            return Fail("expected '\"'");
        std::string out;
        while (_pos < _text.size()) {
            char c = _text[_pos++];
            if (c == '"')
                return out;
            if (static_cast<unsigned char>(c) < 0x20)
                return Fail("control character inside a string");
            if (c != '\\') {
                out += c;
                continue;
            }
            if (_pos >= _text.size())
                break;
            char e = _text[_pos++];
            switch (e) {
            case '"':
            case '\\':
            case '/':
                out += e;
                break;
            case 'n':
                out += '\n';
                break;
            case 'r':
                out += '\r';
                break;
            case 't':
                out += '\t';
                break;
            case 'b':
                out += '\b';
                break;
            case 'f':
                out += '\f';
                break;
            case 'u': {
                if (_pos + 4 > _text.size())
                    return Fail("short \\u escape");
                unsigned code = 0;
                for (int i = 0; i < 4; ++i) {
                    char h = _text[_pos++];
                    if (!std::isxdigit(static_cast<unsigned char>(h)))
                        return Fail("bad \\u escape");
                    code = code * 16 + static_cast<unsigned>(
                                           std::isdigit(static_cast<unsigned char>(h))
                                               ? h - '0'
                                               : std::tolower(static_cast<unsigned char>(h)) - 'a' + 10);
                }
                // Only the control characters are written this way; keep others as UTF-8 anyway.
                if (code < 0x80) {
                    out += static_cast<char>(code);
                } else if (code < 0x800) {
                    out += static_cast<char>(0xC0 | (code >> 6));
                    out += static_cast<char>(0x80 | (code & 0x3F));
                } else {
                    out += static_cast<char>(0xE0 | (code >> 12));
                    out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
                    out += static_cast<char>(0x80 | (code & 0x3F));
                }
                break;
            }
            default:
                return Fail("unknown escape");
            }
        }
        return Fail("unterminated string");
    }

    bool Take(char c) {
        SkipBlanks();
        if (_pos < _text.size() && _text[_pos] == c) {
            ++_pos;
            return true;
        }
        return false;
    }
    void SkipBlanks() {
        while (_pos < _text.size() && _text[_pos] == ' ')
            ++_pos;
    }
    Engine::Error Fail(const std::string& what) const {
        return Engine::Error{"trigger payload: " + what + " at " + std::to_string(_pos)};
    }

    std::string_view _text;
    std::size_t _pos = 0;
};

} // namespace

Engine::Result<VelmoraTriggerData> ParseVelmoraTriggerPayload(std::string_view text) {
    return PayloadReader(text).ReadAll();
}

} // namespace Platform
