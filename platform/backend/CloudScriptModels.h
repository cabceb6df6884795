#pragma once

#include "platform/JsonFields.h"
#include "platform/JsonValue.h"
#include "platform/JsonWriter.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace Platform::Backend {

enum class CloudScriptRevisionOption { Live = 0, Latest = 1, Specific = 2 };
NIMBREL_JSON_ENUM(CloudScriptRevisionOption, Live, Latest, Specific)
// Sent by name, the service's own spelling; read by name or number.
void WriteMapped(JsonWriter& writer, const CloudScriptRevisionOption& option);

struct ExecuteCloudScriptRequest {
    std::string FunctionName;
    std::optional<JsonValue> FunctionParameter; // sent as given, nulls inside included
    std::optional<CloudScriptRevisionOption> RevisionSelection;
    std::optional<int> SpecificRevision;
    std::optional<bool> GeneratePlayStreamEvent;
    NIMBREL_JSON_FIELDS(ExecuteCloudScriptRequest, FunctionName, FunctionParameter, RevisionSelection,
                        SpecificRevision, GeneratePlayStreamEvent)
    bool operator==(const ExecuteCloudScriptRequest&) const = default;
};

struct LogStatement {
    std::string Level; // "Debug", "Info" or "Error"
    std::string Message;
    std::optional<JsonValue> Data;
    NIMBREL_JSON_FIELDS(LogStatement, Level, Message, Data)
    bool operator==(const LogStatement&) const = default;
};

// A script that threw: not a failed call, the answer carries it.
struct ScriptExecutionError {
    std::string Error; // "JavascriptException", "CloudScriptNotFound", ...
    std::string Message;
    std::string StackTrace;
    NIMBREL_JSON_FIELDS(ScriptExecutionError, Error, Message, StackTrace)
    bool operator==(const ScriptExecutionError&) const = default;
};

struct ExecuteCloudScriptResult {
    std::string FunctionName;
    int Revision = 0;
    std::optional<JsonValue> FunctionResult;
    std::optional<bool> FunctionResultTooLarge;
    std::vector<LogStatement> Logs;
    std::optional<bool> LogsTooLarge;
    double ExecutionTimeSeconds = 0;
    double ProcessorTimeSeconds = 0;
    std::uint32_t MemoryConsumedBytes = 0;
    int APIRequestsIssued = 0;
    int HttpRequestsIssued = 0;
    std::optional<ScriptExecutionError> Error;
    NIMBREL_JSON_FIELDS(ExecuteCloudScriptResult, FunctionName, Revision, FunctionResult,
                        FunctionResultTooLarge, Logs, LogsTooLarge, ExecutionTimeSeconds,
                        ProcessorTimeSeconds, MemoryConsumedBytes, APIRequestsIssued, HttpRequestsIssued,
                        Error)
    bool operator==(const ExecuteCloudScriptResult&) const = default;
};

} // namespace Platform::Backend
