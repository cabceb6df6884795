#include "platform/JsonMapper.h"
#include "platform/backend/BackendClient.h"
#include "platform/backend/Envelope.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

using namespace Platform;
using namespace Platform::Backend;

namespace {

HttpResult Answer(int status, std::string body) {
    return HttpResponse{status, {}, std::move(body)};
}

struct EnvelopeCase {
    const char* name;
    HttpResult answer;
    std::optional<std::string> data; // the data's JSON on success
    ServiceError error;              // expected otherwise; an empty message is not compared
};

ServiceError Expected(int httpCode, std::string httpStatus, std::string name, int code,
                      std::string message = {}, OrderedMap<std::vector<std::string>> details = {}) {
    return {httpCode,           std::move(httpStatus), std::move(name),       code,
            std::move(message), std::move(details),    "/Client/GetTitleData"};
}

TEST(BackendEnvelope, SortsAnswersByTheirBody) {
    const EnvelopeCase cases[] = {
        {"success",
         Answer(200, R"({"code":200,"status":"OK","data":{"Data":{"a":"b"}}})"),
         R"({"Data":{"a":"b"}})",
         {}},
        {"error envelope",
         Answer(400,
                R"({"code":400,"status":"BadRequest","error":"InvalidParams","errorCode":1000,)"
                R"("errorMessage":"Invalid input parameters","errorDetails":{"Keys":["too many","bad"]}})"),
         std::nullopt,
         Expected(400, "BadRequest", "InvalidParams", 1000, "Invalid input parameters",
                  {{"Keys", {"too many", "bad"}}})},
        {"error reported as success",
         Answer(200, R"({"code":401,"status":"Unauthorized","error":"NotAuthenticated","errorCode":1074,)"
                     R"("errorMessage":"This API method does not allow anonymous callers."})"),
         std::nullopt,
         Expected(401, "Unauthorized", "NotAuthenticated", 1074,
                  "This API method does not allow anonymous callers.")},
        {"error without code or status", Answer(503, R"({"error":"ServiceUnavailable","errorCode":1123})"),
         std::nullopt, Expected(503, "ServiceUnavailable", "ServiceUnavailable", 1123, "ServiceUnavailable")},
        {"non-JSON body", Answer(200, "hello"), std::nullopt, Expected(200, "OK", "JsonParseError", 3)},
        {"empty body", Answer(200, ""), std::nullopt, Expected(200, "OK", "JsonParseError", 3)},
        {"500 HTML page", Answer(500, "<html><body><h1>500 Internal Server Error</h1></body></html>"),
         std::nullopt, Expected(500, "InternalServerError", "JsonParseError", 3)},
        {"JSON array", Answer(200, "[1,2]"), std::nullopt, Expected(200, "OK", "JsonParseError", 3)},
        {"success without data", Answer(200, R"({"code":200,"status":"OK"})"), std::nullopt,
         Expected(200, "OK", "JsonParseError", 3)},
        {"success envelope under an HTTP error", Answer(502, R"({"code":200,"status":"OK","data":{}})"),
         std::nullopt, Expected(502, "BadGateway", "JsonParseError", 3)},
        {"connection failure", HttpFailure{HttpFailureKind::Connection, "refused"}, std::nullopt,
         Expected(0, "", "ConnectionError", 2, "refused")},
        {"time-out", HttpFailure{HttpFailureKind::Timeout, "no answer within 50 ms"}, std::nullopt,
         Expected(0, "", "RequestTimeout", 4, "no answer within 50 ms")},
        {"TLS failure", HttpFailure{HttpFailureKind::Tls, "certificate refused"}, std::nullopt,
         Expected(0, "", "TlsError", 5, "certificate refused")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EnvelopeResult outcome = Envelope::Read(c.answer, "/Client/GetTitleData");
        if (c.data) {
            ASSERT_TRUE(std::holds_alternative<JsonValue>(outcome));
            EXPECT_EQ(std::get<JsonValue>(outcome).Dump(), *c.data);
            continue;
        }
        ASSERT_TRUE(std::holds_alternative<ServiceError>(outcome));
        ServiceError error = std::get<ServiceError>(outcome);
        EXPECT_FALSE(error.ErrorMessage.empty());
        if (c.error.ErrorMessage.empty())
            error.ErrorMessage.clear();
        EXPECT_EQ(error, c.error);
    }
}

TEST(BackendEnvelope, AnUnreadableAnswerIsNotQuotedInTheError) {
    auto outcome = Envelope::Read(Answer(500, "<html>X-Authorization: secret-ticket</html>"), "/Client/X");
    ASSERT_TRUE(std::holds_alternative<ServiceError>(outcome));
    EXPECT_EQ(std::get<ServiceError>(outcome).GenerateErrorReport().find("secret-ticket"), std::string::npos);
}

TEST(BackendEnvelope, ErrorReportNamesTheCallThenEachDetail) {
    ServiceError error = Expected(400, "BadRequest", "InvalidParams", 1000, "Invalid input parameters",
                                  {{"Keys", {"too many", "bad"}}, {"Count", {"negative"}}});
    EXPECT_EQ(error.GenerateErrorReport(),
              "/Client/GetTitleData: Invalid input parameters\nKeys: too many\nKeys: bad\nCount: negative");
    error.ApiEndpoint.clear();
    error.ErrorDetails.clear();
    EXPECT_EQ(error.GenerateErrorReport(), "Invalid input parameters");
}

TEST(BackendRequestBody, LeavesOutNoneButSendsAScriptParameterAsGiven) {
    ExecuteCloudScriptRequest script;
    script.FunctionName = "SaveDeck";
    script.FunctionParameter = *JsonValue::Parse(R"({"deck":null,"slots":[1,null]})");
    script.RevisionSelection = CloudScriptRevisionOption::Specific;
    script.SpecificRevision = 7;
    EXPECT_EQ(BackendClient::RequestBody(JsonMapper::ToValue(script)),
              R"({"FunctionName":"SaveDeck","FunctionParameter":{"deck":null,"slots":[1,null]},)"
              R"("RevisionSelection":"Specific","SpecificRevision":7})");

    LoginWithAndroidDeviceIDRequest login;
    login.TitleId = "T";
    login.CreateAccount = true;
    login.InfoRequestParameters.emplace();
    login.InfoRequestParameters->GetTitleData = true;
    EXPECT_EQ(BackendClient::RequestBody(JsonMapper::ToValue(login)),
              R"({"TitleId":"T","AndroidDeviceId":"","AndroidDevice":"","OS":"","CreateAccount":true,)"
              R"("InfoRequestParameters":{"GetUserAccountInfo":false,"GetUserInventory":false,)"
              R"("GetUserVirtualCurrency":false,"GetUserData":false,"GetUserReadOnlyData":false,)"
              R"("GetTitleData":true,"GetPlayerStatistics":false,"GetPlayerProfile":false}})");
    EXPECT_EQ(BackendClient::RequestBody(JsonMapper::ToValue(GetUserInventoryRequest{})), "{}");
}

TEST(BackendModels, ReadTheServiceShapesWithoutRegardToKeyCase) {
    auto result = JsonMapper::FromJson<ExecuteCloudScriptResult>(
        R"({"functionName":"CraftItem","Revision":3,"FunctionResult":{"Success":true},)"
        R"("Logs":[{"Level":"Info","Message":"m","Data":{"n":1}}],"RevisionSelection":1,)"
        R"("Error":{"Error":"JavascriptException","Message":"x","StackTrace":"at y"}})");
    ASSERT_TRUE(result) << result.error().Message;
    EXPECT_EQ(result->FunctionName, "CraftItem");
    EXPECT_EQ(result->FunctionResult->Dump(), R"({"Success":true})");
    ASSERT_EQ(result->Logs.size(), 1u);
    EXPECT_EQ(result->Logs[0].Data->Dump(), R"({"n":1})");
    EXPECT_EQ(result->Error, (ScriptExecutionError{"JavascriptException", "x", "at y"}));
    EXPECT_FALSE(result->FunctionResultTooLarge.has_value());

    auto catalog = JsonMapper::FromJson<GetCatalogItemsResult>(
        R"({"Catalog":[{"ItemId":"pack","Bundle":{"BundledVirtualCurrencies":{"GO":500,"GE":5}}}]})");
    ASSERT_TRUE(catalog) << catalog.error().Message;
    // A pack credits its first currency, so the answer's key order must survive.
    EXPECT_EQ(catalog->Catalog[0].Bundle->BundledVirtualCurrencies,
              (OrderedMap<std::uint32_t>{{"GO", 500}, {"GE", 5}}));

    auto revision = JsonMapper::FromJson<ExecuteCloudScriptRequest>(R"({"RevisionSelection":2})");
    ASSERT_TRUE(revision);
    EXPECT_EQ(revision->RevisionSelection, CloudScriptRevisionOption::Specific);
}

} // namespace
