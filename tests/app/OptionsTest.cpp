/*
 * Tests the command line through one table of argument lists, and the default data folder through
 * the environment. A table row either gives the exact Options that parsing must produce or a piece
 * of the message it must fail with. The second test changes XDG_DATA_HOME for the whole process
 * and puts it back at its end.
 */
#include "app/Options.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

using Nimbrel::App::ClockKind;
using Nimbrel::App::HangarKind;
using Nimbrel::App::Options;
using Nimbrel::App::ParseOptions;
using Nimbrel::App::ServiceUrl;

namespace {

// One row of the table. Error selects the kind of row: when it is set, Expected is left at its
// defaults and not compared.
struct Case {
    const char* Name;
    std::vector<std::string> Args;
    Options Expected;  // when Error is empty
    std::string Error; // a part of the message when parsing must fail
};

// Starts from default Options so that a row states just what its arguments change. As whole
// objects are compared, a row also fails when parsing touches a field it does not mention.
Options With(auto change) {
    Options o;
    change(o);
    return o;
}

TEST(OptionsTest, ParsesEveryOptionAndRefusesBadOnes) {
    // Rows that expect a plain Options{} for "real" and "slot" show that these are the defaults.
    // Seconds may have a fraction, as in 2.5, but "5s" and "nan" are refused, although common
    // number parsers accept the start of the one and the whole of the other. Port 70000 fails
    // because ports end at 65535. A count of matches is accepted without --until, yet refused next
    // to an --until that names something other than match_end or session_end.
    const Case cases[] = {
        {"nothing", {}, Options{}, ""},
        {"help", {"--help"}, With([](Options& o) { o.help = true; }), ""},
        {"time limit", {"--time-limit", "2.5"}, With([](Options& o) { o.timeLimitSeconds = 2.5; }), ""},
        {"until", {"--until", "match_end"}, With([](Options& o) { o.until = "match_end"; }), ""},
        {"fast clock", {"--clock", "fast"}, With([](Options& o) { o.clock = ClockKind::Fast; }), ""},
        {"real clock", {"--clock", "real"}, Options{}, ""},
        {"workshop hangar",
         {"--hangar", "workshop"},
         With([](Options& o) { o.hangar = HangarKind::Workshop; }),
         ""},
        {"slot hangar", {"--hangar", "slot"}, Options{}, ""},
        {"trace to stdout", {"--trace", "-"}, With([](Options& o) { o.traceFile = "-"; }), ""},
        {"autoplay", {"--autoplay"}, With([](Options& o) { o.autoplay = true; }), ""},
        {"data dir", {"--data-dir", "/tmp/x"}, With([](Options& o) { o.dataDir = "/tmp/x"; }), ""},
        {"content dir", {"--content-dir", "c"}, With([](Options& o) { o.contentDir = "c"; }), ""},
        {"match only",
         {"--match", "http://127.0.0.1:4000/"},
         With([](Options& o) {
             // The slash that ends the argument is dropped; a longer path such as "/x" is refused
             // further down.
             o.match = ServiceUrl{"http", "127.0.0.1", 4000};
         }),
         ""},
        {"both services",
         {"--backend", "https://backend.local:8443", "--match", "http://localhost:9"},
         With([](Options& o) {
             // Both schemes and plain host names are accepted. The row has to give both addresses,
             // because a backend without a match server is an error.
             o.backend = ServiceUrl{"https", "backend.local", 8443};
             o.match = ServiceUrl{"http", "localhost", 9};
         }),
         ""},
        {"ids",
         {"--title-id", "T-1", "--device-id", "abc_DEF"},
         With([](Options& o) {
             // Hyphen, underscore and capitals come through unchanged, while a dot, slash or quote
             // makes an id fail.
             o.titleId = "T-1";
             o.deviceId = "abc_DEF";
         }),
         ""},
        {"feedback webhook",
         {"--feedback-webhook", "https://hooks.chat.example/services/T1/B2/secret"},
         With([](Options& o) { o.feedbackWebhook = "https://hooks.chat.example/services/T1/B2/secret"; }),
         ""},
        {"a whole session",
         {"--autoplay", "--clock", "fast", "--until", "match_end", "--time-limit", "300"},
         With([](Options& o) {
             // A flag such as --autoplay takes no value, so the argument after it must be read as
             // the next option.
             o.autoplay = true;
             o.clock = ClockKind::Fast;
             o.until = "match_end";
             o.timeLimitSeconds = 300;
         }),
         ""},
        {"matches",
         {"--until", "match_end", "--matches", "100"},
         With([](Options& o) {
             o.until = "match_end";
             o.matches = 100;
         }),
         ""},
        {"session matches",
         {"--until", "session_end", "--matches", "3"},
         With([](Options& o) {
             // The second of the two events that a count of matches may go with.
             o.until = "session_end";
             o.matches = 3;
         }),
         ""},
        {"matches alone", {"--matches", "2"}, With([](Options& o) { o.matches = 2; }), ""},
        {"unknown", {"--fly"}, {}, "unknown option '--fly'"},
        {"missing value", {"--time-limit"}, {}, "--time-limit needs a value"},
        {"negative seconds", {"--time-limit", "-1"}, {}, "expects a number of seconds"},
        {"seconds with junk", {"--time-limit", "5s"}, {}, "expects a number of seconds"},
        {"not a number", {"--time-limit", "nan"}, {}, "expects a number of seconds"},
        {"bad clock", {"--clock", "slow"}, {}, "--clock expects real or fast"},
        {"bad hangar", {"--hangar", "garage"}, {}, "--hangar expects slot or workshop"},
        {"empty until", {"--until", ""}, {}, "--until needs an event"},
        {"no matches", {"--until", "match_end", "--matches", "0"}, {}, "--matches expects a count"},
        {"matches with junk", {"--until", "match_end", "--matches", "2x"}, {}, "--matches expects a count"},
        {"matches without match_end",
         {"--matches", "3", "--until", "scene:ARENA"},
         {},
         "--matches needs --until match_end or --until session_end"},
        {"empty content dir", {"--content-dir", ""}, {}, "--content-dir needs a folder"},
        {"url without port", {"--match", "http://127.0.0.1"}, {}, "--match: expected http://HOST:PORT"},
        {"url with path", {"--match", "http://127.0.0.1:80/x"}, {}, "--match: expected"},
        {"url other scheme", {"--match", "ftp://127.0.0.1:80"}, {}, "--match: expected"},
        {"port out of range", {"--match", "http://127.0.0.1:70000"}, {}, "--match: expected"},
        {"backend without match", {"--backend", "http://127.0.0.1:8080"}, {}, "--backend needs --match"},
        {"id with a path", {"--device-id", "../etc"}, {}, "--device-id expects letters"},
        {"webhook of another scheme",
         {"--feedback-webhook", "file:///etc/passwd"},
         {},
         "--feedback-webhook expects"},
        {"webhook without a host", {"--feedback-webhook", "https:///x"}, {}, "--feedback-webhook expects"},
        {"webhook with a user",
         {"--feedback-webhook", "https://a@b.example/x"},
         {},
         "--feedback-webhook expects"},
        {"webhook with a newline",
         {"--feedback-webhook", "https://b.example/x\nHost: c"},
         {},
         "--feedback-webhook expects"},
        {"id with a quote", {"--title-id", "a'b"}, {}, "--title-id expects letters"},
    };
    for (const auto& c : cases) {
        // Names the row in a failure message, since all rows share the same checks.
        SCOPED_TRACE(c.Name);
        auto parsed = ParseOptions(c.Args);
        if (c.Error.empty()) {
            // Has to stop here, because the next line reads the value, which a failed parse does
            // not have. A fatal check leaves the whole test, so the rows after a failing one are
            // not run.
            ASSERT_TRUE(parsed.ok()) << parsed.error().Message;
            EXPECT_EQ(*parsed, c.Expected);
        } else {
            ASSERT_FALSE(parsed.ok());
            // A search for a part of the text, so a row can leave out the rest of the message's
            // wording.
            EXPECT_NE(parsed.error().Message.find(c.Error), std::string::npos) << parsed.error().Message;
        }
    }
}

// Uses EXPECT checks throughout, so a failed one still goes on to the lines that restore the
// variable.
TEST(OptionsTest, DataFolderFollowsTheUsersDataHome) {
    const char* xdg = std::getenv("XDG_DATA_HOME");
    // Copied because setenv may invalidate the pointer that getenv returned.
    const std::string saved = xdg ? xdg : "";
    ::setenv("XDG_DATA_HOME", "/data/home", 1);
    EXPECT_EQ(Nimbrel::App::DefaultDataDir(), std::filesystem::path("/data/home/nimbrel"));
    // A relative value is not a data home.
    ::setenv("XDG_DATA_HOME", "relative", 1);
    const char* home = std::getenv("HOME");
    // The fallback is built on HOME, so it is checked only where HOME is an absolute path;
    // elsewhere this part expects nothing.
    if (home && *home == '/') {
        EXPECT_EQ(Nimbrel::App::DefaultDataDir(), std::filesystem::path(home) / ".local/share/nimbrel");
    }
    // Tests the pointer and not the saved text, so a variable that was set but empty is restored
    // as empty instead of being removed.
    if (xdg)
        ::setenv("XDG_DATA_HOME", saved.c_str(), 1);
    else
        ::unsetenv("XDG_DATA_HOME");
}

} // namespace
