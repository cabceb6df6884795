/*
 * Maps a numeric service error code to its wire name, HTTP status and status text.
 * CloudScriptRunner::ServerCall uses the result to fill the "code" and "error" fields of a failed
 * server call.
 */
#include "peers/backend/ApiErrors.h"

namespace NimbrelBackend {

ApiErrorInfo DescribeApiError(int code) {
    switch (code) {
    case ApiError::InvalidParams:
        return {"InvalidParams", 400, "BadRequest"};
    case ApiError::AccountNotFound:
        return {"AccountNotFound", 400, "BadRequest"};
    case ApiError::InvalidTitleId:
        return {"InvalidTitleId", 400, "BadRequest"};
    case ApiError::ItemNotFound:
        return {"ItemNotFound", 400, "BadRequest"};
    case ApiError::WrongVirtualCurrency:
        return {"WrongVirtualCurrency", 400, "BadRequest"};
    case ApiError::WrongPrice:
        return {"WrongPrice", 400, "BadRequest"};
    case ApiError::NameNotAvailable:
        return {"NameNotAvailable", 400, "BadRequest"};
    case ApiError::InsufficientFunds:
        return {"InsufficientFunds", 400, "BadRequest"};
    // The one code answered with 404. The two authorization codes and the session ticket code give
    // 401, and the other listed ones 400.
    case ApiError::InvalidRequest:
        return {"InvalidRequest", 404, "NotFound"};
    case ApiError::NotAuthenticated:
        return {"NotAuthenticated", 401, "Unauthorized"};
    case ApiError::NotAuthorized:
        return {"NotAuthorized", 401, "Unauthorized"};
    case ApiError::JavascriptException:
        return {"JavascriptException", 400, "BadRequest"};
    case ApiError::InvalidSessionTicket:
        return {"InvalidSessionTicket", 401, "Unauthorized"};
    case ApiError::CloudScriptNotFound:
        return {"CloudScriptNotFound", 400, "BadRequest"};
    case ApiError::InvalidContentType:
        return {"InvalidContentType", 400, "BadRequest"};
    case ApiError::InvalidJSONContent:
        return {"InvalidJSONContent", 400, "BadRequest"};
    case ApiError::StoreNotFound:
        return {"StoreNotFound", 400, "BadRequest"};
    // UnknownError (500) has no case of its own and lands here together with unlisted codes such
    // as 1234, so callers get a filled entry for any int.
    default:
        return {"UnkownError", 500, "InternalServerError"};
    }
}

} // namespace NimbrelBackend
