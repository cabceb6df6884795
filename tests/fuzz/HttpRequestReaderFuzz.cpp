// fuzz-sources: peers/backend/HttpRequestReader.cpp peers/backend/HttpMessage.cpp
// Every byte a client sends reaches the reader before anything else: it may not crash, read past
// what it was given, or let a request out of its bounds; and bytes that arrive in pieces must read
// as the same request as when they arrive at once.
#include "peers/backend/HttpRequestReader.h"

#include <cstdint>
#include <cstdlib>
#include <string_view>

using NimbrelBackend::HttpRequestReader;

namespace {

void Require(bool condition) {
    if (!condition) {
        std::abort();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const HttpRequestReader::Limits limits{512, 256};
    const auto whole = HttpRequestReader::Read(text, limits);
    if (whole.Status == HttpRequestReader::State::Complete) {
        Require(whole.Consumed <= size);
        Require(whole.Request.Body.size() <= limits.MaxBodyBytes);
        // A prefix that already holds the request reads as the same request.
        const auto prefix = HttpRequestReader::Read(text.substr(0, whole.Consumed), limits);
        Require(prefix.Status == HttpRequestReader::State::Complete && prefix.Consumed == whole.Consumed &&
                prefix.Request.Body == whole.Request.Body && prefix.Request.Path == whole.Request.Path);
    }
    if (whole.Status == HttpRequestReader::State::Refused) {
        Require(whole.RefusalStatus >= 400 && whole.RefusalStatus < 600);
    }
    return 0;
}
