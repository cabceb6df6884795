/*
 * Turns the command line into an Options value, or into an error that names the flag at fault.
 * ParseOptions walks the arguments once, and each flag's branch checks its value through the small
 * parsers before storing it. Checks that concern two flags together run after the walk, so the
 * order of the flags does not matter. Nothing here opens a file or a connection: paths and service
 * addresses are checked only as text. Failures are returned as Engine::Result errors.
 */
#include "app/Options.h"

#include <cctype>
#include <charconv>
#include <cstdlib>
#include <string_view>

namespace Nimbrel::App {

namespace {
// The whole text has to be the number: for "2.5s" from_chars stops at the "s", so end falls short
// of the text's end and the value is refused.
Engine::Result<double> ParseSeconds(const std::string& flag, const std::string& text) {
    double value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // Written as !(value >= 0) rather than value < 0 so that a parsed "nan" is refused too, since
    // every ordered comparison with NaN is false.
    if (ec != std::errc() || end != text.data() + text.size() || !(value >= 0))
        return Engine::Error{flag + " expects a number of seconds, got '" + text + "'"};
    return value;
}

// Ids go into requests and file names of the services: letters, digits, '-' and '_' only.
bool PlainId(const std::string& text) {
    // An empty id is refused here because the loop below would let it through. 128 characters is
    // the longest accepted.
    if (text.empty() || text.size() > 128)
        return false;
    // The bytes are read as unsigned char because isalnum is undefined for negative values, which
    // a plain char can hold for non-ASCII text.
    for (unsigned char c : text)
        if (!std::isalnum(c) && c != '-' && c != '_')
            return false;
    return true;
}
} // namespace

// Peels the text from both ends: the scheme up to "://", one trailing slash, then the port after
// the last colon. What is left is the host, so "HOST:8080/" gives HOST and 8080.
Engine::Result<ServiceUrl> ParseServiceUrl(const std::string& text) {
    ServiceUrl url;
    auto bad = [&] {
        return Engine::Error{"expected http://HOST:PORT or https://HOST:PORT, got '" + text + "'"};
    };
    auto schemeEnd = text.find("://");
    if (schemeEnd == std::string::npos)
        return bad();
    url.Scheme = text.substr(0, schemeEnd);
    if (url.Scheme != "http" && url.Scheme != "https")
        return bad();
    std::string rest = text.substr(schemeEnd + 3);
    // Just one slash is dropped. A second one, or a path, stays in the text and fails the host or
    // port check below.
    if (!rest.empty() && rest.back() == '/')
        rest.pop_back();
    // With the last colon as the split, earlier ones stay in the host, where the character check
    // refuses them. A bracketed IPv6 address is therefore not accepted. A colon at position 0
    // means an empty host.
    auto colon = rest.rfind(':');
    if (colon == std::string::npos || colon == 0)
        return bad();
    url.Host = rest.substr(0, colon);
    for (unsigned char c : url.Host)
        if (!std::isalnum(c) && c != '.' && c != '-')
            return bad();
    const std::string port = rest.substr(colon + 1);
    auto [end, ec] = std::from_chars(port.data(), port.data() + port.size(), url.Port);
    // The end check refuses "80x", ec refuses numbers too large for an int, and the range check
    // refuses 0 and 65536.
    if (port.empty() || ec != std::errc() || end != port.data() + port.size() || url.Port < 1 ||
        url.Port > 65535)
        return bad();
    return url;
}

// Stops at the first bad argument and returns its error, so a caller never gets half-filled
// options. A flag given twice keeps its last value.
Engine::Result<Options> ParseOptions(const std::vector<std::string>& args) {
    Options options;
    for (std::size_t i = 0; i < args.size(); ++i) {
        // This reference stays on the flag's own element even after next() moves i to the value,
        // so the error messages below still name the flag.
        const std::string& a = args[i];
        // Moves i onto the value so that the loop's own increment then steps past it: with
        // "--matches 3" at indices 0 and 1, the next flag is read at index 2. The value is taken
        // as it stands, even if it begins with "--".
        auto next = [&]() -> Engine::Result<std::string> {
            if (i + 1 >= args.size())
                return Engine::Error{a + " needs a value"};
            return args[++i];
        };
        // Calls apply before returning, so the lambdas passed in may capture locals by reference.
        // A missing value is reported without calling apply.
        auto value = [&](auto apply) -> Engine::Result<void> {
            auto v = next();
            if (!v)
                return v.error();
            return apply(*v);
        };
        // ParseServiceUrl does not know which flag it serves, so the flag is put before its
        // message here. The target is written only when parsing succeeds.
        auto service = [&](std::optional<ServiceUrl>& into) {
            return value([&](const std::string& v) -> Engine::Result<void> {
                auto url = ParseServiceUrl(v);
                if (!url)
                    return Engine::Error{a + ": " + url.error().Message};
                into = *url;
                return Engine::Ok();
            });
        };
        auto id = [&](std::string& into) {
            return value([&](const std::string& v) -> Engine::Result<void> {
                if (!PlainId(v))
                    return Engine::Error{a + " expects letters, digits, '-' and '_', got '" + v + "'"};
                into = v;
                return Engine::Ok();
            });
        };

        Engine::Result<void> done = Engine::Ok();
        // Help does not end the walk: later arguments are still checked, and an error in them is
        // returned instead of the options.
        if (a == "--help" || a == "-h") {
            options.help = true;
        } else if (a == "--autoplay") {
            options.autoplay = true;
        } else if (a == "--time-limit") {
            done = value([&](const std::string& v) -> Engine::Result<void> {
                auto s = ParseSeconds(a, v);
                if (!s)
                    return s.error();
                options.timeLimitSeconds = *s;
                return Engine::Ok();
            });
        } else if (a == "--until") {
            done = value([&](const std::string& v) -> Engine::Result<void> {
                if (v.empty())
                    return Engine::Error{"--until needs an event"};
                options.until = v;
                return Engine::Ok();
            });
        } else if (a == "--matches") {
            done = value([&](const std::string& v) -> Engine::Result<void> {
                int count = 0;
                auto [end, ec] = std::from_chars(v.data(), v.data() + v.size(), count);
                // Zero and negative counts are refused along with text such as "3x", so matches is
                // at least 1 from here on.
                if (ec != std::errc() || end != v.data() + v.size() || count < 1)
                    return Engine::Error{"--matches expects a count of at least 1, got '" + v + "'"};
                options.matches = count;
                return Engine::Ok();
            });
        } else if (a == "--clock") {
            done = value([&](const std::string& v) -> Engine::Result<void> {
                if (v == "real")
                    options.clock = ClockKind::Real;
                else if (v == "fast")
                    options.clock = ClockKind::Fast;
                else
                    return Engine::Error{"--clock expects real or fast, got '" + v + "'"};
                return Engine::Ok();
            });
        } else if (a == "--hangar") {
            done = value([&](const std::string& v) -> Engine::Result<void> {
                if (v == "slot")
                    options.hangar = HangarKind::Slot;
                else if (v == "workshop")
                    options.hangar = HangarKind::Workshop;
                else
                    return Engine::Error{"--hangar expects slot or workshop, got '" + v + "'"};
                return Engine::Ok();
            });
        } else if (a == "--trace") {
            done = value([&](const std::string& v) -> Engine::Result<void> {
                if (v.empty())
                    return Engine::Error{"--trace needs a file or -"};
                options.traceFile = v;
                return Engine::Ok();
            });
        } else if (a == "--data-dir") {
            done = value([&](const std::string& v) -> Engine::Result<void> {
                // In Options an empty folder stands for the default one, so an explicit empty
                // value is refused rather than quietly read as "use the default".
                if (v.empty())
                    return Engine::Error{"--data-dir needs a folder"};
                options.dataDir = v;
                return Engine::Ok();
            });
        } else if (a == "--content-dir") {
            done = value([&](const std::string& v) -> Engine::Result<void> {
                if (v.empty())
                    return Engine::Error{"--content-dir needs a folder"};
                options.contentDir = v;
                return Engine::Ok();
            });
        } else if (a == "--backend") {
            done = service(options.backend);
        } else if (a == "--match") {
            done = service(options.match);
        } else if (a == "--title-id") {
            done = id(options.titleId);
        } else if (a == "--device-id") {
            done = id(options.deviceId);
        } else if (a == "--feedback-webhook") {
            done = value([&](const std::string& v) -> Engine::Result<void> {
                auto url = ParseWebhookUrl(v);
                // The error is passed on as it is, without the value, to keep the secret out of
                // the message.
                if (!url)
                    return url.error();
                options.feedbackWebhook = *url;
                return Engine::Ok();
            });
        } else {
            return Engine::Error{"unknown option '" + a + "'"};
        }
        // The one exit for a failed value: a branch stores its outcome in done rather than
        // returning it, so a new option has to do the same.
        if (!done)
            return done.error();
    }
    // A match server of our own needs the backend's key, which only a backend of our own shares.
    if (options.backend && !options.match)
        return Engine::Error{
            "--backend needs --match too: the local match server runs with the local backend"};
    // The matches are the driver's session's; an event other than the end of a match or of the
    // session would end the run before the count.
    if (options.matches != 1 && !options.until.empty() && options.until != "match_end" &&
        options.until != "session_end")
        return Engine::Error{"--matches needs --until match_end or --until session_end"};
    return options;
}

// Returns the text unchanged once it passes. The scheme has to be in lower case, as the prefix
// comparison is exact.
Engine::Result<std::string> ParseWebhookUrl(const std::string& text) {
    // The address is a secret: the error never quotes it.
    const Engine::Error refused{"--feedback-webhook expects an http:// or https:// address with a host"};
    std::string_view rest = text;
    if (rest.starts_with("https://"))
        rest.remove_prefix(8);
    else if (rest.starts_with("http://"))
        rest.remove_prefix(7);
    else
        return refused;
    // The host part ends at the first "/", "?" or "#". With none of them find_first_of gives npos,
    // and substr then takes all the rest. A port, if given, is still part of it.
    const std::string_view host = rest.substr(0, rest.find_first_of("/?#"));
    // An "@" here would mean a user name or password before the host. One further on, in the path
    // or query, is accepted.
    if (host.empty() || host.find('@') != std::string_view::npos)
        return refused;
    // Runs over the whole text, not just the host, so a space or line break in the path is refused
    // as well.
    for (unsigned char c : text)
        if (c <= 0x20 || c == 0x7f)
            return refused;
    return text;
}

// Only works out the path; the folder is not created here. A variable that is unset, empty or
// relative is passed over for the next choice, so the first two results are always absolute.
std::filesystem::path DefaultDataDir() {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg == '/')
        return std::filesystem::path(xdg) / "nimbrel";
    if (const char* home = std::getenv("HOME"); home && *home == '/')
        return std::filesystem::path(home) / ".local" / "share" / "nimbrel";
    return std::filesystem::current_path() / "nimbrel-data";
}

// Flags, defaults and the 1/30 s step are repeated here by hand, so a change to ParseOptions or to
// the defaults in Options needs the same change in this text.
std::string Usage() {
    return "usage: nimbrel [options]\n"
           "  --autoplay             a play driver plays through the screens\n"
           "  --clock real|fast      fast: each frame advances 1/30 s without waiting (default real)\n"
           "  --time-limit SECONDS   stop cleanly after this much wall-clock time\n"
           "  --until EVENT          stop once a trace event happens: a kind (match_end) or\n"
           "                         kind:name (scene:ARENA); exit 1 if the run ends first\n"
           "  --matches N            the online matches of the driver's session (default 1); with\n"
           "                         --until match_end, stop at the Nth match's end; with --until\n"
           "                         session_end, after the session's other errands too\n"
           "  --hangar slot|workshop which hangar the game shows (default slot)\n"
           "  --trace FILE|-         one JSON object per line; without it a readable account on stdout\n"
           "  --data-dir DIR         device settings, device id and local services' storage\n"
           "                         (default $XDG_DATA_HOME/nimbrel or ~/.local/share/nimbrel)\n"
           "  --content-dir DIR      the game's authored files (default share/nimbrel/content\n"
           "                         beside the executable's bin/)\n"
           "  --backend URL          use a running backend service (with --match)\n"
           "  --match URL            use a running match server\n"
           "  --title-id ID          the backend title\n"
           "  --device-id ID         sign in as this device instead of the data folder's\n"
           "  --feedback-webhook URL the chat webhook that takes the rate box's feedback (a secret;\n"
           "                         without it no feedback is asked)\n";
}

} // namespace Nimbrel::App
