/*
 * Builds the real hangar scene from a deck held by the fixture and checks what its slot tiles and
 * total labels show; a separate test feeds nimbrels straight to the weight bar. For the scene
 * tests the deck is filled first, then Show() registers it as an asset, loads the scene and
 * triggers the hangar's load step by hand. The tile helpers then read the resulting objects
 * through the hangar pointer that Show() sets, so they can't be used before it. The weight bar
 * test needs no scene and wires a small object tree of its own for each row of its table.
 */
#include "content/templates/backend/PlayFabTemplate.h"
#include "content/templates/hangar/SlotHangarTemplates.h"
#include "data/UserDeck.h"
#include "engine/Button.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/LayoutElement.h"
#include "engine/LocalizationParams.h"
#include "engine/Scene.h"
#include "engine/Text.h"
#include "hangar/slot/Hangar.h"
#include "hangar/slot/HangarSlotView.h"
#include "hangar/slot/HullWeightBarSlotItem.h"
#include "hangar/slot/HullWeightBarView.h"
#include "hangar/slot/NimbrelView.h"
#include "tests/support/EngineFixture.h"

#include <memory>

namespace {

using namespace Nimbrel::DataModels;
using Nimbrel::Hangar::HangarSlotView;

// Nimbrels built for the same slot get the same hull id, "hull-1" for both in slot 1, so they
// differ just by their stats. With a balloonWeight of 0 the SkillInstance stays default, which
// stands for a nimbrel without a balloon.
MetaNimbrelInstance Nimbrel(int slot, int capacity, int speed, std::vector<int> modWeights,
                            int balloonWeight = 0) {
    MetaNimbrelInstance n;
    n.HullInstance.ItemId = "hull-line";
    n.HullInstance.ItemInstanceId = "hull-" + std::to_string(slot);
    n.HullInstance.EquippedSlot = slot;
    n.HullInstance.CurrentMetaShapeInfo.maxWeight = capacity;
    n.HullInstance.CurrentMetaShapeInfo.speed = speed;
    // The tile count is fixed at 3, so the tile totals below grow by 3 per nimbrel in the deck.
    n.HullInstance.CurrentMetaShapeInfo.tiles = 3;
    if (balloonWeight > 0) {
        n.SkillInstance.ItemId = "skill-common";
        n.SkillInstance.ItemInstanceId = "balloon-" + std::to_string(slot);
        n.SkillInstance.CurrentMetaBalloonInfo.weight = balloonWeight;
    }
    for (std::size_t i = 0; i < modWeights.size(); ++i) {
        MetaModInstance mod;
        mod.ItemId = "mod-speed";
        mod.ItemInstanceId = "mod-" + std::to_string(slot) + "-" + std::to_string(i);
        mod.CurrentMetaModInfo.weight = modWeights[i];
        n.Modifiers.push_back(mod);
    }
    return n;
}

class HangarOverview : public EngineFixture {
protected:
    void Show() {
        // The deck is a member of the fixture, so the shared_ptr gets a deleter that does nothing;
        // the default one would call delete on memory that was not allocated with new.
        rt().RegisterAsset(Nimbrel::Content::UserDeckAsset,
                           std::shared_ptr<Nimbrel::UserDeck>(&deck, [](auto*) {}));
        rt().RegisterScene({16, "HANGAR", Nimbrel::Content::BuildHangarScene});
        rt().LoadSceneAdditive(16);
        // A frame runs between the load request and the lookup of the scene's root object.
        rt().RunFrames(1);
        hangar = rt().GetSceneByBuildIndex(16)->rootObjects()[0]->GetComponent<Nimbrel::Hangar::Hangar>();
        hangar->OnSceneContextLoad(nullptr);
    }
    // The lookup uses at(), so an index beyond the hangar's slots throws instead of reading past
    // the end.
    HangarSlotView& Tile(int i) const { return *hangar->_slots.at(static_cast<std::size_t>(i)); }
    bool Locked(int i) const { return Tile(i).gameObject().FindChild("Locked")->activeSelf(); }
    std::string Number(int i) const { return Tile(i)._slotNumberLabel->text; }

    Nimbrel::UserDeck deck;
    Nimbrel::Hangar::Hangar* hangar = nullptr;
};

TEST_F(HangarOverview, AnEmptyDeckShowsItsUsableSlotsAndTheArenasThatUnlockTheRest) {
    deck.unlockedSlots = 3;
    deck.arenaForSlot4 = "arena-3";
    deck.arenaForSlot5 = "arena-5";
    Show();
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_FALSE(Locked(i));
        EXPECT_EQ(Number(i), std::to_string(i + 1));
        EXPECT_EQ(Tile(i).slotIndex(), i);
    }
    EXPECT_TRUE(Locked(3));
    EXPECT_TRUE(Locked(4));
    // A locked tile holds no slot and reports -1, while a usable one reports its zero-based index
    // and shows that index plus one.
    EXPECT_EQ(Tile(3).slotIndex(), -1);
    EXPECT_EQ(Tile(3)._unlockLabel->parameters().at(0).second, "arena-3");
    EXPECT_EQ(Tile(4)._unlockLabel->parameters().at(0).second, "arena-5");
    // The board's own 37 tiles count before any nimbrel's.
    EXPECT_EQ(hangar->_totalSpeedLabel->text, "0");
    EXPECT_EQ(hangar->_totalTilesLabel->text, "37");
}

TEST_F(HangarOverview, ATileShowsTheFirstNimbrelOfItsSlotWhereverTheDeckListsIt) {
    deck.unlockedSlots = 3;
    // Slot 1 appears twice and slot 0 comes last, so list position and slot number disagree. The
    // totals take in the second nimbrel of slot 1 as well: speed 2 + 5 + 1 = 8, and tiles 37 + 3 *
    // 3 = 46.
    deck.metaNimbrelInstances = {Nimbrel(1, 10, 2, {}), Nimbrel(1, 10, 5, {}), Nimbrel(0, 10, 1, {})};
    Show();
    EXPECT_TRUE(Tile(0)._nimbrelView->gameObject().activeSelf());
    EXPECT_TRUE(Tile(1)._nimbrelView->gameObject().activeSelf());
    EXPECT_FALSE(Tile(2)._nimbrelView->gameObject().activeSelf());
    // Every nimbrel of the list counts towards the totals.
    EXPECT_EQ(hangar->_totalSpeedLabel->text, "8");
    EXPECT_EQ(hangar->_totalTilesLabel->text, "46");
}

TEST_F(HangarOverview, ATileAnswersOneTapPerFilling) {
    deck.unlockedSlots = 1;
    Show();
    int taps = 0;
    // Filling the tile again installs the counting callback. The first OnSelect uses it up, so the
    // second leaves taps at 1 until the tile is filled once more.
    Tile(0).SetEmpty(0, [&](int) { ++taps; });
    Tile(0).OnSelect();
    Tile(0).OnSelect();
    EXPECT_EQ(taps, 1);
}

// The editor's weight bar, from the shipped editor template's bar.
TEST(WeightBar, ShowsTheLoadAgainstTheCapacityAndTheRoomLeft) {
    struct Case {
        const char* what;
        MetaNimbrelInstance nimbrel;
        const char* label;
        int segments;
        bool freeShown, addShown;
    };
    // The load is the sum of the mod weights plus the balloon, and there is one segment per mod
    // plus one for the balloon: {4, 4} with a balloon of 4 gives "12/10" and 3 segments. The free
    // part shows while room is left, but its add icon needs more than four free: 10 - 5 = 5 shows
    // it, 10 - 6 = 4 does not.
    const Case cases[] = {
        {"mods without a balloon", Nimbrel(0, 10, 1, {3, 2}), "5/10", 2, true, true},
        {"exactly four free", Nimbrel(0, 10, 1, {2}, 4), "6/10", 2, true, false},
        {"full", Nimbrel(0, 7, 1, {3}, 4), "7/7", 2, false, false},
        {"overweight", Nimbrel(0, 10, 1, {4, 4}, 4), "12/10", 3, false, false},
        {"no hull", MetaNimbrelInstance{}, "00/00", 0, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto clock = std::make_unique<Engine::ManualClock>(1.0 / 30);
        // A new runtime per row keeps objects and segment states of one case out of the next.
        Engine::Runtime rt(std::move(clock));
        rt.RegisterScene({0, "Root", nullptr});
        rt.OpenRootScene(0);
        auto& root = rt.CreateObject("Bar");
        auto& bar = root.AddComponent<Nimbrel::Hangar::HullWeightBarView>();
        auto& label = rt.CreateObject("Weight", &root).AddComponent<Engine::Text>();
        bar._labelWeight = &label;
        auto& container = rt.CreateObject("Segments", &root);
        bar._slotsContainer = &container;
        // Four pooled segments are one more than the largest row needs, so the bar must also hide
        // those left over.
        for (int i = 0; i < 4; ++i) {
            auto& segment = rt.CreateObject("Segment", &container);
            bar._slotsPool.push_back(&segment.AddComponent<Nimbrel::Hangar::HullWeightBarSlotItem>());
        }
        auto& free = rt.CreateObject("Free", &container);
        bar._iconModLayoutElement = &free.AddComponent<Engine::LayoutElement>();
        // Add sits under Free, so hiding Free hides it too. The check below reads activeSelf,
        // which means the bar has to switch Add off in its own right.
        auto& add = rt.CreateObject("Add", &free);
        bar._iconModImage = &add.AddComponent<Engine::Image>();
        bar.Populate(c.nimbrel);
        EXPECT_EQ(label.text, c.label);
        int shown = 0;
        for (auto* s : bar._slotsPool)
            shown += s->gameObject().activeInHierarchy();
        EXPECT_EQ(shown, c.segments);
        // For a null nimbrel just the label and the segment count are checked.
        if (!c.nimbrel.IsNull()) {
            EXPECT_EQ(free.activeSelf(), c.freeShown);
            EXPECT_EQ(add.activeSelf(), c.addShown);
        }
    }
}

} // namespace
