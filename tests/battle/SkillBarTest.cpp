/*
 * Checks a bar of skill buttons: how they are placed, when they can be used, and how they react to
 * taps, spent ammo and destruction. The fixture registers a button and an ammo template, builds a
 * bar with three slots and records every OnClick as a Tap. Tests create buttons, change energy or
 * activations through the bar or click a button, then read the resulting fields directly. Time is
 * advanced only where an effect or a slide has to run its course.
 */
#include "battle/hud/SkillBar.h"
#include "battle/hud/SkillButton.h"
#include "data/Descriptors.h"
#include "engine/Animator.h"
#include "engine/Button.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Text.h"
#include "tests/support/EngineFixture.h"

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>
#include <vector>

using namespace Nimbrel::Scene;
using Engine::GameObject;

namespace {

// Builds a controller with a looping Idle state and, for each name, a parameter, a 0.25 s state
// and a transition that the parameter sets off. For {"AmmoUsed"} that makes two states, one
// parameter and one transition.
std::shared_ptr<const Engine::AnimatorController> Triggers(std::vector<std::string> names) {
    auto c = std::make_shared<Engine::AnimatorController>();
    c->states.push_back({.Name = "Idle", .Length = 1, .Loop = true});
    for (auto& n : names) {
        c->parameters.push_back({.Name = n});
        c->states.push_back({.Name = n, .Length = 0.25f});
        c->transitions.push_back({.From = {}, .To = n, .Conditions = {{.Parameter = n}}});
    }
    return c;
}

// One recorded OnClick. The defaulted comparison lets a test match the whole list at once, and so
// the number and order of taps as well as their contents.
struct Tap {
    std::string Id;
    std::string BalloonId;
    bool Interactable;
    SkillButtonState State;
    bool operator==(const Tap&) const = default;
};

class SkillBarTest : public EngineFixture {
protected:
    SkillBarTest() {
        auto balloons = std::make_shared<Nimbrel::BalloonDescriptors>();
        for (const char* id : {"b0", "b1", "b2", "b3"}) {
            // Operator[] creates the entry, and the icon names follow from the id: b2 gets "b2-on"
            // and "b2-off". The tests tell a usable button from an unusable one by these names.
            auto& d = balloons->map[id];
            d.icon = std::string(id) + "-on";
            d.iconDisabled = std::string(id) + "-off";
        }
        rt().RegisterTemplate(
            "Test/Ammo", [](GameObject& o) { o.AddComponent<Engine::Animator>(Triggers({"AmmoUsed"})); });
        // The lambda copies the shared pointer, so the descriptors live as long as the registered
        // template.
        rt().RegisterTemplate("Test/SkillButton", [this, balloons](GameObject& o) {
            auto& b = o.AddComponent<SkillButton>();
            b.balloonDescriptors = balloons;
            b.bulletTemplate = "Test/Ammo";
            b.blueMaterial = "blue";
            b.yellowMaterial = "yellow";
            b.destroyedMaterial = "grey";
            b.skillIcon = &Make("Icon", &o).AddComponent<Engine::Image>();
            b.skillFrame = &Make("Frame", &o).AddComponent<Engine::Image>();
            b.energyIcon = &Make("EnergyIcon", &o).AddComponent<Engine::Image>();
            b.energyLabel = &Make("EnergyLabel", &o).AddComponent<Engine::Text>();
            b.focusAnimation = &Make("Focus", &o);
            b.destroyedIcon = &Make("Destroyed", &o);
            // Hidden at first, so that finding it active later proves that the button was
            // destroyed.
            b.destroyedIcon->SetActive(false);
            b.m_bulletParent = &Make("Bullets", &o);
            b.button = &o.AddComponent<Engine::Button>();
            b.animator = &o.AddComponent<Engine::Animator>(Triggers({"ClickSkillIn", "ClickSkillOut"}));
        });
        auto& root = rt().Build("SkillBar", [this](GameObject& o) {
            auto& b = o.AddComponent<SkillBar>();
            b.buttonTemplate = "Test/SkillButton";
            b.container = &Make("Container", &o);
            // The slots lie at x = 0, 100 and 200, which lets a test tell from x alone where a
            // button stands. Three is also the limit that the test on surplus skills runs into.
            for (int i = 0; i < 3; ++i) {
                auto& slot = Make("Slot" + std::to_string(i), &o);
                slot.transform.localPosition = {100.0f * static_cast<float>(i), -50, 0};
                b.barPositions.push_back(&slot);
            }
        });
        bar = root.GetComponent<SkillBar>();
        clicks = bar->OnClick.Connect([this](const std::string& id, const std::string& balloon,
                                             bool interactable, SkillButtonState state) {
            taps.push_back({id, balloon, interactable, state});
        });
    }

    // Three skills costing 2, 3 and 4 with 3, 1 and 2 activations.
    void CreateThree() {
        ASSERT_NE(bar->CreateButton("s0", "b0", 2, 3), nullptr);
        ASSERT_NE(bar->CreateButton("s1", "b1", 3, 1), nullptr);
        ASSERT_NE(bar->CreateButton("s2", "b2", 4, 2), nullptr);
    }
    // Throws for an id without a button, so a mistyped id can't pass unnoticed.
    SkillButton& B(const std::string& id) { return *bar->buttons.at(id); }
    // World x of the button: 0, 100 or 200 when it rests on a slot.
    float X(const std::string& id) { return B(id).gameObject().position().x; }

    SkillBar* bar = nullptr;
    std::vector<Tap> taps;
    // Declared last and so destroyed before taps, the list its handler writes to.
    Engine::Connection clicks;
};

TEST_F(SkillBarTest, CreatingPlacesButtonsOnTheirSlotsWithCostAndAmmo) {
    CreateThree();
    ASSERT_EQ(bar->buttonPositions.size(), 3u);
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        auto* b = bar->buttonPositions[static_cast<std::size_t>(i)];
        EXPECT_EQ(b->gameObject().parent(), bar->container);
        EXPECT_EQ(b->gameObject().position(), bar->barPositions[static_cast<std::size_t>(i)]->position());
        EXPECT_FALSE(b->focusAnimation->activeSelf());
        // The flag and the state are separate: a new button has the state Enabled but stays
        // switched off until EnableInteraction is called.
        EXPECT_FALSE(b->enabled);
        EXPECT_EQ(b->state, SkillButtonState::Enabled);
    }
    EXPECT_EQ(B("s1").energyLabel->text, "3");
    EXPECT_EQ(B("s0").m_bulletList.size(), 3u);
    EXPECT_EQ(B("s0").m_bulletParent->childCount(), 3u);
    EXPECT_EQ(B("s2").skillIcon->sprite, "b2-on");
    EXPECT_TRUE(B("s2").skillIcon->preserveAspect);
}

TEST_F(SkillBarTest, EnergyDecidesWhichButtonsAreUsable) {
    CreateThree();
    struct Step {
        int Energy;
        int LastEnergy;
        std::array<SkillButtonState, 3> States;
    };
    using S = SkillButtonState;
    // With costs of 2, 3 and 4, energy 3 pays for the first two and energy 2 for the first only; a
    // cost equal to the energy is affordable. Passing -1 repeats the last energy and leaves it
    // stored, so -1 after 2 gives the same states as 2.
    const Step steps[] = {
        {3, 3, {S::Enabled, S::Enabled, S::LackEnergy}},
        {5, 5, {S::Enabled, S::Enabled, S::Enabled}},
        {2, 2, {S::Enabled, S::LackEnergy, S::LackEnergy}},
        {-1, 2, {S::Enabled, S::LackEnergy, S::LackEnergy}}, // the last energy again
        {3, 3, {S::Enabled, S::Enabled, S::LackEnergy}},
        {-1, 3, {S::Enabled, S::Enabled, S::LackEnergy}},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE("energy " + std::to_string(step.Energy));
        bar->EnableInteraction(step.Energy);
        EXPECT_EQ(bar->lastEnergy, step.LastEnergy);
        for (int i = 0; i < 3; ++i) {
            SCOPED_TRACE(i);
            auto& b = *bar->buttonPositions[static_cast<std::size_t>(i)];
            bool usable = step.States[static_cast<std::size_t>(i)] == S::Enabled;
            EXPECT_EQ(b.state, step.States[static_cast<std::size_t>(i)]);
            // A button that lacks energy is still switched on; only interactable and the looks
            // depend on whether it can be paid for.
            EXPECT_TRUE(b.enabled);
            EXPECT_EQ(b.interactable, usable);
            EXPECT_EQ(b.skillFrame->materialName, usable ? "blue" : "grey");
            EXPECT_EQ(b.energyIcon->materialName, usable ? "yellow" : "grey");
            EXPECT_EQ(b.skillIcon->sprite, "b" + std::to_string(i) + (usable ? "-on" : "-off"));
        }
    }
}

TEST_F(SkillBarTest, SwitchingOffTouchesOnlyUsableButtons) {
    CreateThree();
    // Energy 3 leaves s2, which costs 4, short of energy, so the bar holds both kinds of button
    // before it is switched off.
    bar->EnableInteraction(3);
    bar->DisableInteraction();
    for (const char* id : {"s0", "s1"}) {
        SCOPED_TRACE(id);
        EXPECT_FALSE(B(id).enabled);
        EXPECT_FALSE(B(id).interactable);
        // Switching off greys the button but keeps its state, the same combination a new button
        // has.
        EXPECT_EQ(B(id).state, SkillButtonState::Enabled);
        EXPECT_EQ(B(id).skillFrame->materialName, "grey");
    }
    EXPECT_TRUE(B("s2").enabled); // LackEnergy is left as it was
    EXPECT_EQ(B("s2").state, SkillButtonState::LackEnergy);
}

TEST_F(SkillBarTest, ActivationsReachingZeroStickAndTapsReportIt) {
    CreateThree();
    // Enough for every button, so whatever stops s1 from here on is its activations and not its
    // cost.
    bar->EnableInteraction(5);
    bar->UpdateButtonActivations("s1", 0);
    EXPECT_EQ(B("s1").state, SkillButtonState::LackActivations);
    // Plenty of energy, the last energy again and none at all: none of them may replace the lack
    // of activations.
    for (int energy : {10, -1, 0}) {
        SCOPED_TRACE(energy);
        bar->EnableInteraction(energy);
        EXPECT_EQ(B("s1").state, SkillButtonState::LackActivations);
        EXPECT_FALSE(B("s1").interactable);
    }
    // The click is still reported, with interactable false and the state giving the reason, so a
    // listener can respond to it.
    B("s1").button->Click();
    EXPECT_EQ(taps, (std::vector<Tap>{{"s1", "b1", false, SkillButtonState::LackActivations}}));
    // Nothing selected or hidden by a tap that cannot be used.
    EXPECT_TRUE(bar->selectedSkillId.empty());
    EXPECT_EQ(bar->currentSelectedButton, nullptr);
    EXPECT_FALSE(B("s1").focusAnimation->activeSelf());
    EXPECT_TRUE(B("s0").gameObject().activeSelf());
    // Out of ammo gives way only to destroyed.
    bar->DestroySkill("s1");
    EXPECT_EQ(B("s1").state, SkillButtonState::Destroyed);
    bar->UpdateButtonActivations("unknown", 0); // ignored
}

TEST_F(SkillBarTest, UsedAmmoAnimatesOneMarkPerCall) {
    CreateThree();
    auto& b = B("s0");
    // Remembered now, because the mark leaves the list when it is spent although its object lives
    // on.
    GameObject* first = b.m_bulletList.front().get();
    // The count falls by two, from 3 to 1, yet a single call spends a single mark, so two remain
    // in the list.
    bar->UpdateButtonActivations("s0", 1);
    EXPECT_EQ(b.activations, 1);
    ASSERT_EQ(b.m_bulletList.size(), 2u);
    EXPECT_NE(b.m_bulletList.front().get(), first);
    EXPECT_EQ(first->GetComponent<Engine::Animator>()->triggerHistory(),
              std::vector<std::string>{"AmmoUsed"});
    EXPECT_EQ(b.m_bulletParent->childCount(), 3u); // the spent mark stays on the frame
    bar->UpdateButtonActivations("s0", 1);         // no lower count: no mark
    EXPECT_EQ(b.m_bulletList.size(), 2u);
}

TEST_F(SkillBarTest, DestroyingPlaysOnceAndIgnoresUnknownIds) {
    CreateThree();
    bar->EnableInteraction(5);
    bar->DestroySkill("s2");
    auto& b = B("s2");
    EXPECT_EQ(b.state, SkillButtonState::Destroyed);
    EXPECT_FALSE(b.interactable);
    EXPECT_TRUE(b.destroyedIcon->activeSelf());
    // The icon appears at three times its size and has shrunk to normal 0.4 s later.
    EXPECT_EQ(b.destroyedIcon->transform.localScale, Engine::Vector3(3, 3, 3));
    rt().RunFor(0.4);
    EXPECT_EQ(b.destroyedIcon->transform.localScale, Engine::Vector3::One());
    // Destroying it again must not start the effect over, which would put the scale back to 3.
    bar->DestroySkill("s2");
    EXPECT_EQ(b.destroyedIcon->transform.localScale, Engine::Vector3::One());
    // Energy for every button does not bring a destroyed one back.
    bar->EnableInteraction(10);
    EXPECT_EQ(b.state, SkillButtonState::Destroyed);
    bar->DestroySkill("nothing");
    EXPECT_EQ(B("s0").state, SkillButtonState::Enabled);
}

TEST_F(SkillBarTest, SelectingSlidesTheButtonToTheFirstSlotAndBack) {
    CreateThree();
    bar->EnableInteraction(5);
    B("s2").button->Click();
    EXPECT_EQ(taps, (std::vector<Tap>{{"s2", "b2", true, SkillButtonState::Enabled}}));
    EXPECT_EQ(bar->selectedSkillId, "s2");
    EXPECT_EQ(bar->currentSelectedButton, &B("s2"));
    EXPECT_TRUE(B("s2").focusAnimation->activeSelf());
    EXPECT_FALSE(B("s0").gameObject().activeSelf());
    EXPECT_FALSE(B("s1").gameObject().activeSelf());
    // The button can still be pressed when the slide begins and is locked by the time it has
    // reached the first slot.
    EXPECT_TRUE(B("s2").button->interactable);
    rt().RunFor(0.25);
    EXPECT_FLOAT_EQ(X("s2"), 0);
    EXPECT_FALSE(B("s2").button->interactable);
    EXPECT_EQ(B("s2").animator->triggerHistory(), std::vector<std::string>{"ClickSkillIn"});

    bar->RemoveSkillHighlights();
    EXPECT_FALSE(B("s2").focusAnimation->activeSelf());
    EXPECT_EQ(bar->currentSelectedButton, nullptr);
    // The id outlives the highlight: only the pointer to the selected button is cleared.
    EXPECT_EQ(bar->selectedSkillId, "s2");
    // The way back begins with a pause. After 0.3 s the button is still at x = 0, and after 0.6 s
    // it is on its own slot at x = 200.
    rt().RunFor(0.3); // still waiting out the pause
    EXPECT_FLOAT_EQ(X("s2"), 0);
    rt().RunFor(0.3);
    EXPECT_FLOAT_EQ(X("s2"), 200);
    // The two buttons hidden by the selection are back, and all three can be pressed again.
    for (const char* id : {"s0", "s1", "s2"}) {
        SCOPED_TRACE(id);
        EXPECT_TRUE(B(id).gameObject().activeSelf());
        EXPECT_TRUE(B(id).button->interactable);
        EXPECT_EQ(B(id).animator->triggerHistory().back(), "ClickSkillOut");
    }
}

TEST_F(SkillBarTest, EndingWithoutSelectionOnlyHidesHighlights) {
    CreateThree();
    // Switched on by hand, so there is a highlight to hide although no skill was selected.
    B("s0").focusAnimation->SetActive(true);
    bar->RemoveSkillHighlights();
    // Longer than the 0.6 s within which a real selection slides back, so a slide started by
    // mistake would show.
    rt().RunFor(1);
    EXPECT_FALSE(B("s0").focusAnimation->activeSelf());
    EXPECT_TRUE(B("s0").animator->triggerHistory().empty());
    EXPECT_FLOAT_EQ(X("s0"), 0);
}

TEST_F(SkillBarTest, RepeatedSkillsAndSkillsBeyondTheSlotsAreLoggedAndSkipped) {
    ASSERT_NE(bar->CreateButton("s0", "b0", 2, 1), nullptr);
    // The differing balloon, cost and activations would reveal an overwrite; the energy checked
    // below is still the first call's 2.
    EXPECT_EQ(bar->CreateButton("s0", "b1", 9, 9), nullptr);
    EXPECT_TRUE(log.Contains("skill s0 already has a button"));
    ASSERT_NE(bar->CreateButton("s1", "b1", 2, 1), nullptr);
    ASSERT_NE(bar->CreateButton("s2", "b2", 2, 1), nullptr);
    EXPECT_EQ(bar->CreateButton("s3", "b3", 2, 1), nullptr);
    EXPECT_TRUE(log.Contains("no slot left for skill s3"));
    EXPECT_EQ(bar->buttons.size(), 3u);
    // Counted besides the map, so a refused skill must not leave a button object behind in the
    // container either.
    EXPECT_EQ(bar->container->childCount(), 3u);
    EXPECT_EQ(B("s0").energy, 2); // the first one kept
    bar->EnableInteraction(2);
    B("s1").button->Click();
    // One click gives one tap, so the refused calls have not added a second report.
    EXPECT_EQ(taps.size(), 1u);
}

} // namespace
