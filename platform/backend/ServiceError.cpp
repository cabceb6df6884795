#include "platform/backend/ServiceError.h"

#include "platform/backend/Envelope.h"

#include <utility>

namespace Platform::Backend {

const char* ClientErrorName(ClientErrorCode code) {
    switch (code) {
    case ClientErrorCode::ConnectionError:
        return "ConnectionError";
    case ClientErrorCode::JsonParseError:
        return "JsonParseError";
    case ClientErrorCode::RequestTimeout:
        return "RequestTimeout";
    case ClientErrorCode::TlsError:
        return "TlsError";
    case ClientErrorCode::RequestAborted:
        return "RequestAborted";
    }
    return "ConnectionError";
}

std::string ServiceError::GenerateErrorReport() const {
    std::string report = ApiEndpoint.empty() ? ErrorMessage : ApiEndpoint + ": " + ErrorMessage;
    for (const auto& [field, messages] : ErrorDetails)
        for (const auto& message : messages)
            report += "\n" + field + ": " + message;
    return report;
}

ServiceError ServiceError::Client(ClientErrorCode code, std::string message, std::string apiEndpoint,
                                  int httpCode) {
    ServiceError error;
    error.HttpCode = httpCode;
    error.HttpStatus = httpCode ? Envelope::StatusName(httpCode) : "";
    error.Error = ClientErrorName(code);
    error.ErrorCode = static_cast<int>(code);
    error.ErrorMessage = std::move(message);
    error.ApiEndpoint = std::move(apiEndpoint);
    return error;
}

} // namespace Platform::Backend
