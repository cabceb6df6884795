/*
 * Registers the quest table and the template of the canvas that shows the current quest. The table
 * and the animator controller are made once, and the template's callback keeps both, so the
 * canvases built from it share them. A canvas gets one quest object with the quest and its view
 * handler, and the banner and its label hang below that object. The clip lengths are read from the
 * same animator table as the controller, so timing and animation cannot drift apart.
 */
#include "content/templates/shell/QuestTemplate.h"

#include "content/core/AnimatorTable.h"
#include "content/core/UiBuild.h"
#include "engine/Animator.h"
#include "engine/Canvas.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/LocalizedText.h"
#include "engine/RectTransform.h"
#include "engine/Runtime.h"
#include "engine/Text.h"
#include "shell/common/VFXEventDispatcher.h"
#include "shell/tutorial/Quest.h"
#include "shell/tutorial/QuestDescriptors.h"
#include "shell/tutorial/QuestHandler.h"

#include <memory>

namespace Nimbrel::Content {

namespace {

using Scene::QuestHandler;
using UiBuild::Box;

// Under the dialogue box (50), so a dialogue about the quest covers its banner.
constexpr int kQuestSorting = 45;

// Makes a new table on each call. Registration calls it once and passes the result around, so the
// asset and the canvases see the same quests.
std::shared_ptr<Scene::QuestDescriptors> Quests() {
    auto quests = std::make_shared<Scene::QuestDescriptors>();
    quests->descriptors = {
        {"shoot_center", "Shoot the centre", "tutorial/quest_shoot_center"},
        {"destroy_the_enemy", "Destroy the enemy", "tutorial/quest_destroy_the_enemy"},
        {"find_and_destroy", "Find and destroy", "tutorial/quest_find_and_destroy"},
        {"find_the_rest", "Find the rest", "tutorial/quest_find_the_rest"},
        {"destroy_found", "Destroy what you found", "tutorial/quest_destroy_found"},
        {"destroy_other", "Destroy the other", "tutorial/quest_destroy_other"},
        {"destroy_triangle", "Destroy the triangle", "tutorial/quest_destroy_triangle"},
    };
    return quests;
}

void BuildQuestCanvas(Engine::GameObject& root, const std::shared_ptr<Scene::QuestDescriptors>& quests,
                      const std::shared_ptr<const Engine::AnimatorController>& controller) {
    auto& rt = Engine::Runtime::Current();
    root.AddComponent<Engine::Canvas>().sortingOrder = kQuestSorting;

    // The quest sits on a child and not on the canvas itself, so the root stays active when this
    // object is hidden at the end.
    auto& questObject = rt.CreateObject("Quest", &root);
    auto& rect = Engine::RectTransform::Ensure(questObject);
    rect.SetAnchors({0, 0}, {1, 1});
    rect.SetSizeDelta({0, 0});
    auto& handler = questObject.AddComponent<QuestHandler>();
    auto& quest = questObject.AddComponent<Scene::Quest>();
    // Both components are on the same object, so they are hidden and shown together and the
    // pointer stays valid for as long as the quest exists.
    quest.viewHandler = &handler;
    quest.descriptors = quests;

    // The banner at the top of the screen; taps go through to the board.
    auto& banner = rt.CreateObject("Banner", &questObject);
    Box(banner, {0.5f, 1}, {0, -180}, {900, 160});
    banner.AddComponent<Engine::Image>().sprite = "Tutorial/quest_banner";
    banner.GetComponent<Engine::Image>()->raycastTarget = false;
    // The relay first, so it is there when the handler takes it.
    banner.AddComponent<VFXEventDispatcher>();
    handler.animator = &banner.AddComponent<Engine::Animator>(controller);

    auto& label = rt.CreateObject("Label", &banner);
    auto& labelRect = Engine::RectTransform::Ensure(label);
    labelRect.SetAnchors({0, 0}, {1, 1});
    // Negative values are margins inside the stretched parent: in the banner of 900 by 160 the
    // label gets 840 by 140, which is 30 free on each side and 10 above and below.
    labelRect.SetSizeDelta({-60, -20});
    auto& text = label.AddComponent<Engine::Text>();
    text.fontSize = 42;
    text.alignment = Engine::TextAnchor::MiddleCenter;
    text.raycastTarget = false;
    // No term is set here, unlike on labels with a fixed text, because the text depends on the
    // quest being shown.
    handler.labelLocalize = &label.AddComponent<Engine::LocalizedText>();

    // Hidden until the first quest.
    questObject.SetActive(false);
}

} // namespace

// The clip is found through the trigger constant of QuestHandler, so a length changed in the
// animator table arrives here without a change in code.
float QuestShowClipLength() {
    return ClipLength(kQuestAnimators, "QuestBanner", QuestHandler::NewMissionTrigger);
}

float QuestCompleteClipLength() {
    return ClipLength(kQuestAnimators, "QuestBanner", QuestHandler::MissionCompleteTrigger);
}

void RegisterQuestTemplate(Engine::Runtime& runtime) {
    auto quests = Quests();
    // Idle until a quest comes; slides in on "NewMission"; slides out on "MissionComplete" and reports
    // the end of that clip to the relay.
    auto controller = Animator(kQuestAnimators, "QuestBanner");
    // The asset and the template refer to the same object, so a change made through one would be
    // seen through the other.
    runtime.RegisterAsset<Scene::QuestDescriptors>(kQuestDescriptorsPath, quests);
    // The callback runs after this function has returned. It captures the shared pointers by
    // value, because references to these locals would dangle by then.
    runtime.RegisterTemplate(kQuestCanvas, [quests, controller](Engine::GameObject& root) {
        BuildQuestCanvas(root, quests, controller);
    });
}

} // namespace Nimbrel::Content
