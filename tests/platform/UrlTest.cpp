/*
 * Pins down percent-encoding of a query component and the joining of encoded pairs into a query
 * string, each against exact expected text.
 */
#include "platform/Url.h"

#include <gtest/gtest.h>

using Platform::Url;

TEST(Url, EncodesEveryCharacterOutsideTheUnreservedSetOnce) {
    struct Case {
        std::string text;
        std::string encoded;
    };
    // The NUL case passes a length of 2, since a plain literal would end at its first byte.
    const Case cases[] = {
        {"AZaz09-._~", "AZaz09-._~"},
        {"a+b/c=", "a%2Bb%2Fc%3D"},
        {"50%", "50%25"},
        {"%2B", "%252B"}, // already-encoded text is data too
        {"a b&c?d#e", "a%20b%26c%3Fd%23e"},
        {"ü🚀", "%C3%BC%F0%9F%9A%80"},
        {std::string("\0\n", 2), "%00%0A"},
        {"", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(Url::EncodeQueryComponent(c.text), c.encoded);
    }
}

TEST(Url, BuildsAQueryInTheGivenOrder) {
    EXPECT_EQ(Url::BuildQuery({{"sessionTicket", "AB+/=="}, {"titleId", "T 1"}, {"a&b", ""}}),
              "sessionTicket=AB%2B%2F%3D%3D&titleId=T%201&a%26b=");
    EXPECT_EQ(Url::BuildQuery({}), "");
}
