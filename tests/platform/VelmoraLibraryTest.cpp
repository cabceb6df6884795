/*
 * Checks the trigger payload parser, a library that records triggers, log lines and posted events,
 * and an SDK whose start completes on a later frame. Text given to ExecuteTrigger ends up in a
 * record that holds the raw payload and either its parsed data or an error. Events take another
 * path: a post is handed to the dispatcher's own thread, which calls the observers, so a test must
 * wait until the library is idle before it looks at what they collected. Triggers and log lines
 * are bounded, and two tests hold them to that over long runs.
 */
#include "platform/VelmoraLibrary.h"
#include "platform/SocialSdk.h"
#include "platform/VelmoraTriggerPayload.h"
#include "tests/support/EngineFixture.h"

#include <atomic>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

using namespace Platform;

namespace {

TEST(VelmoraTriggerPayload, ReadsWellFormedPayloads) {
    struct Case {
        const char* text;
        VelmoraTriggerData data;
    };
    const Case cases[] = {
        {"[]", {}},
        {"[{ analyticsbroker : [] } ]", {{"analyticsbroker", {}}}},
        {"[{ analyticsbroker : [{ \"step\":\"1\" },{ \"type\":\"x\" }] } ]",
         {{"analyticsbroker", {{"step", "1"}, {"type", "x"}}}}},
        {"[{ a : [{ \"k\":\"v\" }] } ,{ ravelo : [] } ]", {{"a", {{"k", "v"}}}, {"ravelo", {}}}},
        {"[{ r : [{ \"q\\\"\":\"\\\\ \\n \\u0041 } ,\" }] } ]", {{"r", {{"q\"", "\\ \n A } ,"}}}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        auto parsed = ParseVelmoraTriggerPayload(c.text);
        ASSERT_TRUE(parsed) << parsed.error().Message;
        EXPECT_EQ(*parsed, c.data);
    }
}

TEST(VelmoraTriggerPayload, RefusesWhatAnUnescapedQuoteOrBrokenTextMakes) {
    // In the third text the bare quote after "say" closes the value early, so hi stands where a
    // comma or brace belongs and the whole text is refused, not just that entry.
    for (const char* text : {
             "",
             "[",
             "[{ a : [{ \"k\":\"say \"hi\"\" }] } ]", // a bare quote inside a value
             "[{ a : [{ \"k\":\"v\" }] } ] trailing",
             "[{ \"a\" : [] } ]", // outer keys are bare
             "[{ a : [{ \"k\":\"v }] } ]",
             "[{ a : [{ \"k\":\"\\x\" }] } ]",
         }) {
        SCOPED_TRACE(text);
        EXPECT_FALSE(ParseVelmoraTriggerPayload(text));
    }
}

TEST(VelmoraLibrary, RecordsEveryTriggerWithItsPayloadInOrder) {
    VelmoraLibrary library;
    library.ExecuteTrigger("first");
    library.ExecuteTrigger("second", "[{ a : [{ \"k\":\"v\" }] } ]");
    library.ExecuteTrigger("third", "not a payload");
    auto triggers = library.triggers();
    ASSERT_EQ(triggers.size(), 3u);
    // No payload leaves all three optional fields empty, whereas unreadable text is still
    // recorded: its Payload is kept as given, Data stays empty and PayloadError is set.
    EXPECT_EQ(triggers[0], (VelmoraTriggerRecord{"first", std::nullopt, std::nullopt, std::nullopt}));
    EXPECT_EQ(triggers[1].Data, (VelmoraTriggerData{{"a", {{"k", "v"}}}}));
    EXPECT_EQ(triggers[2].Payload, "not a payload");
    EXPECT_FALSE(triggers[2].Data.has_value());
    EXPECT_TRUE(triggers[2].PayloadError.has_value());
}

// The lock covers calls from the dispatcher's thread. The test reads the vectors without it, so it
// must do that only after WaitUntilIdle has returned true.
class CountingObserver : public VelmoraLibraryObserver {
public:
    void NotifyEvent(const VelmoraLibraryEvent& event) override {
        std::lock_guard lock(mutex);
        events.push_back(event);
        threads.push_back(std::this_thread::get_id());
    }
    std::mutex mutex;
    std::vector<VelmoraLibraryEvent> events;
    std::vector<std::thread::id> threads;
};

TEST(VelmoraLibrary, DeliversFromItsOwnThreadToTheObserversOfEachType) {
    VelmoraLibrary library;
    auto dispatcher = library.GetDispatcher();
    auto banner = std::make_shared<CountingObserver>();
    auto config = std::make_shared<CountingObserver>();
    dispatcher->AddObserver(VelmoraLibrary::BannerPresentScreen, banner);
    dispatcher->AddObserver(VelmoraLibrary::BannerAdsResult, banner);
    dispatcher->AddObserver(VelmoraLibrary::ConfigurationLoadSuccess, config);

    library.PostBannerPresentScreen();
    library.PostBannerAdsResult(true);
    library.PostConfigurationLoaded(true);
    library.PostConfigurationLoaded(false);
    auto sender = library.CreatePlainObject();
    dispatcher->PostEvent(VelmoraLibrary::ConfigurationLoadSuccess, sender.get());
    ASSERT_TRUE(library.WaitUntilIdle());

    EXPECT_EQ(banner->events, (std::vector<VelmoraLibraryEvent>{
                                  {VelmoraLibrary::BannerPresentScreen, std::nullopt},
                                  {VelmoraLibrary::BannerAdsResult, "{\"isAdReady\":\"True\"}"},
                              }));
    // The two are the successful load and the event posted through the dispatcher; the failed load
    // does not reach an observer of ConfigurationLoadSuccess.
    EXPECT_EQ(config->events.size(), 2u);
    for (auto id : banner->threads)
        EXPECT_EQ(id, dispatcher->threadId());
    EXPECT_NE(dispatcher->threadId(), std::this_thread::get_id());
    // Just the explicit PostEvent call shows up here, with its sender's id; the library's own Post
    // methods leave no entry.
    EXPECT_EQ(library.postedEvents(),
              (std::vector<VelmoraPostedEvent>{{VelmoraLibrary::ConfigurationLoadSuccess, sender->Id}}));

    // Removal names one event type, so the repeated post of that type must leave the count at 2.
    dispatcher->RemoveObserver(VelmoraLibrary::BannerPresentScreen, *banner);
    library.PostBannerPresentScreen();
    ASSERT_TRUE(library.WaitUntilIdle());
    EXPECT_EQ(banner->events.size(), 2u);
}

TEST(VelmoraLibrary, LoggersRecordTheirTagAndClass) {
    VelmoraLibrary library;
    auto logger = library.GetLogger("Velmora/U", "Caller");
    std::thread other([&] { logger->Verbose("from another thread"); });
    other.join();
    EXPECT_EQ(library.logLines(),
              (std::vector<VelmoraLogLine>{{"Velmora/U", "Caller", "from another thread"}}));
}

// A session of hours sends analytics without end; the stand-in keeps only the latest of them.
TEST(VelmoraLibrary, KeepsTheLatestRecordsOnlyOverALongSession) {
    VelmoraLibrary library;
    auto logger = library.GetLogger("Velmora/U", "Caller");
    for (int i = 0; i < 20000; ++i) {
        library.ExecuteTrigger("event", "[{ n : " + std::to_string(i) + " }]");
        logger->Verbose(std::to_string(i));
    }
    auto triggers = library.triggers();
    auto lines = library.logLines();
    // Any count from 64 to 128 passes, so the library may drop old records in batches, but the
    // newest must still be last.
    EXPECT_LE(triggers.size(), 128u);
    EXPECT_LE(lines.size(), 128u);
    EXPECT_GE(triggers.size(), 64u);
    EXPECT_EQ(triggers.back().Payload, "[{ n : 19999 }]");
    EXPECT_EQ(lines.back().Text, "19999");
}

// Each turn of a match sends a turn event of some 280 bytes, kept with its parsed entries (about
// 2 KB a record with its log line): a record kept for hundreds of them grew the heap by some 90 KB
// a match for twenty matches. What is kept stays a few matches' worth however many are played.
TEST(VelmoraLibrary, KeepsAFewMatchesOfTurnEventsHoweverManyArePlayed) {
    const std::string turn =
        "[{ analyticsbroker : [{ \"initiating_id\":\"7B423E84DE3119AC\" },{ \"challenger_ids\":\"BOT\" },"
        "{ \"single_player\":\"True\" },{ \"type\":\"null\" },{ \"player_count\":\"2\" },"
        "{ \"game_team_id\":\"null\" },{ \"bot_count\":\"1\" },{ \"match_id\":\"7B423E84DE3119AC_VS_BOT\" },"
        "{ \"team_member_ids\":\"null\" },{ \"turn_number\":\"21\" },{ \"round_number\":\"11\" }] } ]";
    constexpr std::size_t TurnsPerMatch = 45;
    VelmoraLibrary library;
    auto logger = library.GetLogger("Velmora/U", "VelmoraAndroidAPI");
    for (int match = 1; match <= 40; ++match) {
        SCOPED_TRACE(match);
        for (std::size_t t = 0; t < TurnsPerMatch; ++t) {
            logger->Verbose("ExecuteTrigger game_match_turn");
            library.ExecuteTrigger("game_match_turn", turn);
        }
        // The cap is 3 * 45 = 135 records and is checked after each match, so unbounded keeping
        // would fail at match 4 with 180.
        EXPECT_LE(library.triggers().size(), 3 * TurnsPerMatch);
        EXPECT_LE(library.logLines().size(), 3 * TurnsPerMatch);
    }
    auto triggers = library.triggers();
    ASSERT_FALSE(triggers.empty());
    EXPECT_EQ(triggers.back().Payload, turn);
    ASSERT_TRUE(triggers.back().Data);
    EXPECT_EQ(triggers.back().Data->front().second.size(), 11u);
}

class SocialSdkTest : public EngineFixture {};

TEST_F(SocialSdkTest, InitialisationCompletesOnTheNextFrameAndEventsAreRecorded) {
    auto sdk = std::make_shared<SocialSdk>();
    int completions = 0;
    // The callback must not run inside Init: both checks before Tick see the untouched state, and
    // one Tick then runs it exactly once.
    sdk->Init([&] { ++completions; }, nullptr);
    EXPECT_FALSE(sdk->IsInitialized());
    EXPECT_EQ(completions, 0);
    rt().Tick();
    EXPECT_TRUE(sdk->IsInitialized());
    EXPECT_EQ(completions, 1);

    sdk->ActivateApp();
    sdk->LogAppEvent("e", std::nullopt, SocialParameters{{"k", "v"}});
    EXPECT_EQ(sdk->activations(), 1);
    EXPECT_EQ(sdk->appEvents(),
              (std::vector<SocialAppEvent>{{"e", std::nullopt, SocialParameters{{"k", "v"}}}}));
}

} // namespace
