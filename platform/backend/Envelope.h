#pragma once

#include "platform/HttpRequest.h"
#include "platform/JsonValue.h"
#include "platform/backend/ServiceError.h"

#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace Platform::Backend {

// The outcome of one exchange: the "data" of a success envelope, or the error to report.
using EnvelopeResult = std::variant<JsonValue, ServiceError>;

// Sorts an answer by its body, not by its HTTP status alone: with "X-ReportErrorAsSuccess"
// the service sends errors as HTTP 200 and the envelope's "code" carries the real status.
class Envelope {
public:
    // Success: HTTP 2xx and {"code":200,"data":{...}} without "error"/"errorCode". An error
    // envelope gives its fields; a failed exchange or any other body gives a client error.
    static EnvelopeResult Read(const HttpResult& result, std::string_view apiEndpoint);

    // The error envelope in a parsed body ("errorCode" or "error" present), else none.
    static std::optional<ServiceError> ReadError(const JsonValue& body, int httpStatus,
                                                 std::string_view apiEndpoint);
    static ServiceError FromFailure(const HttpFailure& failure, std::string_view apiEndpoint);
    // The envelope's spelling of an HTTP status ("BadRequest"), empty for the uncommon ones.
    static std::string StatusName(int httpStatus);
};

} // namespace Platform::Backend
