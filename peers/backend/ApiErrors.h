#pragma once

#include "engine/Result.h"

#include <string>

namespace NimbrelBackend {

// The service's error codes (Engine::Error::Code carries them through the operations).
namespace ApiError {
constexpr int InvalidParams = 1000;
constexpr int AccountNotFound = 1001;
constexpr int InvalidTitleId = 1004;
constexpr int ItemNotFound = 1047;
constexpr int WrongVirtualCurrency = 1052;
constexpr int WrongPrice = 1053;
constexpr int NameNotAvailable = 1058;
constexpr int InsufficientFunds = 1059;
constexpr int InvalidRequest = 1071;
constexpr int NotAuthenticated = 1074;
constexpr int NotAuthorized = 1089;
constexpr int JavascriptException = 1099;
constexpr int InvalidSessionTicket = 1100;
constexpr int CloudScriptNotFound = 1136;
constexpr int InvalidContentType = 1144;
constexpr int InvalidJSONContent = 1200;
constexpr int StoreNotFound = 1221;
constexpr int UnknownError = 500; // spelt "UnkownError" on the wire, as the service does
} // namespace ApiError

struct ApiErrorInfo {
    std::string Name;   // "InvalidParams"
    int HttpStatus;     // 400
    std::string Status; // "BadRequest"
};

// The wire name and HTTP status of a code; unknown codes are internal errors.
ApiErrorInfo DescribeApiError(int code);

inline Engine::Error MakeApiError(int code, std::string message) {
    return Engine::Error{std::move(message), code};
}

} // namespace NimbrelBackend
