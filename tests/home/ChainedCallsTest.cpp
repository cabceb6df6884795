/*
 * Pins down how ChainedCalls runs steps one at a time, using steps whose end the test controls.
 * AddCall starts a step at once when the chain is idle and otherwise holds it until the running
 * one completes; when no step is left, the chain's callback runs. Starts and ends go into one log,
 * so comparing the whole log checks the order too.
 */
#include "home/common/ChainedCalls.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

using Nimbrel::Common::ChainedCalls;

namespace {

// Steps that note when they start and keep their completion, so a test decides when each ends.
struct Steps {
    std::vector<std::string> log;
    // Keyed by name, so steps that are pending together need different names; a repeated name
    // would replace the first completion.
    std::map<std::string, ChainedCalls::Completion> pending;

    // (name, from, to, completion): the counters' shape; it completes later, through Finish.
    std::function<void(std::string, int, int, ChainedCalls::Completion)> Later() {
        // The returned step captures this, so the Steps object must outlive the calls made through
        // it. Tests declare it before the chain.
        return [this](std::string name, int from, int to, ChainedCalls::Completion done) {
            log.push_back(name + " " + std::to_string(from) + "->" + std::to_string(to));
            pending[name] = std::move(done);
        };
    }
    // (name, completion): completes before it returns, as a counter without a label does.
    std::function<void(std::string, ChainedCalls::Completion)> AtOnce() {
        return [this](std::string name, ChainedCalls::Completion done) {
            log.push_back(name);
            done();
        };
    }
    void Finish(const std::string& name) {
        // The completion is taken out and its entry erased before it is called, since calling it
        // can start the next step, which writes to pending again. A name that is not pending makes
        // at() throw.
        auto done = std::move(pending.at(name));
        pending.erase(name);
        log.push_back(name + " done");
        done();
    }
};

} // namespace

TEST(ChainedCallsTest, StepsRunOneAfterAnotherAndTheChainCompletesWhenItRunsOut) {
    Steps steps;
    ChainedCalls chain([&] { steps.log.push_back("chain complete"); });
    chain.AddCall(steps.Later(), std::string("trophies"), 10, 22);
    EXPECT_EQ(steps.log, (std::vector<std::string>{"trophies 10->22"}))
        << "the first step runs inside AddCall";
    chain.AddCall(steps.Later(), std::string("gold"), 5, 35);
    chain.AddCall(steps.Later(), std::string("gems"), 1, 2);
    EXPECT_EQ(steps.log.size(), 1u) << "later steps wait";
    // The count includes the running step as well as the two that wait.
    EXPECT_EQ(chain.count(), 3);
    EXPECT_EQ(chain.currentIndex(), 0);
    EXPECT_EQ(chain.nextIndex(), 1);

    steps.Finish("trophies");
    steps.Finish("gold");
    steps.Finish("gems");
    EXPECT_EQ(steps.log, (std::vector<std::string>{"trophies 10->22", "trophies done", "gold 5->35",
                                                   "gold done", "gems 1->2", "gems done", "chain complete"}));

    // Idle again: a new step starts at once and the chain completes a second time.
    chain.AddCall(steps.AtOnce(), std::string("late"));
    EXPECT_EQ(steps.log.back(), "chain complete");
    EXPECT_EQ(steps.log[steps.log.size() - 2], "late");
    // Four steps have run, at indexes 0 to 3, so an idle chain stands at 4, one past the last, and
    // both indexes agree.
    EXPECT_EQ(chain.currentIndex(), 4);
    EXPECT_EQ(chain.nextIndex(), 4);
}

TEST(ChainedCallsTest, StepsThatCompleteAtOnceAndStepsAddedWhileOneRuns) {
    {
        SCOPED_TRACE("each step completing before it returns completes the chain inside its own AddCall");
        Steps steps;
        int completions = 0;
        ChainedCalls chain([&] { ++completions; });
        // The chain is idle again after every AddCall, so three steps give three completions and
        // not one.
        for (const char* name : {"a", "b", "c"}) {
            chain.AddCall(steps.AtOnce(), std::string(name));
            EXPECT_EQ(steps.log.back(), name);
        }
        EXPECT_EQ(completions, 3);
    }
    {
        SCOPED_TRACE("B and C added while A runs start inside A's completion");
        Steps steps;
        int completions = 0;
        ChainedCalls chain([&] { ++completions; });
        chain.AddCall(steps.Later(), std::string("A"), 0, 1);
        chain.AddCall(steps.AtOnce(), std::string("B"));
        chain.AddCall(steps.Later(), std::string("C"), 1, 2);
        EXPECT_EQ(steps.log, (std::vector<std::string>{"A 0->1"}));
        // A's completion runs B, which ends at once and so starts C, all before Finish returns. C
        // stays pending, so the chain is not complete yet.
        steps.Finish("A");
        EXPECT_EQ(steps.log, (std::vector<std::string>{"A 0->1", "A done", "B", "C 1->2"}));
        EXPECT_EQ(completions, 0);
        steps.Finish("C");
        EXPECT_EQ(completions, 1);
    }
    {
        SCOPED_TRACE("a chain with no steps never completes; one without a callback goes idle");
        int completions = 0;
        ChainedCalls empty([&] { ++completions; });
        empty.ExecuteNext();
        EXPECT_EQ(completions, 0);
        Steps steps;
        ChainedCalls silent;
        silent.AddCall(steps.AtOnce(), std::string("x"));
        // Index 0 has finished, so the chain moves on to 1 even with no callback to run.
        EXPECT_EQ(silent.currentIndex(), 1);
    }
}

TEST(ChainedCallsTest, EitherOfTwoCompletionsFinishesTheStep) {
    for (bool first : {true, false}) {
        SCOPED_TRACE(first ? "success" : "failure");
        std::function<void(int)> onSuccess;
        std::function<void(std::string)> onError;
        auto op = [&](int, std::function<void(int)> success, std::function<void(std::string)> error) {
            onSuccess = std::move(success);
            onError = std::move(error);
        };
        Steps steps;
        int completions = 0;
        ChainedCalls chain([&] { ++completions; });
        // The template arguments are the value types of the two callbacks, int for success and
        // string for failure; 7 is the step's own argument.
        chain.AddCall<int, std::string>(op, 7);
        chain.AddCall(steps.AtOnce(), std::string("next"));
        EXPECT_TRUE(steps.log.empty());
        if (first)
            onSuccess(3);
        else
            onError("no");
        EXPECT_EQ(steps.log, (std::vector<std::string>{"next"}));
        EXPECT_EQ(completions, 1);
        // A step that calls both still finishes once: the next step added is not skipped.
        if (first)
            onError("late");
        else
            onSuccess(0);
        chain.AddCall(steps.AtOnce(), std::string("after"));
        EXPECT_EQ(steps.log, (std::vector<std::string>{"next", "after"}));
        // Three steps at indexes 0 to 2 leave the chain at 3: the second completion of the first
        // step moved nothing.
        EXPECT_EQ(chain.currentIndex(), 3);
    }
}

// The completion outlives the chain because Steps holds it outside the block. Calling it then must
// neither start the waiting step nor run the chain's callback.
TEST(ChainedCallsTest, ADroppedChainStopsAndALateCompletionDoesNothing) {
    Steps steps;
    int completions = 0;
    {
        ChainedCalls chain([&] { ++completions; });
        chain.AddCall(steps.Later(), std::string("count"), 0, 5);
        chain.AddCall(steps.AtOnce(), std::string("never"));
    }
    steps.Finish("count"); // the counter ends after its screen has gone
    EXPECT_EQ(steps.log, (std::vector<std::string>{"count 0->5", "count done"}));
    EXPECT_EQ(completions, 0);
}
