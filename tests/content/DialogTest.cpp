/*
 * Drives the tutorial dialogue through taps and the engine's clock. A descriptor holds entries, an
 * entry holds messages, and an accepted tap moves on by one message until the last one closes the
 * dialogue and reports an id. The tests set a descriptor, show the dialogue, run time past the
 * one-second tap guard and tap, then read the text, the indexes and the positions of the animated
 * parts.
 */
#include "TutorialFixture.h"

#include "engine/RectTransform.h"
#include "engine/Screen.h"
#include "engine/Text.h"
#include "shell/tutorial/Dialog.h"
#include "shell/tutorial/DialogAnimation.h"
#include "shell/tutorial/DialogHandler.h"

#include <memory>
#include <string>
#include <vector>

namespace {

using namespace Nimbrel::Scene;

class DialogTest : public TutorialFixture {
protected:
    DialogTest() : dialog(Load<Dialog>("DialogCanvas")) {
        handler = dialog.gameObject().GetComponent<DialogHandler>();
        animation = dialog.gameObject().GetComponent<DialogAnimation>();
        rt().RunFrames(1); // the box takes the screen width on its first frame
        dialog.OnClick.AddListener([this](const std::string& id) { closedWith.push_back(id); });
    }

    // Two entries with different bodies: three messages on BODY_1, then one on BODY_3. The tests
    // count on that split, on the ids and on the change of body.
    static std::shared_ptr<BaseMessagesDescriptor> TwoEntries() {
        auto asset = std::make_shared<BaseMessagesDescriptor>();
        asset->descriptors.push_back(
            {"first",
             "",
             0,
             {{"tutorial/name_captain", "tutorial/basic_shot_welcome_1", BODIES::BODY_1, FACES::FACE_2,
               false},
              {"tutorial/name_captain", "tutorial/basic_shot_welcome_2", BODIES::BODY_1, FACES::FACE_3,
               false},
              {"tutorial/name_captain", "tutorial/basic_shot_hit_1", BODIES::BODY_1, FACES::FACE_4, false}}});
        asset->descriptors.push_back({"second",
                                      "",
                                      0,
                                      {{"tutorial/name_engineer", "tutorial/basic_skill_intro_1",
                                        BODIES::BODY_3, FACES::FACE_7, false}}});
        return asset;
    }

    void Tap() { input().Tap(kCentre); }
    std::string Line() const { return handler->message->text; }

    Dialog& dialog;
    DialogHandler* handler = nullptr;
    DialogAnimation* animation = nullptr;
    std::vector<std::string> closedWith;
};

TEST_F(DialogTest, PlaysEveryMessageOnePerAcceptedTapAndReportsTheFirstEntry) {
    dialog.SetDialogDescriptor(TwoEntries());
    dialog.ShowDialog();
    ASSERT_TRUE(dialog.gameObject().activeInHierarchy());
    EXPECT_EQ(Line(), "Welcome aboard, recruit! The skies are full of rival airships.");
    EXPECT_EQ(handler->characterName->text, "Captain Wren");
    EXPECT_TRUE(animation->m_dialogArrow->activeSelf());

    // Within a second of the message appearing, taps do nothing.
    rt().RunFor(0.5);
    Tap();
    rt().RunFor(0.4);
    Tap();
    EXPECT_EQ(dialog.messageIndex(), 0);

    // Now 1.1 s after the message appeared. The refused taps at 0.5 s and 0.9 s did not restart
    // the wait, or the next one would be refused too.
    rt().RunFor(0.2);
    Tap();
    EXPECT_EQ(dialog.messageIndex(), 1);
    EXPECT_EQ(Line(), "Let me show you how we fight up here.");
    EXPECT_TRUE(animation->m_dialogArrow->activeSelf());
    Tap(); // right after the accepted one
    EXPECT_EQ(dialog.messageIndex(), 1);

    rt().RunFor(1.1);
    Tap();
    EXPECT_EQ(Line(), "A hit! Hitting a ship lets you fire again.");
    EXPECT_FALSE(animation->m_dialogArrow->activeSelf()) << "no arrow on an entry's last message";

    // The next entry follows within the same dialogue, with its own body.
    rt().RunFor(1.1);
    Tap();
    EXPECT_EQ(dialog.dialogIndex(), 1);
    EXPECT_EQ(Line(), "Balloons give your ships skills.");
    // The bodies are children counted from zero: BODY_3 is child 2 and BODY_1 is child 0.
    EXPECT_TRUE(handler->character->GetChild(2)->activeSelf());
    EXPECT_FALSE(handler->character->GetChild(0)->activeSelf());
    EXPECT_TRUE(closedWith.empty());

    rt().RunFor(1.1);
    Tap();
    EXPECT_EQ(closedWith, std::vector<std::string>{"first"}) << "the close reports the first entry's id";
    EXPECT_FALSE(dialog.gameObject().activeSelf());
    // The close itself resets the indexes; they do not wait for the next show.
    EXPECT_EQ(dialog.dialogIndex(), 0);
    EXPECT_EQ(dialog.messageIndex(), 0);

    // A later show replays the same asset from its start.
    dialog.ShowDialog();
    EXPECT_EQ(Line(), "Welcome aboard, recruit! The skies are full of rival airships.");
}

TEST_F(DialogTest, TheTapGuardCountsScaledGameTime) {
    dialog.SetDialogDescriptor(TwoEntries());
    rt().SetTimeScale(0.5f);
    dialog.ShowDialog();
    rt().RunFor(1.5); // 0.75 s of game time
    Tap();
    EXPECT_EQ(dialog.messageIndex(), 0);
    rt().RunFor(0.6); // 1.05 s of game time
    Tap();
    EXPECT_EQ(dialog.messageIndex(), 1);
}

TEST_F(DialogTest, SlidesTheCharacterInAndShakesItOnlyAfterArriving) {
    struct Case {
        const char* name;
        bool vibrate;
    };
    for (const Case c : {Case{"still", false}, Case{"vibrating", true}}) {
        SCOPED_TRACE(c.name);
        auto asset = std::make_shared<BaseMessagesDescriptor>();
        asset->descriptors.push_back({"only",
                                      "",
                                      0,
                                      {{"tutorial/name_captain", "tutorial/basic_shot_hit_1", BODIES::BODY_1,
                                        FACES::FACE_1, c.vibrate}}});
        dialog.SetDialogDescriptor(asset);
        dialog.ShowDialog();
        const float width = Engine::Screen::width();
        auto* character = animation->m_character;
        // The resting place is x = width. The slide starts 300 to its right and at 0.2 s must
        // still be on its way.
        EXPECT_FLOAT_EQ(character->position().x, width + 300);
        rt().RunFor(0.2);
        EXPECT_GT(character->position().x, width);
        EXPECT_LT(character->position().x, width + 300);
        // Fails only if the height is off zero while a tween runs; the slide alone moves x and
        // leaves y at 0.
        EXPECT_FALSE(rt().tweens().Count() > 0 && character->position().y != 0) << "no shake while sliding";
        rt().RunFor(0.2); // arrived at 0.3 s
        rt().RunFor(0.2);
        // Now 0.6 s after the show, past the slide. Either axis counts, as a shake may cross the
        // resting value on one of them.
        const bool moved = character->position().x != width || character->position().y != 0;
        EXPECT_EQ(moved, c.vibrate);
        rt().RunFor(1.0); // the shake ends where it began
        EXPECT_FLOAT_EQ(character->position().x, width);
        EXPECT_FLOAT_EQ(character->position().y, 0);
        rt().RunFor(1.1);
        // The only message is also the last, so this tap closes the dialogue and the next case
        // starts afresh.
        Tap();
    }
}

TEST_F(DialogTest, ANewEntrySlidesTheNameTagAndBoxButTheSameEntryOnlyTheCharacter) {
    dialog.SetDialogDescriptor(TwoEntries());
    auto tagX = [this] { return Engine::RectTransform::Of(*animation->m_nameTag)->anchoredPosition().x; };
    // Read before the first show, so it is the resting place and not a point along a slide.
    const float restX = tagX();
    dialog.ShowDialog(); // entry 0 after entry 0: the same body
    rt().RunFrames(1);
    EXPECT_FLOAT_EQ(tagX(), restX);
    rt().RunFor(1.1);
    Tap();
    rt().RunFrames(1);
    EXPECT_FLOAT_EQ(tagX(), restX);
    rt().RunFor(1.1);
    Tap();
    rt().RunFor(1.1);
    Tap(); // entry 1: a different body
    // Checked straight after the tap: the tag is already at its start, while the fade has yet to
    // lower the alpha from 1, which takes another frame.
    EXPECT_FLOAT_EQ(tagX(), animation->m_startX);
    EXPECT_FLOAT_EQ(animation->m_material->color->a, 1);
    rt().RunFrames(1);
    EXPECT_LT(animation->m_material->color->a, 1) << "the character fades in";
    rt().RunFor(0.5);
    EXPECT_FLOAT_EQ(tagX(), restX);
    EXPECT_FLOAT_EQ(animation->m_material->color->a, 1);
}

} // namespace
