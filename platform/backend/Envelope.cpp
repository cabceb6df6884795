#include "platform/backend/Envelope.h"

#include <utility>

namespace Platform::Backend {

namespace {

std::optional<int> IntMember(const JsonValue& body, std::string_view key) {
    auto member = body.Find(key);
    if (!member || !member->IsInteger())
        return std::nullopt;
    auto value = member->AsInt();
    return value ? std::optional<int>(*value) : std::nullopt;
}

std::string StringMember(const JsonValue& body, std::string_view key) {
    auto member = body.Find(key);
    return member && member->IsString() ? *member->AsString() : std::string();
}

// {"Field":["message", ...]}; a lone text or another value is taken as one message.
OrderedMap<std::vector<std::string>> ReadDetails(const JsonValue& body) {
    OrderedMap<std::vector<std::string>> details;
    auto member = body.Find("errorDetails");
    if (!member || !member->IsObject())
        return details;
    auto text = [](const JsonValue& v) { return v.IsString() ? *v.AsString() : v.Dump(); };
    for (const auto& [field, value] : member->Members()) {
        std::vector<std::string> messages;
        if (value.IsArray()) {
            for (const auto& element : value.Elements())
                messages.push_back(text(element));
        } else if (!value.IsNull()) {
            messages.push_back(text(value));
        }
        details.emplace_back(field, std::move(messages));
    }
    return details;
}

ServiceError Unreadable(int httpStatus, std::string what, std::string_view apiEndpoint) {
    // The body is not quoted: an error page may echo what was sent, the ticket included.
    return ServiceError::Client(ClientErrorCode::JsonParseError,
                                "The service's answer (HTTP " + std::to_string(httpStatus) + ") " +
                                    std::move(what),
                                std::string(apiEndpoint), httpStatus);
}

} // namespace

std::optional<ServiceError> Envelope::ReadError(const JsonValue& body, int httpStatus,
                                                std::string_view apiEndpoint) {
    if (!body.IsObject())
        return std::nullopt;
    auto errorCode = IntMember(body, "errorCode");
    std::string name = StringMember(body, "error");
    if (!errorCode && name.empty())
        return std::nullopt;
    ServiceError error;
    error.HttpCode = IntMember(body, "code").value_or(httpStatus);
    error.HttpStatus = StringMember(body, "status");
    if (error.HttpStatus.empty())
        error.HttpStatus = StatusName(error.HttpCode);
    error.Error = name.empty() ? "UnknownError" : std::move(name);
    error.ErrorCode = errorCode.value_or(0);
    error.ErrorMessage = StringMember(body, "errorMessage");
    if (error.ErrorMessage.empty())
        error.ErrorMessage = error.Error; // a report always says something
    error.ErrorDetails = ReadDetails(body);
    error.ApiEndpoint = std::string(apiEndpoint);
    return error;
}

EnvelopeResult Envelope::Read(const HttpResult& result, std::string_view apiEndpoint) {
    if (!result.ok())
        return FromFailure(result.failure(), apiEndpoint);
    const HttpResponse& response = result.response();
    if (response.Body.empty())
        return Unreadable(response.Status, "is empty", apiEndpoint);
    auto body = JsonValue::Parse(response.Body);
    if (!body)
        return Unreadable(response.Status, "is not JSON: " + body.error().Message, apiEndpoint);
    if (!body->IsObject())
        return Unreadable(response.Status, "is not a JSON object", apiEndpoint);
    if (auto error = ReadError(*body, response.Status, apiEndpoint))
        return *std::move(error);
    bool httpOk = response.Status >= 200 && response.Status < 300;
    auto data = body->Find("data");
    if (!httpOk || IntMember(*body, "code") != 200 || !data || !data->IsObject())
        return Unreadable(response.Status, "is neither a success nor an error envelope", apiEndpoint);
    return *std::move(data);
}

ServiceError Envelope::FromFailure(const HttpFailure& failure, std::string_view apiEndpoint) {
    ClientErrorCode code = ClientErrorCode::ConnectionError;
    switch (failure.Kind) {
    case HttpFailureKind::Connection:
        code = ClientErrorCode::ConnectionError;
        break;
    case HttpFailureKind::Timeout:
        code = ClientErrorCode::RequestTimeout;
        break;
    case HttpFailureKind::Tls:
        code = ClientErrorCode::TlsError;
        break;
    case HttpFailureKind::Aborted:
        code = ClientErrorCode::RequestAborted;
        break;
    }
    return ServiceError::Client(code, failure.Message, std::string(apiEndpoint));
}

std::string Envelope::StatusName(int httpStatus) {
    switch (httpStatus) {
    case 200:
        return "OK";
    case 400:
        return "BadRequest";
    case 401:
        return "Unauthorized";
    case 403:
        return "Forbidden";
    case 404:
        return "NotFound";
    case 408:
        return "RequestTimeout";
    case 429:
        return "TooManyRequests";
    case 500:
        return "InternalServerError";
    case 502:
        return "BadGateway";
    case 503:
        return "ServiceUnavailable";
    case 504:
        return "GatewayTimeout";
    default:
        return "";
    }
}

} // namespace Platform::Backend
