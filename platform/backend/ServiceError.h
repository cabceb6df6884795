#pragma once

#include "platform/JsonFields.h"

#include <string>
#include <vector>

namespace Platform::Backend {

// Codes this client gives to failures that never produced a service answer it could read.
// They sit below the service's own codes (1000 and up), so the two never meet.
enum class ClientErrorCode {
    ConnectionError = 2, // no answer: refused, reset, closed early, bad address
    JsonParseError = 3,  // an answer that is not a readable envelope or result
    RequestTimeout = 4,  // no complete answer within the request time-out
    TlsError = 5,        // the TLS handshake or the server's certificate was refused
    RequestAborted = 6,  // the exchange was cut before its answer
};
const char* ClientErrorName(ClientErrorCode code); // "ConnectionError", ...

// A failed call: the service's error envelope, or the client's own record of a failed exchange.
struct ServiceError {
    int HttpCode = 0;       // the envelope's "code", else the HTTP status; 0 when no answer came
    std::string HttpStatus; // the envelope's "status" ("BadRequest"), else the status's name
    std::string Error;      // the error's name: "AccountNotFound", "ConnectionError", ...
    int ErrorCode = 0;      // the service's number, or a ClientErrorCode
    std::string ErrorMessage;
    OrderedMap<std::vector<std::string>> ErrorDetails; // field name to its messages, in answer order
    std::string ApiEndpoint;                           // "/Client/GetTitleData"

    // One text for logs and error screens: "<endpoint>: <message>", then a line per detail.
    std::string GenerateErrorReport() const;

    static ServiceError Client(ClientErrorCode code, std::string message, std::string apiEndpoint,
                               int httpCode = 0);

    bool operator==(const ServiceError&) const = default;
};

} // namespace Platform::Backend
