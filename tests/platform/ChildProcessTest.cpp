/*
 * Checks how ChildProcess starts a program, waits for its "LISTENING <port>" line and ends it
 * again. Small shell scripts play the child, each showing one behaviour such as early exit,
 * silence or heavy output.
 */
#include "platform/ChildProcess.h"

#include <gtest/gtest.h>

#include <csignal>

using Platform::ChildProcess;

namespace {
// Runs the script with a probe variable in its environment, which the first test prints to see
// that it was passed on.
ChildProcess::Options Shell(const std::string& script,
                            std::chrono::milliseconds timeout = std::chrono::seconds(5)) {
    return {"sh", {"-c", script}, {{"NIMBREL_PROBE", "set"}}, timeout};
}
} // namespace

TEST(ChildProcess, ReadsThePortAfterEarlierOutputAndStopsTheChild) {
    // exec replaces the shell with sleep, so the process id belongs to the one process that has to
    // be stopped.
    auto child = ChildProcess::StartListening(
        Shell("echo starting; echo \"probe $NIMBREL_PROBE\" >&2; echo LISTENING 4321; exec sleep 30"));
    ASSERT_TRUE(child) << child.error().Message;
    EXPECT_EQ((*child)->port(), 4321);
    EXPECT_TRUE((*child)->Running());
    pid_t pid = (*child)->pid();
    (*child)->Stop();
    EXPECT_FALSE((*child)->Running());
    // Signal 0 delivers nothing and only asks whether the process exists, so a failure here means
    // that it has ended and been reaped.
    EXPECT_NE(kill(pid, 0), 0) << "the child is gone";
    EXPECT_NE((*child)->errorOutput().find("probe set"), std::string::npos)
        << "environment passed, stderr kept";
}

TEST(ChildProcess, FailuresBeforeListeningAreReported) {
    // The expected text is a part of the message, one for each way to fail: exit, time-out and a
    // program that cannot be started.
    struct Case {
        const char* name;
        ChildProcess::Options options;
        const char* expected;
    } cases[] = {
        {"ends early", Shell("echo broken >&2; exit 3"), "ended before listening"},
        {"never listens", Shell("exec sleep 30", std::chrono::milliseconds(300)), "did not start listening"},
        {"no such program", {"nimbrel-no-such-program", {}, {}, std::chrono::seconds(2)}, "cannot start"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto child = ChildProcess::StartListening(c.options);
        ASSERT_FALSE(child);
        EXPECT_NE(child.error().Message.find(c.expected), std::string::npos) << child.error().Message;
    }
}

TEST(ChildProcess, AChattyChildNeverBlocksAndKillEndsItAtOnce) {
    // Far more output than a pipe holds: the drain thread must keep reading.
    auto child = ChildProcess::StartListening(Shell(
        "echo LISTENING 1; i=0; while [ $i -lt 20000 ]; do echo line $i; echo err $i >&2; i=$((i+1)); done; "
        "exec sleep 30"));
    ASSERT_TRUE(child) << child.error().Message;
    // Waits up to 200 times 20 ms, about 4 s, for the last of the 20000 error lines.
    for (int i = 0; i < 200 && (*child)->errorOutput().find("err 19999") == std::string::npos; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    EXPECT_NE((*child)->errorOutput().find("err 19999"), std::string::npos);
    (*child)->Kill();
    EXPECT_FALSE((*child)->Running());
}
