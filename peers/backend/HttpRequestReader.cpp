/*
 * Parses one HTTP request from the front of a buffer, keeping no state between calls. Read skips
 * blank lines, finds the end of the headers, checks the request line and each header, then takes
 * the body by its length or chunk by chunk. While bytes are missing it returns an outcome that is
 * neither complete nor refused, and the caller calls again with a longer buffer, which is parsed
 * from the start. A complete outcome gives in Consumed how many bytes the caller must remove; the
 * request holds its own copies, so the buffer may then change.
 */
#include "peers/backend/HttpRequestReader.h"

#include <charconv>
#include <optional>
#include <strings.h>

namespace NimbrelBackend {

namespace {

using Outcome = HttpRequestReader::Outcome;
using State = HttpRequestReader::State;

// Bounds a chunk's size line with its extensions, which would otherwise let a client send endless
// bytes that count towards no body.
constexpr size_t kMaxChunkLine = 1024;

bool SameName(std::string_view a, std::string_view b) {
    return a.size() == b.size() && strncasecmp(a.data(), b.data(), a.size()) == 0;
}

bool IsTokenChar(char c) {
    if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'))
        return true;
    return std::string_view("!#$%&'*+-.^_`|~").find(c) != std::string_view::npos;
}

// Also refuses a space before a header's colon: in "Host : x" the name would be "Host ", and a
// space is no token character.
bool IsToken(std::string_view text) {
    if (text.empty())
        return false;
    for (char c : text)
        if (!IsTokenChar(c))
            return false;
    return true;
}

// A plain scan: find_first_of looks each character up in the set with a call of its own, and the
// headers of every request pass through here.
bool HasAnyOf(std::string_view text, std::string_view set) {
    for (char c : text)
        for (char s : set)
            if (c == s)
                return true;
    return false;
}

std::string_view Trim(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t'))
        text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t'))
        text.remove_suffix(1);
    return text;
}

// Whether the comma-separated header value lists `token`, ignoring case.
bool ListsToken(std::string_view value, std::string_view token) {
    // For "keep-alive, Close" the first pass compares "keep-alive", the second " Close" after
    // trimming. Whole items are compared, so "closed" does not match "close".
    while (!value.empty()) {
        const size_t comma = value.find(',');
        if (SameName(Trim(value.substr(0, comma)), token))
            return true;
        if (comma == std::string_view::npos)
            break;
        value.remove_prefix(comma + 1);
    }
    return false;
}

Outcome Refuse(int status, std::string message, bool headersDone = false) {
    Outcome outcome;
    outcome.Status = State::Refused;
    outcome.RefusalStatus = status;
    outcome.RefusalMessage = std::move(message);
    outcome.HeadersDone = headersDone;
    return outcome;
}

// Decimal digits only: no sign, no spaces. nullopt when it is no number, SIZE_MAX when too big.
std::optional<size_t> ParseLength(std::string_view text) {
    if (text.empty())
        return std::nullopt;
    for (char c : text)
        if (c < '0' || c > '9')
            return std::nullopt;
    size_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    (void)end;
    // A number too big to hold is still a number: SIZE_MAX lets the caller answer that the body is
    // too large, not that the header is malformed.
    if (error == std::errc::result_out_of_range)
        return SIZE_MAX;
    return value;
}

} // namespace

HttpRequestReader::Outcome HttpRequestReader::Read(std::string_view buffer, const Limits& limits) {
    // Empty lines before a request are allowed, and clients send them after a body.
    size_t start = 0;
    // Moves on only after matching two bytes, so start never passes the buffer's end, where substr
    // would throw.
    while (buffer.substr(start, 2) == "\r\n")
        start += 2;
    const std::string_view text = buffer.substr(start);
    const size_t headerEnd = text.find("\r\n\r\n");
    // The bound includes the blank line's four bytes. Without an end in sight, the request is
    // refused only once the text has outgrown the bound; until then more input may complete it.
    if (headerEnd == std::string_view::npos || headerEnd + 4 > limits.MaxHeaderBytes) {
        if (text.size() > limits.MaxHeaderBytes || headerEnd != std::string_view::npos)
            return Refuse(431, "The request's headers are longer than " +
                                   std::to_string(limits.MaxHeaderBytes) + " bytes");
        return {};
    }

    Outcome outcome;
    HttpRequest& request = outcome.Request;
    // Keeps the CRLF of the last header, so every line in head has an end for nextLine to find,
    // and head is empty after the last one.
    std::string_view head = text.substr(0, headerEnd + 2);
    auto nextLine = [&head]() {
        const size_t end = head.find("\r\n");
        std::string_view line = head.substr(0, end);
        head.remove_prefix(end + 2);
        return line;
    };
    const std::string_view requestLine = nextLine();
    // In "GET /a?b=1 HTTP/1.1" the spaces are at 3 and 10, so the target is "/a?b=1" and Path
    // becomes "/a". Any further space falls inside the target and is refused below.
    const size_t firstSpace = requestLine.find(' ');
    const size_t lastSpace = requestLine.rfind(' ');
    if (firstSpace == std::string_view::npos || firstSpace == lastSpace)
        return Refuse(400, "The request line is malformed");
    const std::string_view method = requestLine.substr(0, firstSpace);
    const std::string_view target = requestLine.substr(firstSpace + 1, lastSpace - firstSpace - 1);
    const std::string_view version = requestLine.substr(lastSpace + 1);
    if (!IsToken(method) || target.empty() || target.front() != '/' || HasAnyOf(target, " \t\r\n") ||
        (version != "HTTP/1.1" && version != "HTTP/1.0"))
        return Refuse(400, "The request line is malformed");
    request.Method = std::string(method);
    request.Path = std::string(target.substr(0, target.find('?')));

    request.Headers.reserve(8); // a client's usual few, without regrowing
    std::optional<size_t> length;
    bool chunked = false;
    // HTTP/1.0 closes by default and 1.1 stays open; a Connection header can change either.
    bool close = version == "HTTP/1.0";
    while (!head.empty()) {
        const std::string_view line = nextLine();
        const size_t colon = line.find(':');
        // No folded lines, no stray CR or LF: each header is one clean line.
        if (colon == std::string_view::npos || !IsToken(line.substr(0, colon)) || HasAnyOf(line, "\r\n"))
            return Refuse(400, "A request header is malformed");
        const std::string_view name = line.substr(0, colon);
        const std::string_view value = Trim(line.substr(colon + 1));
        if (SameName(name, "Content-Length")) {
            const std::optional<size_t> declared = ParseLength(value);
            // Two different lengths would let two readers disagree on where the request ends.
            if (!declared || (length && *length != *declared))
                return Refuse(400, "Content-Length is malformed");
            length = declared;
        } else if (SameName(name, "Transfer-Encoding")) {
            if (!SameName(value, "chunked") || chunked)
                return Refuse(501, "Only the chunked transfer coding is understood");
            chunked = true;
        } else if (SameName(name, "Connection")) {
            if (ListsToken(value, "close"))
                close = true;
            else if (ListsToken(value, "keep-alive"))
                close = false;
        } else if (SameName(name, "Expect")) {
            if (!SameName(value, "100-continue"))
                return Refuse(417, "Only 100-continue is expected");
            outcome.ExpectsContinue = true;
        }
        request.Headers.emplace_back(std::string(name), std::string(value));
    }
    // Either one could mark the end of the body, and readers that chose differently would split
    // the stream at different places.
    if (chunked && length)
        return Refuse(400, "A request has both a length and a transfer coding");
    if (length && *length > limits.MaxBodyBytes)
        return Refuse(
            413, "The request body is larger than " + std::to_string(limits.MaxBodyBytes) + " bytes", true);
    outcome.HeadersDone = true;
    outcome.KeepAlive = !close;

    std::string_view rest = text.substr(headerEnd + 4);
    // Counted from the start of the buffer, so the blank lines skipped at the top are consumed
    // along with the request.
    const size_t bodyStart = start + headerEnd + 4;
    if (!chunked) {
        const size_t size = length.value_or(0);
        if (rest.size() < size)
            return outcome;
        request.Body = std::string(rest.substr(0, size));
        outcome.Consumed = bodyStart + size;
        outcome.Status = State::Complete;
        return outcome;
    }
    // With "5\r\nhello\r\n0\r\n\r\n", the first size line ends at 1 and the data starts at 3; at
    // then moves to 10. The zero chunk moves it to 13, where the empty line stands, and 15 bytes
    // of rest are consumed.
    size_t at = 0;
    std::string body;
    for (;;) {
        const size_t lineEnd = rest.find("\r\n", at);
        if (lineEnd == std::string_view::npos) {
            if (rest.size() - at > kMaxChunkLine)
                return Refuse(400, "A chunk size line is too long", true);
            return outcome;
        }
        std::string_view sizeText = rest.substr(at, lineEnd - at);
        if (sizeText.size() > kMaxChunkLine)
            return Refuse(400, "A chunk size line is too long", true);
        // Drops any chunk extension: "1A;x=y" leaves "1A", which is 26 in hexadecimal.
        sizeText = Trim(sizeText.substr(0, sizeText.find(';')));
        size_t size = 0;
        const auto [end, error] =
            std::from_chars(sizeText.data(), sizeText.data() + sizeText.size(), size, 16);
        if (error == std::errc::result_out_of_range)
            return Refuse(413,
                          "The request body is larger than " + std::to_string(limits.MaxBodyBytes) + " bytes",
                          true);
        // The whole text must be digits. For "0x10" the parse stops at the x with 0 read, and
        // without the check on end it would pass as the last chunk.
        if (sizeText.empty() || error != std::errc() || end != sizeText.data() + sizeText.size())
            return Refuse(400, "A chunk size is malformed", true);
        // Compared by subtraction so that a huge size cannot wrap a sum. The body never exceeds
        // the limit, so the difference cannot go below zero.
        if (size > limits.MaxBodyBytes - body.size())
            return Refuse(413,
                          "The request body is larger than " + std::to_string(limits.MaxBodyBytes) + " bytes",
                          true);
        at = lineEnd + 2;
        if (size == 0) {
            // Trailers are read past and dropped; they count against the header bound.
            const size_t trailersEnd = rest.find("\r\n", at);
            // An empty line right after the zero chunk means there are no trailers. It has to be
            // checked first, as the search below needs a line's end before the blank line.
            if (trailersEnd == at) {
                request.Body = std::move(body);
                outcome.Consumed = bodyStart + at + 2;
                outcome.Status = State::Complete;
                return outcome;
            }
            const size_t end2 = rest.find("\r\n\r\n", at);
            if (end2 == std::string_view::npos) {
                if (rest.size() - at > limits.MaxHeaderBytes)
                    return Refuse(431, "The request's trailers are too long", true);
                return outcome;
            }
            if (end2 + 4 - at > limits.MaxHeaderBytes)
                return Refuse(431, "The request's trailers are too long", true);
            request.Body = std::move(body);
            outcome.Consumed = bodyStart + end2 + 4;
            outcome.Status = State::Complete;
            return outcome;
        }
        // Waits for the chunk's data and its closing CRLF together, so the check below always has
        // both bytes to look at.
        if (rest.size() < at + size + 2)
            return outcome;
        if (rest.substr(at + size, 2) != "\r\n")
            return Refuse(400, "A chunk does not end where its size says", true);
        body.append(rest.substr(at, size));
        at += size + 2;
    }
}

} // namespace NimbrelBackend
