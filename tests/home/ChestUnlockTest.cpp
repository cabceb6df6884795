/*
 * Checks the popup that shows what a chest held. No chest is opened on the server: each test
 * writes a ChestContext by hand, loads the real popup with it and reads the tiles. Open returns as
 * soon as the first line of tiles exists, and frames are counted from that moment, so nothing may
 * tick the runtime between Open and the first count.
 */
#include "tests/home/ChestRun.h"

#include "engine/AudioSource.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/LocalizedText.h"
#include "engine/Text.h"
#include "home/chests/ChestItem.h"
#include "shell/scenes/SceneControl.h"
#include "shell/tutorial/HandHelper.h"

#include <cmath>

using namespace std::chrono_literals;
using Nimbrel::SceneManagement::SceneName;

namespace {

// The instance id is "inst-" plus the item id, and the keys of itemsModified must follow the same
// pattern. The uses are the stack's whole size, which the popup reports as the new total.
Nimbrel::ItemInstance Part(const std::string& id, const std::string& itemClass, std::optional<int> uses) {
    return {id, "inst-" + id, itemClass, "", "Meta", uses, std::nullopt};
}

class ChestUnlock : public ChestRun {
protected:
    void SetUp() override {
        StartService();
        StartGame();
    }
    // Opens the popup with the record and plays frames up to the end of the opening effect.
    Nimbrel::Scene::ChestUnlockHangar& Open(std::shared_ptr<Nimbrel::Scene::ChestContext> context) {
        Talvex::SceneManagement::SceneControl::Instance()->LoadPopupScene(SceneName::CHEST_UNLOCK, context,
                                                                          nullptr);
        // The scene can be loaded before its context is set, so both are awaited before the popup
        // is used.
        EXPECT_TRUE(Pump([&] { return Unlock() && Unlock()->context; }));
        auto& popup = *Unlock();
        EXPECT_TRUE(Pump([&] { return popup._contentContainer->childCount() > 0; }, 5s)) << "no lines";
        return popup;
    }
    // Line by line and in order within each line, so the index of a tile is the index of its item
    // in the context.
    static std::vector<ChestItem*> Tiles(const Nimbrel::Scene::ChestUnlockHangar& popup) {
        std::vector<ChestItem*> out;
        for (auto* line : popup._contentContainer->children())
            for (auto* tile : line->children())
                out.push_back(tile->GetComponent<ChestItem>());
        return out;
    }
    // Frames from now until the tile is active; -1 when it never is.
    int FramesUntilActive(const Engine::GameObject& object, int limit = 60) {
        // Looks before it ticks, so 0 means already active. The default limit of 60 frames is two
        // seconds of game time.
        for (int frame = 0; frame <= limit; ++frame) {
            if (object.activeSelf())
                return frame;
            Frames(1);
        }
        return -1;
    }
};

} // namespace

TEST_F(ChestUnlock, TilesPopInLineByLineThenTheCollectButton) {
    auto context = std::make_shared<Nimbrel::Scene::ChestContext>();
    context->unlockResult.GrantedItems = {Part("part-hull-mini", "part-hull", 14),
                                          Part("part-skill-common", "part-skill", 7),
                                          Part("part-mod-speed", "part-mod", 9)};
    // The server listed two of the three stacks: every tile still gets its place.
    context->itemsModified = {{"inst-part-hull-mini", 4}, {"inst-part-skill-common", 2}};
    auto& popup = Open(context);
    auto tiles = Tiles(popup);
    // Three tiles make a full line of two and a second line of one. Within the first line, the
    // containers of the two tiles differ in height by kOffset.
    ASSERT_EQ(popup._contentContainer->childCount(), 2u);
    ASSERT_EQ(tiles.size(), 3u);
    EXPECT_EQ(popup._contentContainer->GetChild(1)->childCount(), 1u);
    EXPECT_NEAR(tiles[0]->_container->position().y - tiles[1]->_container->position().y, ChestItem::kOffset,
                0.01);

    // Pop-ins every 0.12 s (a frame is 1/30 s); the button 0.36 s after the layout.
    std::vector<int> at;
    int frame = 0;
    for (auto* tile : tiles) {
        int waited = FramesUntilActive(tile->gameObject());
        ASSERT_GE(waited, 0);
        // Each wait starts where the last one ended, so the sum is the frame counted from Open.
        // Waits of 0, 4 and 3, for example, give frames 0, 4 and 7.
        frame += waited;
        at.push_back(frame);
    }
    EXPECT_LE(at[0], 1);
    // 0.12 s is 3.6 frames, and a pop-in can only fall on a whole one. The tolerance of 1.01
    // accepts 3 or 4 here, 7 or 8 for the third tile (7.2) and 10 or 11 for the button (10.8).
    EXPECT_NEAR(at[1], 0.12 * 30, 1.01);
    EXPECT_NEAR(at[2], 0.24 * 30, 1.01);
    frame += FramesUntilActive(*popup._buttonCollect);
    EXPECT_NEAR(frame, 0.36 * 30, 1.01);
    EXPECT_EQ(popup.hand(), nullptr) << "no hand outside the tutorial";

    // Amounts: the modified count, or 1; the new total is the stack's size.
    EXPECT_EQ(tiles[0]->_amount->text, "4");
    EXPECT_EQ(tiles[1]->_amount->text, "2");
    // This stack of 9 is the one absent from itemsModified, so it falls back to 1 and not to its
    // size.
    EXPECT_EQ(tiles[2]->_amount->text, "1");
    EXPECT_EQ(tiles[1]->_name->term(), "item-part-skill-common-name");
    EXPECT_EQ(tiles[1]->_icon->sprite, "Sprites/Items/part-skill-common");
    auto events = EventsNamed("game_resource_update");
    ASSERT_EQ(events.size(), 3u);
    // The second item shows both numbers: 2 were added according to itemsModified, and the stack
    // now holds 7.
    EXPECT_EQ(events[1], (Params{{"name", "part-skill-common"},
                                 {"type", "material"},
                                 {"subtype", "part-skill"},
                                 {"amount", "2"},
                                 {"new_total", "7"},
                                 {"context", "undefined"},
                                 {"location", "undefined"},
                                 {"value", "null"}}));

    // The music comes back after the last pop-in, whether or not the player has collected.
    auto* music = runtime->FindWithTag("BGM")->GetComponent<Engine::AudioSource>();
    EXPECT_EQ(music->volume, 0);
    int closes = 0;
    // Set only after the popup has opened; it still takes effect because the popup shares this
    // context object instead of holding a copy.
    context->onClose = [&] { ++closes; };
    TapOn(*popup._buttonCollect);
    // From here on popup and tiles point into an unloaded scene, so only the music source and the
    // counter are used. The volume has to climb from 0 back to 0.3.
    ASSERT_TRUE(Pump([&] { return !Unlock(); }));
    EXPECT_EQ(closes, 1);
    ASSERT_TRUE(Pump([&] { return std::abs(music->volume - 0.3f) < 0.001f; }, 10s));
}

// Currencies take the same tiles as items, in the order listed, and two fit on one line. The
// amount is shown as it stands, and the name and picture are built from the currency code. Unlike
// granted items, they add no game_resource_update event.
TEST_F(ChestUnlock, CurrenciesShowTheirBundlePictureAndSendNoEventOfTheirOwn) {
    auto context = std::make_shared<Nimbrel::Scene::ChestContext>();
    context->unlockResult.VirtualCurrency = Nimbrel::CurrencyAmounts{{"GO", 150}, {"GE", 3}};
    auto& popup = Open(context);
    auto tiles = Tiles(popup);
    ASSERT_EQ(tiles.size(), 2u);
    EXPECT_EQ(popup._contentContainer->childCount(), 1u);
    EXPECT_EQ(tiles[0]->_amount->text, "150");
    EXPECT_EQ(tiles[0]->_name->term(), "currency-go-name");
    EXPECT_EQ(tiles[0]->_icon->sprite, "Sprites/Items/GO-bundle");
    EXPECT_EQ(tiles[1]->_name->term(), "currency-ge-name");
    EXPECT_TRUE(EventsNamed("game_resource_update").empty());
}

TEST_F(ChestUnlock, TheTutorialOpeningPointsTheHandAtTheCollectButton) {
    auto context = std::make_shared<Nimbrel::Scene::ChestContext>();
    context->isTutorial = true;
    context->unlockResult.GrantedItems = {Part("part-hull-mini", "part-hull", 3)};
    auto& popup = Open(context);
    // The hand is looked for only once the button is visible, since it points there. The first
    // test is the counterpart: without isTutorial, hand() stays null.
    ASSERT_TRUE(Pump([&] { return popup._buttonCollect->activeInHierarchy(); }));
    ASSERT_NE(popup.hand(), nullptr);
    EXPECT_TRUE(popup.hand()->gameObject().activeInHierarchy());
}
