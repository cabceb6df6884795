/*
 * Follows the quest banner from id to screen: ShowQuest finds the quest, its description is
 * translated into the label, and the animator plays an opening clip and, after CloseQuest, a
 * closing one. The banner stays active until the end of that clip is reported, and OnClose is then
 * called once. Frames must run between a call and a check of the animator's state.
 */
#include "TutorialFixture.h"

#include "content/templates/shell/QuestTemplate.h"
#include "engine/Animator.h"
#include "engine/Text.h"
#include "shell/common/VFXEventDispatcher.h"
#include "shell/tutorial/NimbrelTutorialSteps.h"
#include "shell/tutorial/Quest.h"
#include "shell/tutorial/QuestHandler.h"

#include <string>
#include <vector>

namespace {

using namespace Nimbrel::Scene;
using Nimbrel::Content::QuestCompleteClipLength;

class QuestTest : public TutorialFixture {
protected:
    QuestTest() {
        Nimbrel::Content::RegisterQuestTemplate(rt());
        quest = &Load<Quest>(Nimbrel::Content::kQuestCanvas);
        handler = quest->viewHandler;
        quest->OnClose = [this] { ++closed; };
    }

    bool Shown() const { return quest->gameObject().activeInHierarchy(); }
    std::string Label() const {
        return handler->labelLocalize->gameObject().GetComponent<Engine::Text>()->text;
    }
    Engine::Animator& animator() const { return *handler->animator; }

    Quest* quest = nullptr;
    QuestHandler* handler = nullptr;
    int closed = 0;
};

TEST_F(QuestTest, TheBannerShowsItsQuestAndHidesOnlyWhenItsClosingAnimationReportsTheEnd) {
    EXPECT_FALSE(Shown()) << "hidden until the first quest";

    quest->ShowQuest("find_the_rest");
    ASSERT_TRUE(Shown());
    EXPECT_EQ(quest->descriptor.id, "find_the_rest");
    EXPECT_EQ(Label(), "Use your skill to reveal the rest of the fleet.");
    rt().RunFrames(1);
    EXPECT_TRUE(animator().IsInState("NewMission"));

    quest->CloseQuest();
    rt().RunFrames(1);
    EXPECT_TRUE(animator().IsInState("MissionComplete"));
    // One frame of the clip has already run, so this stops a little under 0.1 short of its length,
    // and the 0.2 below carries it past the end.
    rt().RunFor(QuestCompleteClipLength() - 0.1);
    EXPECT_TRUE(Shown()) << "up while the closing animation plays";
    EXPECT_EQ(closed, 0);
    rt().RunFor(0.2);
    EXPECT_FALSE(Shown());
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(animator().triggerHistory(), (std::vector<std::string>{"NewMission", "MissionComplete"}));

    // The next quest: the old completion is spent and cannot close it.
    quest->ShowQuest("destroy_found");
    EXPECT_TRUE(Shown());
    EXPECT_EQ(Label(), "Destroy the nimbrel you revealed.");
    // Sends by hand the report that closed the first quest; with no CloseQuest pending it must
    // have no effect.
    handler->vfxEventDispatcher->OnComplete();
    rt().RunFor(1);
    EXPECT_TRUE(Shown());
    EXPECT_EQ(closed, 1);
}

TEST_F(QuestTest, EveryQuestTheStepTablesNameIsAuthoredWithAText) {
    for (const auto& [id, step] : Nimbrel::NimbrelTutorialSteps::OnQuestSteps) {
        SCOPED_TRACE(id);
        quest->ShowQuest(id);
        EXPECT_EQ(quest->descriptor.id, id);
        EXPECT_TRUE(rt().localization().TryGetTranslation(quest->descriptor.description).has_value());
    }
    // The loop leaves the banner up, so it is hidden here; otherwise the last quest would still be
    // showing when the unknown id is checked.
    quest->gameObject().SetActive(false);
    quest->ShowQuest("no_such_quest");
    EXPECT_FALSE(Shown());
    EXPECT_TRUE(log.Contains("[Quest] No quest with id no_such_quest"));
}

} // namespace
