/*
 * Sends cloud script calls through the gateway to a local service and checks which callback each
 * answer reaches, what is logged and what is broadcast. The tables cover good answers, refusals
 * with a code, unreadable results, script faults, transport errors and callbacks that throw. Run
 * gathers the answers in shared state and keeps pumping for a moment after the first, so that a
 * surplus one is noticed.
 */
#include "tests/support/BackendOpsFixture.h"

#include <array>
#include <optional>
#include <stdexcept>

using namespace Nimbrel::PlayFab;
using Code = NimbrelPlayFabErrorCode;

namespace {

enum class Outcome { Success, Failure, Error };

// Collects what the three callbacks receive. The count is shared by all of them, so 1 means that
// one callback ran once. The outcome starts as Success and is changed only by the other two.
struct Answers {
    int count = 0;
    Outcome outcome = Outcome::Success;
    std::optional<Platform::JsonValue> result;
    Code code{};
    std::string message;
};

// One row of the answer table. A null type stands for a call that succeeds without any error
// report. The code is compared only for a Failure, and without exactMessage the message is just
// the expected beginning.
struct GatewayCase {
    const char* function;
    bool serverError; // the service answers the call with HTTP 500
    Outcome outcome;
    int code;
    const char* type; // what is logged and broadcast
    const char* message;
    bool exactMessage;
};

} // namespace

class Gateway : public BackendOps {
protected:
    // Calls the function without arguments and returns a copy of the answers. The callbacks share
    // ownership of the state, so one that runs after this method has returned still writes to live
    // memory.
    Answers Run(const std::string& function, PlayFabUtil::OnSuccess onSuccess = {}) {
        auto answers = std::make_shared<Answers>();
        util->ExecuteCloudScript(
            function, std::nullopt,
            [answers, onSuccess](const Platform::JsonValue& result) -> Engine::Result<void> {
                ++answers->count;
                answers->result = result;
                return onSuccess ? onSuccess(result) : Engine::Result<void>();
            },
            [answers](Code code) {
                ++answers->count;
                answers->outcome = Outcome::Failure;
                answers->code = code;
            },
            [answers](const std::string& message) {
                ++answers->count;
                answers->outcome = Outcome::Error;
                answers->message = message;
            });
        // Callers may rely on the answer coming later, never from within the call itself.
        EXPECT_EQ(answers->count, 0) << "answered inside the call";
        EXPECT_TRUE(Pump([&] { return answers->count > 0; }));
        // Pumps on after the first answer, so that a second one still has time to arrive and be
        // counted.
        PumpFor(std::chrono::milliseconds(30));
        return *answers;
    }
    std::vector<std::string> ErrorLines() const {
        std::vector<std::string> out;
        for (const auto& line : log.lines())
            if (line.Level == Engine::LogLevel::Error)
                out.push_back(line.Text);
        return out;
    }
};

TEST_F(Gateway, SortsEveryKindOfAnswerAndReportsEachFailureOnce) {
    StartService();
    LoginAndLoad("gateway-table");
    // A known code may arrive as a number or by name, and the report uses its name: 2002 is logged
    // as InsufficientGold. An unknown number is passed on unchanged, as with 9999, while text that
    // is no code at all, such as "oops", reaches the caller as 0 and appears only in the type.
    const GatewayCase cases[] = {
        {"TestOk", false, Outcome::Success, 0, nullptr, nullptr, true},
        {"TestCodeNumber", false, Outcome::Failure, 2002, "InsufficientGold",
         "FunctionName: TestCodeNumber. Message: m.", true},
        {"TestCodeName", false, Outcome::Failure, 4003, "InsufficientKeys",
         "FunctionName: TestCodeName. Message: m.", true},
        {"TestUnknownNumber", false, Outcome::Failure, 9999, "ErrorCode-9999",
         "FunctionName: TestUnknownNumber. Message: m.", true},
        {"TestNotACode", false, Outcome::Failure, 0, "ErrorCode-oops",
         "FunctionName: TestNotACode. Message: m.", true},
        {"TestTextSuccess", false, Outcome::Error, 0, "ResultParseFail",
         "FunctionName: TestTextSuccess. Error: ", false},
        {"TestNoSuccess", false, Outcome::Error, 0, "ResultParseFail",
         "FunctionName: TestNoSuccess. Error: ", false},
        {"TestThrows", false, Outcome::Error, 0, "ScriptExecutionError",
         "FunctionName: TestThrows. Error: JavascriptException. Message: boom. StackTrace: ", false},
        {"TestOk", true, Outcome::Error, 0, "UnkownError", // the service's own spelling
         "FunctionName: TestOk. Error: UnkownError. Message: Injected server error. HTTPCode: 500", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.function) + (c.serverError ? " with a server error" : ""));
        log.Clear();
        // The log is cleared for each row but the recorded broadcasts pile up, so only the growth
        // since this point belongs to the row.
        auto before = EventsNamed("playfab_request_failed").size();
        if (c.serverError)
            service->SetFault("ExecuteCloudScript", {NimbrelBackend::FaultKind::ServerError});
        Answers answers = Run(c.function);
        // Removes the fault before the next row, which expects its own answer from the service.
        service->ClearFaults();
        EXPECT_EQ(answers.count, 1);
        EXPECT_EQ(answers.outcome, c.outcome);
        auto failures = EventsNamed("playfab_request_failed");
        if (!c.type) {
            EXPECT_TRUE(ErrorLines().empty());
            EXPECT_EQ(failures.size(), before);
            ASSERT_TRUE(answers.result);
            EXPECT_EQ(answers.result->GetInt("Answer").value_or(0), 42);
            EXPECT_TRUE(log.Contains("all good")); // the script's own log line
            // A row without a type has to stop here, since the text below is built from the type
            // and message pointers.
            continue;
        }
        if (c.outcome == Outcome::Failure) {
            EXPECT_EQ(static_cast<int>(answers.code), c.code);
        }
        ASSERT_EQ(ErrorLines().size(), 1u);
        const std::string line = ErrorLines().front();
        const std::string head = std::string("Error in CloudScript. ") + c.type + ": ";
        if (c.exactMessage) {
            EXPECT_EQ(line, head + c.message);
        } else {
            // Searching backwards from position 0 can match only at the very start, so this tests
            // for a prefix. The rest, such as a stack trace, is left open.
            EXPECT_EQ(line.rfind(head + c.message, 0), 0u) << line;
        }
        ASSERT_EQ(failures.size(), before + 1);
        // The broadcast carries the log line without its head. For TestCodeNumber, removing "Error
        // in CloudScript. InsufficientGold: " leaves "FunctionName: TestCodeNumber. Message: m."
        EXPECT_EQ(failures.back(),
                  (Params{{"error_type", c.type}, {"error_message", line.substr(head.size())}}));
        if (c.outcome == Outcome::Error) {
            EXPECT_EQ(answers.message, line.substr(head.size()));
        }
    }
    // What a script logged before it threw must reach the log too, not only the lines of a script
    // that succeeded.
    log.Clear();
    Run("TestThrows");
    EXPECT_TRUE(log.Contains("before the fault"));
}

TEST_F(Gateway, AFilteredTypeIsLoggedAndReachesOnErrorWithoutABroadcast) {
    // The second argument lists the error types to keep out of the broadcasts.
    StartService("", {"ResultParseFail"});
    LoginAndLoad("gateway-filter");
    Answers answers = Run("TestTextSuccess");
    EXPECT_EQ(answers.outcome, Outcome::Error);
    EXPECT_EQ(ErrorLines().size(), 1u);
    EXPECT_TRUE(EventsNamed("playfab_request_failed").empty());
    // An unfiltered type still goes out.
    Run("TestCodeNumber");
    EXPECT_EQ(EventsNamed("playfab_request_failed").size(), 1u);
}

TEST_F(Gateway, AResultTheCallerCannotReadIsAParseFailure) {
    StartService();
    LoginAndLoad("gateway-caller");
    // The script itself succeeds, but the callback returns a failure for a field that is not
    // there. The gateway then calls the error callback as well, which replaces the outcome, so the
    // caller ends with an Error.
    Answers answers = Run("TestOk", [](const Platform::JsonValue& result) -> Engine::Result<void> {
        auto missing = result.GetInt("NotThere");
        if (!missing)
            return missing.error();
        return {};
    });
    EXPECT_EQ(answers.outcome, Outcome::Error);
    EXPECT_EQ(answers.message.rfind("FunctionName: TestOk. Error: ", 0), 0u) << answers.message;
    ASSERT_EQ(ErrorLines().size(), 1u);
    EXPECT_EQ(ErrorLines().front().rfind("Error in CloudScript. ResultParseFail: ", 0), 0u);
}

// A callback that throws fails its call once, with the exception's text, and the caller is
// answered instead of left waiting.
TEST_F(Gateway, ACallbackThatThrowsFailsTheCallOnceWithItsError) {
    StartService();
    LoginAndLoad("gateway-throwing");
    enum class Thrower { Success, Failure, Error };
    // One row of the table of throwing callbacks, with the number of times each of the three is
    // expected to run.
    struct Case {
        const char* name;
        const char* function;
        bool serverError;
        Thrower thrower;
        bool standard; // a std::exception, else something that is not
        int successes, failures, errors;
        const char* message; // what OnError receives; none when OnError itself throws
    };
    // A throw in the success or failure callback leads to one further call, to the error callback.
    // A throw in the error callback itself is only logged, since calling it again could go on
    // without end.
    const Case cases[] = {
        {"success callback", "TestOk", false, Thrower::Success, true, 1, 0, 1,
         "FunctionName: TestOk. Error: caller broke"},
        {"success callback, not a std::exception", "TestOk", false, Thrower::Success, false, 1, 0, 1,
         "FunctionName: TestOk. Error: unknown exception"},
        {"failure callback", "TestCodeNumber", false, Thrower::Failure, true, 0, 1, 1,
         "FunctionName: TestCodeNumber. Error: caller broke"},
        {"error callback of a script error", "TestThrows", false, Thrower::Error, true, 0, 0, 1, nullptr},
        {"error callback of a transport error", "TestOk", true, Thrower::Error, false, 0, 0, 1, nullptr},
        {"error callback of a parse failure", "TestOk", false, Thrower::Error, true, 1, 0, 1, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        log.Clear();
        if (c.serverError)
            service->SetFault("ExecuteCloudScript", {NimbrelBackend::FaultKind::ServerError});
        // Shared with the callbacks, which copy what they capture, so a late answer does not touch
        // variables of a finished row.
        auto counts = std::make_shared<std::array<int, 3>>();
        auto message = std::make_shared<std::string>();
        // The int is not derived from std::exception, so it has no text to pass on and the report
        // says "unknown exception" instead.
        auto raise = [standard = c.standard]() {
            if (standard)
                throw std::runtime_error("caller broke");
            throw 7;
        };
        util->ExecuteCloudScript(
            c.function, std::nullopt,
            [=](const Platform::JsonValue&) -> Engine::Result<void> {
                ++(*counts)[0];
                // The parse-failure case fails its read; the error callback then throws.
                if (c.thrower == Thrower::Success)
                    raise();
                if (c.thrower == Thrower::Error)
                    return Engine::Result<void>::Fail("unreadable");
                return {};
            },
            [=](Code) {
                ++(*counts)[1];
                if (c.thrower == Thrower::Failure)
                    raise();
            },
            [=](const std::string& text) {
                // Counted before the throw, so a call that throws is included.
                ++(*counts)[2];
                *message = text;
                if (c.thrower == Thrower::Error)
                    raise();
            });
        // Every row ends in the error callback, whichever one threw, so its count is the one to
        // wait for. The time limit turns a caller who is never answered into a failed check.
        EXPECT_TRUE(Pump([&] { return (*counts)[2] > 0; }, std::chrono::seconds(3))) << "left waiting";
        PumpFor(std::chrono::milliseconds(30));
        service->ClearFaults();
        EXPECT_EQ((*counts)[0], c.successes);
        EXPECT_EQ((*counts)[1], c.failures);
        EXPECT_EQ((*counts)[2], c.errors);
        if (c.message) {
            EXPECT_EQ(*message, c.message);
            EXPECT_TRUE(log.Contains(std::string("Error in CloudScript. ResultParseFail: ") + c.message));
        } else {
            EXPECT_TRUE(log.Contains("PlayFabUtil: the error callback failed: "))
                << "logged, not answered again";
        }
    }
}
