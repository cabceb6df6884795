#include "peers/backend/HttpRequestReader.h"

#include <gtest/gtest.h>

#include <string>

namespace NimbrelBackendTest {
namespace {

using NimbrelBackend::HttpRequestReader;
using State = HttpRequestReader::State;

const HttpRequestReader::Limits kLimits{256, 64};

TEST(HttpRequestReader, ReadsWholeRequestsAndWaitsForTheRest) {
    struct Case {
        const char* Name;
        std::string Text;
        State Expected;
        std::string Body = "";
        size_t Consumed = 0;
        bool KeepAlive = true;
    };
    const std::string login = "POST /Client/Login?x=1 HTTP/1.1\r\nHost: h\r\nContent-Length: 5\r\n\r\nhello";
    const Case cases[] = {
        {"length", login, State::Complete, "hello", login.size()},
        {"a second request behind it", login + "POST /x HTTP/1.1\r\n", State::Complete, "hello",
         login.size()},
        {"empty lines before it", "\r\n\r\n" + login, State::Complete, "hello", login.size() + 4},
        {"no body", "GET / HTTP/1.1\r\n\r\n", State::Complete, "", 18},
        {"headers still coming", "POST /x HTTP/1.1\r\nContent-Len", State::Incomplete},
        {"body still coming", "POST /x HTTP/1.1\r\nContent-Length: 5\r\n\r\nhel", State::Incomplete},
        {"chunked",
         "POST /x HTTP/1.1\r\nTransfer-Encoding: chunked\r\n\r\n3;ext=1\r\nhel\r\n2\r\nlo\r\n0\r\n\r\n",
         State::Complete, "hello", 74},
        {"chunked with trailers",
         "POST /x HTTP/1.1\r\nTransfer-Encoding: chunked\r\n\r\n5\r\nhello\r\n0\r\nTrailer: t\r\n\r\n",
         State::Complete, "hello", 75},
        {"chunk still coming", "POST /x HTTP/1.1\r\nTransfer-Encoding: chunked\r\n\r\n5\r\nhel",
         State::Incomplete},
        {"last chunk without its end", "POST /x HTTP/1.1\r\nTransfer-Encoding: chunked\r\n\r\n0\r\n",
         State::Incomplete},
        {"asks to close", "GET / HTTP/1.1\r\nConnection: Keep-Alive, close\r\n\r\n", State::Complete, "", 49,
         false},
        {"old version closes", "GET / HTTP/1.0\r\n\r\n", State::Complete, "", 18, false},
        {"old version kept alive", "GET / HTTP/1.0\r\nConnection: keep-alive\r\n\r\n", State::Complete, "",
         42},
        {"body at the limit", "POST /x HTTP/1.1\r\nContent-Length: 64\r\n\r\n" + std::string(64, 'b'),
         State::Complete, std::string(64, 'b'), 104},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        auto outcome = HttpRequestReader::Read(c.Text, kLimits);
        ASSERT_EQ(outcome.Status, c.Expected) << outcome.RefusalMessage;
        if (c.Expected != State::Complete)
            continue;
        EXPECT_EQ(outcome.Request.Body, c.Body);
        EXPECT_EQ(outcome.Consumed, c.Consumed);
        EXPECT_EQ(outcome.KeepAlive, c.KeepAlive);
    }
    auto outcome = HttpRequestReader::Read(login, kLimits);
    EXPECT_EQ(outcome.Request.Method, "POST");
    EXPECT_EQ(outcome.Request.Path, "/Client/Login");
    EXPECT_EQ(outcome.Request.Header("content-length"), "5");
    EXPECT_EQ(outcome.Request.Header("HOST"), "h");
    EXPECT_FALSE(outcome.Request.HasHeader("X-Authorization"));
}

TEST(HttpRequestReader, RefusesWhatIsMalformedOrOverTheLimits) {
    struct Case {
        const char* Name;
        std::string Text;
        int Status;
    };
    const Case cases[] = {
        {"no version", "GET /\r\n\r\n", 400},
        {"unknown version", "GET / HTTP/2.0\r\n\r\n", 400},
        {"target without a slash", "GET x HTTP/1.1\r\n\r\n", 400},
        {"space in the method", "G T / HTTP/1.1\r\n\r\n", 400},
        {"header without a colon", "GET / HTTP/1.1\r\nHost\r\n\r\n", 400},
        {"folded header", "GET / HTTP/1.1\r\nA: b\r\n c\r\n\r\n", 400},
        {"space before the colon", "GET / HTTP/1.1\r\nContent-Length : 1\r\n\r\nx", 400},
        {"length is no number", "POST / HTTP/1.1\r\nContent-Length: 1x\r\n\r\n", 400},
        {"negative length", "POST / HTTP/1.1\r\nContent-Length: -1\r\n\r\n", 400},
        {"two lengths", "POST / HTTP/1.1\r\nContent-Length: 1\r\nContent-Length: 2\r\n\r\nxx", 400},
        {"length and chunks", "POST / HTTP/1.1\r\nContent-Length: 1\r\nTransfer-Encoding: chunked\r\n\r\n",
         400},
        {"unknown coding", "POST / HTTP/1.1\r\nTransfer-Encoding: gzip\r\n\r\n", 501},
        {"bad chunk size", "POST / HTTP/1.1\r\nTransfer-Encoding: chunked\r\n\r\nzz\r\n", 400},
        {"chunk longer than it said", "POST / HTTP/1.1\r\nTransfer-Encoding: chunked\r\n\r\n2\r\nabc\r\n",
         400},
        {"declared body too large", "POST / HTTP/1.1\r\nContent-Length: 65\r\n\r\n", 413},
        {"length too big to read", "POST / HTTP/1.1\r\nContent-Length: 99999999999999999999999\r\n\r\n", 413},
        {"chunks past the limit",
         "POST / HTTP/1.1\r\nTransfer-Encoding: chunked\r\n\r\n20\r\n" + std::string(32, 'a') + "\r\n21\r\n",
         413},
        {"huge chunk size", "POST / HTTP/1.1\r\nTransfer-Encoding: chunked\r\n\r\nffffffffffffffffffff\r\n",
         413},
        {"headers too long, unfinished", "GET / HTTP/1.1\r\nA: " + std::string(300, 'a'), 431},
        {"headers too long", "GET / HTTP/1.1\r\nA: " + std::string(300, 'a') + "\r\n\r\n", 431},
        {"unknown expectation", "POST / HTTP/1.1\r\nExpect: magic\r\n\r\n", 417},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        auto outcome = HttpRequestReader::Read(c.Text, kLimits);
        ASSERT_EQ(outcome.Status, State::Refused);
        EXPECT_EQ(outcome.RefusalStatus, c.Status) << outcome.RefusalMessage;
        EXPECT_FALSE(outcome.RefusalMessage.empty());
    }
}

} // namespace
} // namespace NimbrelBackendTest
