// The fleet lobby's placement: fleets from the deck or a custom deck, the board's size, placement
// changes written back, randomizing, refused formations and a mission's ready, all driven through
// the FLEET scene's own template.
#include "tests/battle/FleetLobbyFixture.h"

#include "battle/board/ContainerNimbs.h"
#include "battle/board/Nimb.h"
#include "match/Util.h"
#include "shell/common/CameraState.h"
#include "shell/tutorial/MissionContext.h"

#include <gtest/gtest.h>

using namespace FleetTests;
using Hexagon::Hex;
using Nimbrel::ItemInstance;
using DeckEntry = NimbrelServer::Nimbrel;

namespace {

// Data for three straight hulls of 2, 3 and 4 tiles and a deck that uses one of each. Everything
// is filled in before a test opens FLEET, since the fleet and board are worked out when the scene
// opens. Tests then compare the fleet shown, the deck written back and the board's size, which
// starts at 37 tiles and grows with the hulls and mods.
class FleetLobbyTest : public FleetLobbyFixture {
protected:
    FleetLobbyTest() {
        gameShapes.map["hull-mini"].directions = Straight(2);
        gameShapes.map["hull-line"].directions = Straight(3);
        gameShapes.map["hull-big"].directions = Straight(4);
        // Level 2 and level 1 differ, so a table read at the wrong level shows.
        metaShapes.map.resize(2);
        // Index 0 is level 1. The last number is the tiles a hull adds to the board: 2, 3 and 4 at
        // level 1, and 6, 7 and 8 at level 2.
        metaShapes.map[0] = {{"hull-mini", {1, 7, 1, "2line", 2, 2}},
                             {"hull-line", {2, 10, 2, "3line", 1, 3}},
                             {"hull-big", {3, 12, 2, "4line", 1, 4}}};
        metaShapes.map[1] = {{"hull-mini", {1, 7, 1, "2line", 3, 6}},
                             {"hull-line", {2, 10, 2, "3line", 2, 7}},
                             {"hull-big", {3, 12, 2, "4line", 2, 8}}};
        metaMods.map.resize(2);
        // The last number is the mod's effect. m1 is at level 2 and adds 1 tile; read at level 1
        // it would add 5.
        metaMods.map[0] = {{"mod-tiles", {"mod-tiles", 4, 5}}, {"mod-speed", {"mod-speed", 3, 1}}};
        metaMods.map[1] = {{"mod-tiles", {"mod-tiles", 4, 1}}, {"mod-speed", {"mod-speed", 3, 2}}};

        // h1 and its mod m1 have different levels, and h3 has none stored, so each item's own
        // level has to be looked up.
        userInventory.itemInstances = {Item("hull-mini", "h1", 1), Item("hull-line", "h2", 1),
                                       Item("hull-big", "h3", 0),  Item("skill-common", "b1", 2),
                                       Item("mod-tiles", "m1", 2), Item("mod-speed", "m2", 1)};
        // Entries name item instances, not item types; the hull and balloon ids shown in the fleet
        // come from the inventory items behind them.
        userDeck.deck.nimbs = {
            {0, Hex(0, 0), 0, {"m1"}, "h1", "b1"},
            {1, Hex(-1, 1), 0, {"m2"}, "h2", ""},
            {2, Hex(-2, -1), 0, {}, "h3", ""},
        };
        BuildPlayFab(nullptr);
    }

    Nimbrel::Board::BoardEvents& board() const { return *fleet->_board; }
    std::size_t NimbsShown() const { return board().m_NimbrelsContainer->nimbs().size(); }

    static NimbrelInstanceInfo Custom(const std::string& hullId, const std::string& instanceId, Hex anchor,
                                      int length) {
        NimbrelInstanceInfo info;
        info.hullId = hullId;
        info.hullLevel = 1;
        info.shapeInstanceId = instanceId;
        info.hex = anchor;
        // Lays the tiles along direction 0: anchor (-1, 1) with length 3 gives (-1, 1), (0, 1) and
        // (1, 1).
        for (int i = 0; i < length; ++i)
            info.hexes.push_back(anchor + Hex::directions()[0] * i);
        return info;
    }
};

} // namespace

TEST_F(FleetLobbyTest, ThePlayersDeckBecomesAFleetOnABoardGrownByItsTiles) {
    // A null context makes the lobby take the player's own deck.
    OpenFleet(nullptr);
    // 37 + 2 + 3 + 4, and the "mod-tiles" at its level 2 adds its effect 1.
    EXPECT_EQ(board().boardData().size(), 47u);
    ASSERT_EQ(fleet->nimbs().size(), 3u);
    const NimbrelInstanceInfo& first = fleet->nimbs()[0];
    EXPECT_EQ(first.shapeInstanceId, "h1");
    EXPECT_EQ(first.hullId, "hull-mini");
    EXPECT_EQ(first.hullLevel, 1);
    EXPECT_EQ(first.balloonInstanceId, "b1");
    EXPECT_EQ(first.balloonId, "skill-common");
    EXPECT_EQ(first.balloonLevel, 2);
    EXPECT_EQ(first.modifiers, std::vector<std::string>{"mod-tiles"});
    EXPECT_EQ(first.modifierLevels, std::vector<int>{2});
    EXPECT_EQ(first.hexes, (std::vector<Hex>{Hex(0, 0), Hex(1, 0)}));
    EXPECT_FALSE(first.alive);
    EXPECT_EQ(fleet->nimbs()[2].hullLevel, 1) << "an item without custom data is at level 1";
    EXPECT_EQ(fleet->nimbs()[1].balloonId, "");
    EXPECT_EQ(fleet->GetCardStats(fleet->nimbs()[1]), (std::array<int, 2>{1 + 1, 3}))
        << "mod-speed adds speed";

    EXPECT_EQ(NimbsShown(), 3u);
    EXPECT_TRUE(fleet->isValidFleet());
    EXPECT_EQ(board().m_NimbrelsContainer->NimbAt(Hex(-2, -1))->Info.shapeInstanceId, "h3")
        << "a fleet that fits keeps its places";
    EXPECT_EQ(camera->gameObject().position(), board().GetCameraInitPosition());
    EXPECT_FLOAT_EQ(camera->orthographicSize, CameraState::BattleOrthographicSize);
    EXPECT_TRUE(ButtonNamed("BackButton").gameObject().activeSelf());
    EXPECT_EQ(Events("view_fleet_screen"), std::vector<std::string>{"view_fleet_screen"});
    EXPECT_EQ(Events("app_menu_open"), std::vector<std::string>{"app_menu_open name=fleet location=lobby"});

    TapButton("BackButton");
    // The tap runs a single frame, so the scene change must settle before CurrentMain is read;
    // that check gives the null context below its meaning.
    Settle();
    EXPECT_EQ(CurrentMain(), SceneName::ARENA);
    EXPECT_EQ(OpenedWith(SceneName::ARENA), nullptr);
    EXPECT_EQ(Events("app_menu_close"), std::vector<std::string>{"app_menu_close name=fleet location=lobby"});
}

TEST_F(FleetLobbyTest, ACustomDecksBoardCountsOnlyTheEntriesWithAHull) {
    struct Case {
        const char* name;
        std::vector<NimbrelInstanceInfo> deck;
        std::size_t boardSize;
    };
    // Names hull-big but has no hull instance, so it adds no room, yet it still counts among the
    // ships shown.
    NimbrelInstanceInfo noHull = Custom("hull-big", "", Hex(-2, -1), 4);
    NimbrelInstanceInfo line = Custom("hull-line", "c2", Hex(-1, 1), 3);
    NimbrelInstanceInfo bigAtTwo = Custom("hull-big", "c3", Hex(-2, 2), 4);
    // The level comes from the entry itself: c3 is not in the inventory, and level 2 gives 8 tiles
    // instead of 4.
    bigAtTwo.hullLevel = 2;
    const Case cases[] = {
        {"an entry without a hull adds nothing", {noHull, line}, 37 + 3},
        {"a hull counts at its own level", {line, bigAtTwo}, 37 + 3 + 8},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto context = std::make_shared<FleetContext>();
        context->customDeck = std::make_shared<Nimbrel::CustomUserDeck>(Nimbrel::CustomUserDeck{c.deck});
        OpenFleet(context);
        EXPECT_EQ(board().boardData().size(), c.boardSize);
        EXPECT_EQ(fleet->nimbs(), c.deck) << "a copy of the custom deck, as given";
        EXPECT_EQ(NimbsShown(), c.deck.size());
    }
}

TEST_F(FleetLobbyTest, ADeckEntryNamingAMissingItemIsLeftOutAndTheRestStillWriteBack) {
    struct Case {
        const char* name;
        std::string missingInstance;
        std::string logLine;
    };
    const Case cases[] = {
        {"hull", "h2",
         "Fleet: deck entry 1 names the hull h2, which the inventory lacks; the entry is left out"},
        {"mod", "m2",
         "Fleet: deck entry 1 names the mod m2, which the inventory lacks; the entry is left out"},
    };
    const auto owned = userInventory.itemInstances;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Both cases share one log and one inventory, so a line or a missing item left from the
        // first would decide the second.
        log.Clear();
        userInventory.itemInstances = owned;
        std::erase_if(userInventory.itemInstances,
                      [&](const ItemInstance& i) { return i.ItemInstanceId == c.missingInstance; });
        const std::vector<DeckEntry> before = userDeck.deck.nimbs;
        OpenFleet(nullptr);
        EXPECT_TRUE(log.Contains(c.logLine)) << ::testing::PrintToString(log.texts());
        ASSERT_EQ(fleet->nimbs().size(), 2u);
        EXPECT_EQ(fleet->nimbs()[1].shapeInstanceId, "h3");
        // The whole entry goes, even when only its mod is missing, so hull-line's 3 tiles are
        // absent in both cases: 37 + 2 + 1 + 4 = 44.
        EXPECT_EQ(board().boardData().size(), 37u + 2 + 1 + 4);

        // The board's second nimbrel is the deck's third entry: its move lands there.
        TapButton("RandomizeButton");
        const std::vector<DeckEntry>& after = userDeck.deck.nimbs;
        ASSERT_EQ(after.size(), 3u);
        EXPECT_EQ(after[1], before[1]) << "the entry left out is kept as it was";
        // Deck positions 0 and 2 are fleet positions 0 and 1. Writing back by fleet position would
        // put h3's move into the entry for h2.
        for (std::size_t deckIndex : {0u, 2u}) {
            const NimbrelInstanceInfo& shown = fleet->nimbs()[deckIndex == 0 ? 0 : 1];
            DeckEntry expected = before[deckIndex];
            expected.hex = shown.hex;
            expected.direction = shown.direction;
            EXPECT_EQ(after[deckIndex], expected) << deckIndex;
        }
        // The randomized places were written into the deck, so it is put back for the next case.
        userDeck.deck.nimbs = before;
    }
}

TEST_F(FleetLobbyTest, TapsOnRandomizePlaceTheFleetAnewAndMovesWriteIntoTheDeck) {
    OpenFleet(nullptr);
    // Copied before any tap, since only hex and direction may differ from it however often the
    // fleet is placed anew.
    const std::vector<DeckEntry> before = userDeck.deck.nimbs;
    for (int tap = 1; tap <= 2; ++tap) {
        TapButton("RandomizeButton");
        EXPECT_EQ(fleet->randomizeCount(), tap);
        EXPECT_TRUE(fleet->isValidFleet());
        ASSERT_EQ(NimbsShown(), 3u);
        for (std::size_t i = 0; i < 3; ++i) {
            const NimbrelInstanceInfo& nimb = fleet->nimbs()[i];
            const Nimbrel::Nimb* view = board().m_NimbrelsContainer->nimbs()[i];
            EXPECT_EQ(view->Info.hex, nimb.hex);
            // The stored tiles must match those worked out from the anchor and direction; at()
            // throws if the direction is not one of the six.
            EXPECT_EQ(
                nimb.hexes,
                Hexagon::Util::HexesFromOffsets(
                    nimb.hex,
                    gameShapes.map.at(nimb.hullId).directions.at(static_cast<std::size_t>(nimb.direction))));
            DeckEntry expected = before[i];
            expected.hex = nimb.hex;
            expected.direction = nimb.direction;
            EXPECT_EQ(userDeck.deck.nimbs[i], expected) << "slot, mods, hull and balloon stay";
        }
    }
}

TEST_F(FleetLobbyTest, ReadyWithoutAValidFormationIsRefusedAndNothingLeaves) {
    struct Case {
        const char* name;
        std::vector<NimbrelInstanceInfo> deck;
    };
    // Twelve hulls of 4 tiles need 48, and the board stays at 37, so no placement can fit.
    std::vector<NimbrelInstanceInfo> crowd;
    for (int i = 0; i < 12; ++i)
        crowd.push_back(Custom("hull-big", "", Hex(0, 0), 4)); // no hull instance: no room added
    // hull-ghost has no entry in gameShapes, and an empty deck counts as invalid too.
    const Case cases[] = {
        {"a hull without a shape", {Custom("hull-ghost", "g1", Hex(9, 9), 1)}},
        {"more ships than the board holds", crowd},
        {"no ships at all", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto context = std::make_shared<FleetContext>();
        context->missionId = "cycle_T";
        context->customDeck = std::make_shared<Nimbrel::CustomUserDeck>(Nimbrel::CustomUserDeck{c.deck});
        OpenFleet(context);
        EXPECT_FALSE(fleet->isValidFleet());
        // Events pile up over the cases, so only the growth by one shows that this tap was
        // reported.
        const std::size_t refusalsBefore = Events("click_matchmaking_start").size();
        TapButton("ReadyButton");
        EXPECT_EQ(Events("click_matchmaking_start").size(), refusalsBefore + 1);
        EXPECT_EQ(Events("click_matchmaking_start").back(),
                  "click_matchmaking_start screen=Fleet deck_status=invalid");
        EXPECT_TRUE(MessageShowing());
        EXPECT_EQ(MessageTitle(), "feedback_alert");
        EXPECT_EQ(MessageTerm(), "INVALID_FORMATION");
        // Lets any scene change the tap might have begun finish, so staying on FLEET is a real
        // result.
        Settle();
        EXPECT_EQ(CurrentMain(), SceneName::FLEET);
        // 1.7 s and then 2.1 s in all bracket the 2 s limit; the box is also hidden again before
        // the next case.
        rt().RunFor(1.7);
        EXPECT_TRUE(MessageShowing());
        rt().RunFor(0.4);
        EXPECT_FALSE(MessageShowing()) << "the lobby's messages hide after 2 s";
    }
}

TEST_F(FleetLobbyTest, AMissionsReadyTapHandsThePlacedFleetToTheMissionAndOpensIt) {
    struct Case {
        const char* name;
        bool customDeck;
    };
    for (const Case& c : {Case{"custom deck", true}, Case{"the player's deck", false}}) {
        SCOPED_TRACE(c.name);
        auto mission = std::make_shared<Nimbrel::MissionConfig>();
        mission->contextOnInit = std::make_shared<Nimbrel::Scene::MissionContext>();
        mission->playerNimbs = std::make_shared<Nimbrel::CustomUserDeck>();
        // missions is the registered asset itself, so setting its map here is enough for the lobby
        // to find the mission.
        missions->map = {{"cycle_T", mission}};
        auto context = std::make_shared<FleetContext>();
        context->missionId = "cycle_T";
        context->showBackButton = false;
        if (c.customDeck)
            context->customDeck = std::make_shared<Nimbrel::CustomUserDeck>(Nimbrel::CustomUserDeck{
                {Custom("hull-mini", "c1", Hex(0, 0), 2), Custom("hull-line", "c2", Hex(-1, 1), 3)}});
        // Taken anew for each case and before the tap, because randomizing the player's own deck
        // writes into it.
        const std::vector<DeckEntry> deckBefore = userDeck.deck.nimbs;

        OpenFleet(context);
        EXPECT_FALSE(ButtonNamed("BackButton").gameObject().activeSelf());
        TapButton("RandomizeButton");
        // A copy, because the fleet's scene is replaced by MISSION before the comparison.
        const std::vector<NimbrelInstanceInfo> placed = fleet->nimbs();
        TapButton("ReadyButton");
        Settle();

        EXPECT_EQ(CurrentMain(), SceneName::MISSION);
        // Compares pointers: the screen must get the very context object of the mission.
        EXPECT_EQ(OpenedWith(SceneName::MISSION), mission->contextOnInit);
        EXPECT_TRUE(Events("click_matchmaking_start").empty()) << "a mission is no matchmaking";
        // A custom fleet is written back to its context and handed to the mission. With the
        // player's deck, playerNimbs stays empty.
        if (c.customDeck) {
            EXPECT_EQ(context->customDeck->deck, placed);
            EXPECT_EQ(mission->playerNimbs->deck, placed);
            EXPECT_EQ(userDeck.deck.nimbs, deckBefore) << "a custom fleet never touches the player's deck";
        } else {
            EXPECT_TRUE(mission->playerNimbs->deck.empty());
        }
    }
}
