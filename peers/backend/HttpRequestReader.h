#pragma once

#include "peers/backend/HttpMessage.h"

#include <cstddef>
#include <string>
#include <string_view>

namespace NimbrelBackend {

// Reads one HTTP/1.x request from the front of what a connection has received so far, within
// bounds. Called again with more bytes until the request is whole or refused; it keeps no state.
class HttpRequestReader {
public:
    struct Limits {
        size_t MaxHeaderBytes = 16 * 1024; // request line and headers together
        size_t MaxBodyBytes = 1 << 20;     // declared or, when chunked, received so far
    };
    enum class State { Incomplete, Complete, Refused };
    struct Outcome {
        State Status = State::Incomplete;
        HttpRequest Request;      // Complete only
        size_t Consumed = 0;      // Complete: bytes of the buffer this request took
        bool KeepAlive = true;    // Complete: the connection may carry another request
        bool HeadersDone = false; // the headers are in (a body may still be coming)
        bool ExpectsContinue = false;
        int RefusalStatus = 0;      // Refused: 400, 413, 431 or 501; the connection then closes
        std::string RefusalMessage; // Refused
    };

    static Outcome Read(std::string_view buffer, const Limits& limits);
};

} // namespace NimbrelBackend
