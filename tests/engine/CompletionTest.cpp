/*
 * Tests a one-time answer that a coroutine can await and that a plain callback delivers. Caller's
 * routines store the callback in pending and suspend; a test then plays the service by calling it.
 * The answer must resume the routine inside that call, through nested routines too, and callbacks
 * that come early, twice or after the routine was stopped must do no harm. The steps list shows
 * how far a routine got, and framesAlive whether its frame still exists.
 */
#include "engine/Completion.h"
#include "tests/support/EngineFixture.h"

#include <functional>
#include <memory>
#include <string>
#include <variant>
#include <vector>

using namespace Engine;

namespace {

// Counts the frames it lives in, so a test can tell that a routine's frame was destroyed.
struct FrameGuard {
    int* alive;
    // Counts through a pointer, so the counter must outlive the guard. It sits in Caller's shared
    // record, which a test can hold on to after the component is destroyed.
    explicit FrameGuard(int* a) : alive(a) { ++*alive; }
    ~FrameGuard() { --*alive; }
};

// Waits on an answer handed out as a callback, as a step algorithm waits on a backend call.
struct Caller : Component {
    std::function<void(int)> pending; // what the "service" keeps until it answers
    struct Record {
        std::vector<std::string> steps;
        int framesAlive = 0;
    };
    // Shared, so a test reads it after the component is gone.
    std::shared_ptr<Record> record = std::make_shared<Record>();
    // A shorthand bound to the record, so it must be declared after it: members are initialized in
    // order of declaration.
    std::vector<std::string>& steps = record->steps;
    // -1 until a routine has passed its wait, which no real frame number equals.
    long long resumedFrame = -1;

    // The guard and the answer are locals of the coroutine and live in its frame. When the frame
    // is freed they go with it, while the callback copied into pending stays behind.
    Routine Ask() {
        FrameGuard guard(&record->framesAlive);
        Completion<int> answer;
        pending = answer.Callback();
        steps.push_back("asked");
        const int value = co_await answer;
        resumedFrame = Runtime::Current().time().frameCount;
        steps.push_back("got " + std::to_string(value));
    }
    Routine Inner() {
        Completion<> closed;
        // Wraps a callback without an argument to fit pending's signature; the number passed is
        // dropped.
        pending = [cb = closed.Callback()](int) { cb(); };
        co_await closed;
        steps.push_back("inner done");
    }
    Routine Outer() {
        co_await Inner();
        resumedFrame = Runtime::Current().time().frameCount;
        steps.push_back("outer done");
    }
    Routine AnsweredAtOnce() {
        Completion<std::variant<int, std::string>> answer;
        auto callback = answer.Callback();
        callback(std::string("refused")); // a service that answers before it returns
        // The reference is used while answer is still alive in the same frame.
        auto& result = co_await answer;
        steps.push_back(std::get<std::string>(result));
    }
};

class CompletionTest : public EngineFixture {
protected:
    Caller& caller = Make("caller").AddComponent<Caller>();
};

TEST_F(CompletionTest, ResumesInsideTheCallbackInItsFrame) {
    caller.StartRoutine(caller.Ask());
    rt().RunFrames(3);
    EXPECT_EQ(caller.steps, (std::vector<std::string>{"asked"}));
    // No frame runs between this reading and the callback, so equal numbers prove that the routine
    // didn't wait for the next one.
    const long long frame = rt().time().frameCount;
    caller.pending(7);
    EXPECT_EQ(caller.steps, (std::vector<std::string>{"asked", "got 7"}))
        << "resumed before the callback returns";
    EXPECT_EQ(caller.resumedFrame, frame);
    rt().RunFrames(1);
    EXPECT_EQ(rt().routineCount(), 0u);
    EXPECT_EQ(caller.record->framesAlive, 0);
}

TEST_F(CompletionTest, ANestedRoutineResumesItsWholeChain) {
    caller.StartRoutine(caller.Outer());
    rt().RunFrames(2);
    const long long frame = rt().time().frameCount;
    caller.pending(0);
    EXPECT_EQ(caller.steps, (std::vector<std::string>{"inner done", "outer done"}));
    EXPECT_EQ(caller.resumedFrame, frame) << "the awaiting routine goes on in the same frame";
}

TEST_F(CompletionTest, ACallbackBeforeTheWaitDoesNotSuspend) {
    caller.StartRoutine(caller.AnsweredAtOnce());
    // Checked without running a frame: StartRoutine carries the routine to its first real wait,
    // and here there is none.
    EXPECT_EQ(caller.steps, (std::vector<std::string>{"refused"}));
}

TEST_F(CompletionTest, ASecondCallbackIsIgnored) {
    caller.StartRoutine(caller.Ask());
    // Copied, because the calls below must go to the same answer. The second comes right after the
    // first, the third some frames after the routine has finished.
    auto callback = caller.pending;
    callback(1);
    callback(2);
    rt().RunFrames(2);
    callback(3);
    EXPECT_EQ(caller.steps, (std::vector<std::string>{"asked", "got 1"}));
}

TEST_F(CompletionTest, AStoppedRoutineIsNeverResumed) {
    struct Case {
        const char* name;
        std::function<void(Runtime&, Caller&)> stop;
    };
    // Three ways to end a routine from outside. Each must free its frame and silence a callback
    // that the service still holds.
    const Case cases[] = {
        {"owner destroyed", [](Runtime& r, Caller& c) { r.Destroy(&c.gameObject()); }},
        {"owner deactivated", [](Runtime&, Caller& c) { c.gameObject().SetActive(false); }},
        {"routine stopped", [](Runtime&, Caller& c) { c.StopAllRoutines(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto& owner = Make(c.name).AddComponent<Caller>();
        // Keeps the record alive for the case in which the component itself is destroyed.
        auto record = owner.record;
        owner.StartRoutine(owner.Ask());
        auto callback = owner.pending; // the service still holds it
        EXPECT_EQ(record->framesAlive, 1);
        c.stop(rt(), owner);
        callback(1); // stopped, its frame not yet freed
        rt().RunFrames(2);
        EXPECT_EQ(record->framesAlive, 0) << "the routine's frame is freed";
        callback(2); // and once everything of it is gone
        EXPECT_EQ(record->steps, (std::vector<std::string>{"asked"}));
    }
    EXPECT_EQ(rt().routineCount(), 0u);
}

TEST_F(CompletionTest, ACallbackThatNeverComesLeavesNothingBehind) {
    caller.StartRoutine(caller.Ask());
    rt().RunFrames(10);
    // Ten frames pass without an answer: a wait has no time limit of its own, and ends by an
    // answer or by a stop.
    EXPECT_EQ(caller.record->framesAlive, 1) << "still waiting";
    caller.StopAllRoutines();
    rt().RunFrames(1);
    EXPECT_EQ(caller.record->framesAlive, 0);
    EXPECT_EQ(rt().routineCount(), 0u);
    caller.pending(5);
    EXPECT_EQ(caller.steps, (std::vector<std::string>{"asked"}));
}

} // namespace
