#include "app/Options.h"

#include <charconv>

namespace Nimbrel::App {

namespace {
Engine::Result<double> ParseSeconds(const std::string& flag, const std::string& text) {
    double value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size() || value < 0)
        return Engine::Error{flag + " expects a number of seconds, got '" + text + "'"};
    return value;
}
} // namespace

Engine::Result<Options> ParseOptions(const std::vector<std::string>& args) {
    Options options;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        auto next = [&]() -> Engine::Result<std::string> {
            if (i + 1 >= args.size())
                return Engine::Error{a + " needs a value"};
            return args[++i];
        };
        if (a == "--help" || a == "-h") {
            options.help = true;
        } else if (a == "--time-limit") {
            auto v = next();
            if (!v)
                return v.error();
            auto s = ParseSeconds(a, *v);
            if (!s)
                return s.error();
            options.timeLimitSeconds = *s;
        } else {
            return Engine::Error{"unknown option '" + a + "'"};
        }
    }
    return options;
}

std::string Usage() {
    return "usage: nimbrel [--time-limit SECONDS]\n"
           "  --time-limit SECONDS  stop cleanly after this much wall-clock time\n";
}

} // namespace Nimbrel::App
