// The fleet lobby from ready to BATTLE: the deck saved through the real backend service, then the
// search as the Server reports it. The back end under the Server only records; the test speaks for
// the match server through the Server's report calls.
#include "tests/battle/SignedInFleetFixture.h"

#include "engine/EventSystem.h"
#include "engine/RectTransform.h"

#include <gtest/gtest.h>

#ifdef NIMBREL_BACKEND_EXECUTABLE

using namespace FleetTests;

namespace {

// The one term the lobby shows for a drop, a server error and a deck save that fails, whatever
// text came with the failure.
const char* const kCouldNotConnect = "ERROR_COULDNT_CONNECT_TO_SERVER";

// The tests play both ends of a search. Taps go in through the lobby's buttons, the server's
// outgoing calls are read back from backEnd.calls by name, and the replies come from calling the
// server's report methods directly. No reply comes unless the test makes it.
class FleetMatchmakingTest : public SignedInFleetFixture {
protected:
    void SetUp() override {
        SignedInFleetFixture::SetUp();
        // A fatal assertion in the base SetUp returns from that function alone, so its result is
        // checked here before a lobby is opened on a half-built fixture.
        if (HasFatalFailure())
            return;
        server = &BuildServer(&backEnd);
        OpenFleet(nullptr);
    }

    // Taps ready and waits until the saved deck has started the search.
    void ReadyAndConnect() {
        // Counted before the tap because some tests search more than once; the wait below is for
        // one call more than this, not for a fixed number.
        const std::size_t connects = Connects();
        TapButton("ReadyButton");
        EXPECT_EQ(MessageTitle(), "feedback_connection");
        EXPECT_EQ(MessageTerm(), "CONNECTING");
        // Both buttons stay off from the tap onwards, so the player can neither start a second
        // save nor leave while the first is under way.
        EXPECT_FALSE(ButtonNamed("ReadyButton").interactable);
        EXPECT_FALSE(ButtonNamed("BackButton").interactable);
        // The save goes through a real service process, so Connect comes some frames after the
        // tap. A fatal failure here leaves the helper, not the test that called it.
        ASSERT_TRUE(Pump([&] { return Connects() > connects; })) << "the search never started";
        EXPECT_TRUE(server->queueLocked()) << "locked until the battle shows its controls";
        EXPECT_TRUE(MessageShowing());
        EXPECT_EQ(MessageTerm(), "CONNECTING");
    }
    // Compares whole names, so a "Disconnect" entry does not add to this count.
    std::size_t Connects() const { return std::count(backEnd.calls.begin(), backEnd.calls.end(), "Connect"); }
    // The search's cancel button, tapped once the box takes taps.
    void TapCancel() {
        rt().RunFor(0.5);
        auto* cancel = feedback()._cancelButton;
        ASSERT_TRUE(cancel && cancel->gameObject().activeInHierarchy());
        // The tap goes in at the button's centre on the screen through the event system, so the
        // button has to be reachable there, as it is for a finger.
        Engine::EventSystem::Current().Tap(
            Engine::RectTransform::Of(cancel->gameObject())->screenRect().center());
        rt().RunFrames(1);
    }
    // The state after a failed connection: the error is up, the count has stopped and both buttons
    // work again, so the player can retry or leave. Some tests do retry straight from here.
    void ExpectConnectionError() {
        EXPECT_TRUE(MessageShowing());
        EXPECT_EQ(MessageTitle(), "feedback_error");
        EXPECT_EQ(MessageTerm(), kCouldNotConnect);
        EXPECT_TRUE(ButtonNamed("ReadyButton").interactable);
        EXPECT_TRUE(ButtonNamed("BackButton").interactable);
        EXPECT_FALSE(fleet->matchmakingCounterRunning());
    }
    std::size_t Disconnects() const {
        return std::count(backEnd.calls.begin(), backEnd.calls.end(), "Disconnect");
    }

    RecordingBackEnd backEnd;
    // Points at the server that BuildServer returns; null until SetUp has got past the base
    // fixture.
    NimbrelServer::Server* server = nullptr;
};

} // namespace

// Plays three matches in a row, from the ready tap to the opened battle. The checks on the stored
// deck and the slow count run in the first round; later rounds repeat the path with another list
// of players.
TEST_F(FleetMatchmakingTest, ReadySavesTheDeckSearchesCountingSecondsAndOpensTheBattle) {
    struct Case {
        const char* name;
        std::string players;
        // What the battle must be told: true when either record has the id "BOT", at whichever
        // place in the list, and false for two players.
        bool isVSBot;
    };
    const Case cases[] = {
        {"bot second", R"([{"id":"ME","name":"Ann"},{"id":"BOT","name":"Gale"}])", true},
        {"bot first", R"([{"id":"BOT","name":"Gale"},{"id":"ME","name":"Ann"}])", true},
        {"two players", R"([{"id":"ME","name":"Ann"},{"id":"P2","name":"Bo"}])", false},
    };
    // SetUp has already opened the lobby for the first round; later rounds start on the battle
    // screen and must open it again.
    bool first = true;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        if (!first)
            OpenFleet(nullptr); // back from the last battle
        // Two taps in each round. The event below expects 2 in the third round too, not 6, so the
        // count starts afresh with each opened lobby.
        TapButton("RandomizeButton");
        TapButton("RandomizeButton");
        ReadyAndConnect();
        // Events from earlier rounds are still in the list, so the newest one is compared.
        EXPECT_EQ(Events("click_matchmaking_start").back(),
                  "click_matchmaking_start screen=Fleet deck_status=valid deck_randomize_count=2");
        if (first) {
            EXPECT_EQ(StoredDeck(), userDeck.deck.ToJson()) << "the placed fleet is what the service keeps";
        }

        server->FindMatch("12.5");
        EXPECT_EQ(MessageTitle(), "feedback_connection");
        EXPECT_EQ(MessageTerm(), "MATCHMAKING");
        EXPECT_TRUE(feedback()._cancelButton->gameObject().activeInHierarchy());
        if (first) {
            // Unscaled seconds: a slowed game does not slow the count.
            rt().SetTimeScale(0.5f);
            // At half speed a scaled clock would reach 32.7 and show 32. The expected 65 is 65.4
            // real seconds with the fraction dropped.
            rt().RunFor(65.4);
            rt().SetTimeScale(1);
            EXPECT_EQ(MessageParameter("matchmakingTime"), "65");
            EXPECT_EQ(MessageText(), "Looking for a rival... 65 s");
        }

        // The match info closes the message and stops the count at once; both are checked before
        // Settle lets the scene change finish.
        server->PushMatchInfo(R"({"profile":"ME","players":)" + c.players + "}");
        EXPECT_FALSE(MessageShowing());
        EXPECT_FALSE(fleet->matchmakingCounterRunning());
        Settle();
        ASSERT_EQ(CurrentMain(), SceneName::BATTLE);
        // The cast gives null if the scene was opened with another kind of context, and the
        // assertion after it keeps the reads below from following that null.
        auto battle = std::dynamic_pointer_cast<Nimbrel::Scene::BattleContext>(OpenedWith(SceneName::BATTLE));
        ASSERT_TRUE(battle);
        EXPECT_TRUE(battle->willShowVersus);
        EXPECT_EQ(battle->isVSBot, c.isVSBot);
        EXPECT_EQ(battle->matchInfo.profile, "ME");
        EXPECT_EQ(battle->matchInfo.players.size(), 2u);
        EXPECT_TRUE(server->queueLocked());
        first = false;
    }
}

// A deck in memory may hold entries the lobby cannot show, such as the empty-hull entry the
// workshop keeps; the saved deck is the fleet on the board, so the service keeps it and only it sails.
TEST_F(FleetMatchmakingTest, ReadyStoresTheFleetOnTheBoardAndNothingElse) {
    // A copy, taken before the extra entry goes in, so it still lists just the fleet that can be
    // shown.
    const auto onBoard = userDeck.deck.nimbs;
    NimbrelServer::Nimbrel empty;
    empty.equipedSlot = 2;
    userDeck.deck.nimbs.push_back(empty);
    // SetUp opened the lobby on the deck without the extra entry, so it is opened again to read
    // the changed deck.
    OpenFleet(nullptr);
    ReadyAndConnect();
    // The deck in memory is cut back to the board as well, not just the stored one. The size is
    // asserted first because the loop indexes both lists.
    ASSERT_EQ(userDeck.deck.nimbs.size(), onBoard.size());
    for (std::size_t i = 0; i < onBoard.size(); ++i)
        EXPECT_EQ(userDeck.deck.nimbs[i].shapeInstanceId, onBoard[i].shapeInstanceId);
    EXPECT_EQ(StoredDeck(), userDeck.deck.ToJson());
}

// Each report call on the server must leave exactly one event line: the comparison is with a list
// of one, so a repeated line fails as well as a missing one.
TEST_F(FleetMatchmakingTest, TheLobbyReportsEachStepOfTheSearchWhileItShows) {
    ReadyAndConnect();
    server->OnClientConnect();
    server->FindMatch("4");
    server->GameRoomJoined("room-7");
    server->PushMatchInfo(
        R"({"profile":"ME","players":[{"id":"ME","name":"Ann"},{"id":"BOT","name":"Gale"}]})");
    // The part shared by the four lines. With "room-7" the join line reads: join_room
    // context=matchmaking location=fleet type=random subtype=on_join_room value=room-7 extra_data=
    const char* const common = " context=matchmaking location=fleet type=random";
    const std::vector<std::pair<const char*, std::string>> expected = {
        {"on_connect", std::string("on_connect") + common + " subtype=on_connect value=lobby extra_data="},
        {"find_match", std::string("find_match") + common + " subtype=on_find_match value= extra_data="},
        {"join_room", std::string("join_room") + common + " subtype=on_join_room value=room-7 extra_data="},
        {"match_info", std::string("match_info") + common + " subtype=on_match_info value= extra_data="},
    };
    for (const auto& [name, line] : expected)
        EXPECT_EQ(Events(name), std::vector<std::string>{line}) << name;

    Settle();
    ASSERT_EQ(CurrentMain(), SceneName::BATTLE);
    server->OnClientConnect();
    EXPECT_EQ(Events("on_connect").size(), 1u) << "the lobby is gone, and its reports with it";
}

// A cancel makes the lobby ignore one disconnect, the one that its own Disconnect call brings.
// That disconnect uses the mark up, so a drop in the next search shows the error again.
TEST_F(FleetMatchmakingTest, ACancelIsSilentWhenItsDisconnectComesAndTheNextRealDropIsNot) {
    ReadyAndConnect();
    server->FindMatch("10");
    TapCancel();
    EXPECT_EQ(Events("click_matchmaking_cancel"), std::vector<std::string>{"click_matchmaking_cancel"});
    // The cancel closes the connection itself, and does so once.
    EXPECT_EQ(Disconnects(), 1u);
    EXPECT_FALSE(MessageShowing());
    EXPECT_TRUE(ButtonNamed("ReadyButton").interactable);
    EXPECT_FALSE(fleet->matchmakingCounterRunning());

    server->PushDisconnect(); // the cancel's own
    rt().RunFrames(2);
    EXPECT_FALSE(MessageShowing()) << "no error for the player's own cancel";
    EXPECT_FALSE(fleet->cancelingMatchmaking());

    ReadyAndConnect();
    server->FindMatch("10");
    server->PushDisconnect();
    ExpectConnectionError();
}

TEST_F(FleetMatchmakingTest, ACancelThatNeverHearsItsDisconnectDoesNotSilenceTheNextSearch) {
    ReadyAndConnect();
    server->FindMatch("10");
    TapCancel();
    // The mark is still set because no disconnect has arrived. The next search has to clear it, or
    // the real drop below would pass for the cancel's own and show nothing.
    ASSERT_TRUE(fleet->cancelingMatchmaking());
    // The cancelled connection had closed before it opened: no disconnect ever comes for it.

    ReadyAndConnect();
    server->PushDisconnect();
    ExpectConnectionError();
    // The error box closes by itself within this time.
    rt().RunFor(2.1);
    EXPECT_FALSE(MessageShowing());
}

// Four ways to lose the connection, before and after the search begins, must all end in the same
// error with the lobby still open.
TEST_F(FleetMatchmakingTest, AConnectionThatEndsWithoutAMatchShowsTheConnectionError) {
    struct Case {
        const char* name;
        bool searching; // past "find_match"
        std::function<void(NimbrelServer::Server&)> end;
    };
    // The server's own error text is not what the player sees: "SOME_SERVER_TEXT" goes in and the
    // general connection term comes out.
    const Case cases[] = {
        {"dropped while connecting", false, [](NimbrelServer::Server& s) { s.PushDisconnect(); }},
        {"dropped while searching", true, [](NimbrelServer::Server& s) { s.PushDisconnect(); }},
        {"refused while connecting", false,
         [](NimbrelServer::Server& s) { s.PushError("SOME_SERVER_TEXT"); }},
        {"server error while searching", true,
         [](NimbrelServer::Server& s) { s.PushError("SOME_SERVER_TEXT"); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ReadyAndConnect();
        if (c.searching) {
            server->FindMatch("3");
            rt().RunFor(1);
            EXPECT_TRUE(fleet->matchmakingCounterRunning());
        }
        c.end(*server);
        ExpectConnectionError();
        Settle();
        EXPECT_EQ(CurrentMain(), SceneName::FLEET);
        // Lets the error box close, so the next round's ready tap starts from a lobby with no
        // message over it.
        rt().RunFor(2.1);
    }
}

TEST_F(FleetMatchmakingTest, AFailedSaveLogsItsCodeAndSearchesNothing) {
    // The fault is used up by one call, the one that saves the deck.
    ASSERT_TRUE(service->SetFault(R"({"Operation":"ExecuteCloudScript","Fault":"error500","Times":1})"));
    TapButton("ReadyButton");
    ASSERT_TRUE(Pump([&] { return MessageTerm() == kCouldNotConnect; }));
    ExpectConnectionError();
    EXPECT_TRUE(log.Contains("Fleet: the deck could not be saved, error code 1"));
    // The save comes before the search, so after a failed save the back end has had no call at all
    // and the queue was not locked.
    EXPECT_TRUE(backEnd.calls.empty());
    EXPECT_FALSE(server->queueLocked());
}

#endif
