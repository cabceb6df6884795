/*
 * Checks the popup that shows a freshly crafted or upgraded item, built from its real scene
 * template. The fixture loads the scene and keeps a pointer to the popup. Show then fills a
 * context and hands it over the way an opener would, with a collect callback that counts its
 * calls. The tests read the popup's labels, pictures and audio histories directly. Time moves just
 * when a test runs it, so the sound checks depend on the running total of the waits.
 */
#include "hangar/common/CraftAnimation.h"
#include "content/templates/hangar/CraftAnimationTemplate.h"
#include "engine/AudioSource.h"
#include "engine/Button.h"
#include "engine/Image.h"
#include "engine/LocalizedText.h"
#include "engine/Scene.h"
#include "engine/Text.h"
#include "tests/support/EngineFixture.h"

#include <memory>

namespace {

using Nimbrel::Hangar::CraftAnimation;
using Nimbrel::Hangar::CraftAnimationContext;

class CraftAnimationPopup : public EngineFixture {
protected:
    // The scene is registered under build index 1 before it is loaded by that index. One frame
    // runs before the lookup, and the popup is expected on the first root object, so a template
    // with another root order would break every test here.
    CraftAnimationPopup() {
        rt().RegisterScene({1, "CRAFT_ANIMATION", Nimbrel::Content::BuildCraftAnimationScene});
        rt().LoadSceneAdditive(1);
        rt().RunFrames(1);
        popup = rt().GetSceneByBuildIndex(1)->rootObjects()[0]->GetComponent<CraftAnimation>();
    }

    std::shared_ptr<CraftAnimationContext> Show(const std::string& itemId, const std::string& type, int level,
                                                bool isUpgrade) {
        auto context = std::make_shared<CraftAnimationContext>();
        context->itemId = itemId;
        context->type = type;
        context->itemLevel = level;
        context->isUpgrade = isUpgrade;
        // The callback holds the fixture, so taps from any number of shown contexts add to the
        // same count.
        context->OnCollectClick = [this] { ++collects; };
        popup->OnSceneContextLoad(context);
        return context;
    }

    CraftAnimation* popup = nullptr;
    int collects = 0;
};

TEST_F(CraftAnimationPopup, ShowsTheItemByKindAndLevel) {
    struct Case {
        const char* itemId;
        const char* type;
        int level;
        bool isUpgrade;
        const char* title;
        std::string picture;
        Engine::Color background;
        const char* levelText;
    };
    const auto& balloons = *popup->_balloonDescriptors;
    const auto& shapes = *popup->_shapeDescriptors;
    const auto& mods = *popup->_modDescriptors;
    // Pictures are stored from index 0 and levels start at 1, so level 2 expects shapeImage.at(1)
    // and level 1 expects balloonImage.at(0).
    const Case cases[] = {
        {"hull-mini", "HULL", 2, true, "ITEM_UPGRADED", shapes.map.at("hull-mini").shapeImage.at(1),
         Engine::Color::FromBytes(255, 168, 83, 255), "level 2"},
        {"skill-common", "SKILL", 1, false, "ITEM_CRAFTED",
         balloons.map.at("skill-common").balloonImage.at(0), Engine::Color::FromBytes(228, 131, 255, 255),
         "level 1"},
        // One picture for every level of a mod; a level below 1 reads as 1.
        {"mod-speed", "MOD", 0, false, "ITEM_CRAFTED", mods.map.at("mod-speed").modImageBig,
         Engine::Color::FromBytes(255, 113, 126, 255), "level 1"},
        // A balloon's id is drawn as a balloon whatever the type says.
        {"skill-common", "MOD", 2, true, "ITEM_UPGRADED", balloons.map.at("skill-common").balloonImage.at(1),
         Engine::Color::FromBytes(255, 113, 126, 255), "level 2"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.itemId) + " " + c.type);
        // The same popup is shown again for each case, so a title, picture or colour left over
        // from the case before would fail here.
        Show(c.itemId, c.type, c.level, c.isUpgrade);
        EXPECT_EQ(popup->_titleLabel->term(), c.title);
        EXPECT_EQ(popup->_itemImage->sprite, c.picture);
        // Without this, a descriptor with no picture would match a popup that shows none.
        EXPECT_FALSE(c.picture.empty());
        EXPECT_EQ(popup->_itemBGImage->color, c.background);
        EXPECT_EQ(popup->_itemName->term(), std::string("item-") + c.itemId + "-name");
        EXPECT_EQ(popup->_itemLevel->text, c.levelText);
    }
}

TEST_F(CraftAnimationPopup, CollectRunsTheOpenersCallbackEveryTapAndNeverClosesItself) {
    auto context = Show("hull-mini", "HULL", 1, false);
    popup->_collectButton->Invoke();
    popup->_collectButton->Invoke();
    EXPECT_EQ(collects, 2);
    EXPECT_FALSE(popup->gameObject().scene().rootObjects().empty());
}

TEST_F(CraftAnimationPopup, PlaysItsThreeSoundsFromItsCreationOnGameTime) {
    // Created one frame ago, before any context: the sounds do not wait for one.
    auto played = [&](Engine::AudioSource* source) { return !source->playHistory().empty(); };
    // The waits add up: the hammer sounds between 0.45 and 0.55 seconds, the item between 0.55 and
    // 1.55, and the label between 1.55 and 2.35.
    rt().RunFor(0.45);
    EXPECT_FALSE(played(popup->_hammerAudioSource));
    rt().RunFor(0.1);
    EXPECT_TRUE(played(popup->_hammerAudioSource));
    EXPECT_FALSE(played(popup->_itemAudioSource));
    rt().RunFor(1.0);
    EXPECT_TRUE(played(popup->_itemAudioSource));
    EXPECT_FALSE(played(popup->_labelAudioSource));
    rt().RunFor(0.8);
    EXPECT_TRUE(played(popup->_labelAudioSource));
}

TEST_F(CraftAnimationPopup, ClosedEarlyItsPendingSoundsDoNothing) {
    rt().UnloadSceneAsync(1);
    // Three seconds passes the time of the last sound, which plays before 2.35, so all three would
    // have come due after the unload.
    rt().RunFor(3.0);
    EXPECT_FALSE(log.Contains("ERROR"));
}

} // namespace
