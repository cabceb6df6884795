/*
 * Drives the battle HUD widgets in a simulated runtime and checks what they leave on labels,
 * images, scales and the audio source. The fixtures wire each component's references inside the
 * build callback and keep plain pointers to components that belong to the scene. A test calls a
 * widget, advances the runtime by a chosen time, then reads the result, so an expectation placed
 * directly after a call sees an animation's starting state. Several tests run their cases on one
 * shared widget, which makes the order of the cases part of the expected values.
 */
#include "battle/hud/BattleHUDScreenViewHandler.h"
#include "battle/hud/FormationBar.h"
#include "battle/hud/FormationWidget.h"
#include "battle/hud/NewEnergyBar.h"
#include "battle/hud/PlayerHUD.h"
#include "battle/hud/SkillBar.h"
#include "battle/hud/Timer.h"
#include "battle/hud/ToggleBoardButton.h"
#include "data/Descriptors.h"
#include "engine/AudioClip.h"
#include "engine/AudioSource.h"
#include "engine/Button.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Text.h"
#include "tests/support/EngineFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

using namespace Nimbrel::Scene;
using Engine::GameObject;

namespace {

class TimerTest : public EngineFixture {
protected:
    TimerTest() {
        // The label is attached inside the build callback because Timer looks for m_textCountdown
        // as it wakes and logs an error when it is missing.
        auto& root = rt().Build("Timer", [this](GameObject& o) {
            auto& t = o.AddComponent<Timer>();
            t.m_textCountdown = &Make("Label", &o).AddComponent<Engine::Text>();
        });
        timer = root.GetComponent<Timer>();
        label = timer->m_textCountdown;
    }
    // The label at each whole second after Set, read just past the second.
    std::vector<std::string> Readings(int totalTime, std::vector<int> atSeconds) {
        // Set starts a new count even when an earlier one is still running, so start must be read
        // right after it for the offsets below to match the timer's own seconds.
        timer->Set(totalTime);
        std::vector<std::string> out;
        double start = rt().time().time;
        for (int second : atSeconds) {
            // Each target is measured from the single start, not from the previous reading, so
            // atSeconds must ascend: a smaller second after a larger one would be met already and
            // return the later label. The extra 0.05 s keeps the reading off the boundary where
            // the label changes.
            rt().RunUntil([&] { return rt().time().time - start >= second + 0.05; }, 30 * 200);
            out.push_back(label->text);
        }
        return out;
    }
    Timer* timer = nullptr;
    Engine::Text* label = nullptr;
};

// The label begins at zero scale, which is how the timer stays out of sight until it is shown.
TEST_F(TimerTest, StartsEmptyAndShrunk) {
    EXPECT_EQ(label->text, "");
    EXPECT_EQ(label->gameObject().transform.localScale, Engine::Vector3::Zero());
}

// At n seconds after Set the label reads Total - (n - 1), with 0 as its floor: for 28 that gives
// 28 at 1 s, 1 at 28 s and 0 from 29 s. n runs from 1 to 60 and then restarts at 1, so for 90 the
// label reads 31 at 60 s, 90 at 61 s, and 90 - 34 = 56 at 95 s.
TEST_F(TimerTest, CountsDownShowingTheSecondBefore) {
    // 28 and 24 are what a turn of 30 s starts at: 30 - 2, and for the first turn 30 - 2 - 4 when the
    // versus intro and the queued commands took 3.2 s (rounded up to 4).
    struct Case {
        int Total;
        std::vector<int> At;
        std::vector<std::string> Expected;
    };
    const Case cases[] = {
        {28, {0, 1, 2, 27, 28, 29, 30, 40}, {"", "28", "27", "2", "1", "0", "0", "0"}},
        {24, {0, 1, 24, 25, 26}, {"", "24", "1", "0", "0"}},
        // The seconds count within the minute: a countdown still running after 60 s starts over from
        // its total, whether it had run out or not.
        {28, {29, 59, 60, 61, 62}, {"0", "0", "0", "28", "27"}},
        {90, {1, 59, 60, 61, 62, 90, 91, 95}, {"90", "32", "31", "90", "89", "61", "60", "56"}},
        {-3, {1, 5}, {"", ""}}, // a turn without a duration never writes the label
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Total);
        // All cases share one label. Without this reset the 56 left by the 90 s case would still
        // stand during the case that writes nothing, and the reading at second 0 would show the
        // number of the case before.
        label->text = std::string();
        EXPECT_EQ(Readings(c.Total, c.At), c.Expected);
    }
}

// The 10 still appears plain and white, so the pulse begins with 9. It is read 0.05 s after the
// number changes, while the label is enlarged and red, and it must be over 0.6 s later, before 8
// appears at 3 s. Show is not called here, yet the label ends at full scale.
TEST_F(TimerTest, TheLastSecondsPulseRed) {
    timer->Set(10);
    rt().RunFor(1.05);
    EXPECT_EQ(label->text, "10");
    EXPECT_EQ(label->color, Engine::Color::White());
    rt().RunFor(1);
    EXPECT_EQ(label->text, "9");
    EXPECT_GT(label->gameObject().transform.localScale->x, 1.5f);
    EXPECT_GT(label->color->r, 0.9f);
    EXPECT_LT(label->color->g, 0.5f);
    rt().RunFor(0.6);
    EXPECT_EQ(label->gameObject().transform.localScale, Engine::Vector3::One());
    EXPECT_EQ(label->color, Engine::Color::White());
}

TEST_F(TimerTest, DisableKeepsTheNumberAndHideShrinksIt) {
    timer->Set(20);
    timer->Show();
    rt().RunFor(2.05);
    EXPECT_EQ(label->text, "19");
    EXPECT_EQ(label->gameObject().transform.localScale, Engine::Vector3::One());
    // Disable stops the count without touching the text or the scale: three more seconds would
    // otherwise have brought 19 down to 16.
    timer->Disable();
    rt().RunFor(3);
    EXPECT_EQ(label->text, "19");
    EXPECT_EQ(label->gameObject().transform.localScale, Engine::Vector3::One());
    // Set alone does not rewrite the label. Hide follows before the first second is due, so the 20
    // never appears and the old 19 remains, which shows that Hide ends the count as well as
    // shrinking the label.
    timer->Set(20);
    timer->Hide();
    rt().RunFor(2);
    EXPECT_FALSE(timer->_enabled);
    EXPECT_EQ(label->text, "19");
    EXPECT_EQ(label->gameObject().transform.localScale, Engine::Vector3::Zero());
}

// The toggle starts with interaction off, so a click on its button raises nothing until
// SetInteraction(true). This test builds its own runtime and therefore has to register and open a
// root scene itself.
TEST(ToggleBoardButtonTest, RaisesOnlyWhileOn) {
    auto runtime = std::make_unique<Engine::Runtime>(std::make_unique<Engine::ManualClock>());
    runtime->RegisterScene({0, "Root", nullptr});
    runtime->OpenRootScene(0);
    auto& root = runtime->Build("Toggle", [](GameObject& o) {
        auto& t = o.AddComponent<ToggleBoardButton>();
        t.button = &o.AddComponent<Engine::Button>();
    });
    // One frame lets the component wake with its button before the first click.
    runtime->RunFrames(1);
    auto* toggle = root.GetComponent<ToggleBoardButton>();
    int clicks = 0;
    auto connection = toggle->OnClick.Connect([&clicks] { ++clicks; });
    toggle->button->Click(); // the rival's turn: off
    EXPECT_EQ(clicks, 0);
    toggle->SetInteraction(true);
    toggle->button->Click();
    // The handler may also be called directly; one click through the button plus this call make
    // the 2 expected below.
    toggle->OnClickHandler();
    EXPECT_EQ(clicks, 2);
    toggle->SetInteraction(false);
    toggle->button->Click();
    EXPECT_EQ(clicks, 2);
}

class FormationBarTest : public EngineFixture {
protected:
    FormationBarTest() {
        // The descriptors and icons are shared pointers captured by value in the template
        // callback, so they outlive this constructor and serve each widget built later.
        auto balloons = std::make_shared<Nimbrel::BalloonDescriptors>();
        auto& d = balloons->map["skill-a"];
        d.icon = "a-on";
        d.iconDisabled = "a-off";
        auto icons = std::make_shared<Nimbrel::SpriteMap>();
        icons->map = {{"2line", "f-2line"}, {"3line", "f-3line"}, {"cluster", "f-cluster"}};
        // FormationBar knows its widgets only by this template name. The callback runs when a
        // widget is created, which is why it has to wire the images and data that FormationWidget
        // uses.
        rt().RegisterTemplate("Test/Widget", [this, balloons, icons](GameObject& o) {
            auto& w = o.AddComponent<FormationWidget>();
            w._balloonDescriptors = balloons;
            w.formationIcons = icons;
            w.destroyedMaterial = "grey";
            w.formationIcon = &Make("Formation", &o).AddComponent<Engine::Image>();
            w.skillIcon = &Make("Skill", &o).AddComponent<Engine::Image>();
            w.formationBackground = &Make("FormationBackground", &o).AddComponent<Engine::Image>();
            w.skillBackground = &Make("SkillBackground", &o).AddComponent<Engine::Image>();
            w.destroyedIcon = &Make("Destroyed", &o);
            // Starts inactive so that its activation can be put down to DestroySkill.
            w.destroyedIcon->SetActive(false);
        });
        auto& root = rt().Build(
            "Bar", [](GameObject& o) { o.AddComponent<FormationBar>().widgetTemplate = "Test/Widget"; });
        formations = root.GetComponent<FormationBar>();
    }
    FormationBar* formations = nullptr;
};

TEST_F(FormationBarTest, WidgetsShowTheFormationAndAKnownSkill) {
    formations->CreateWidget("3line", "skill-a", "n1");
    formations->CreateWidget("cluster", "", "n2");
    // The descriptors hold skill-a alone, so this id finds no entry; the widget is still created
    // and only hides its skill icon.
    formations->CreateWidget("2line", "skill-unknown", "n3");
    ASSERT_EQ(formations->widgets.size(), 3u);
    auto& a = *formations->widgets.at("n1");
    EXPECT_EQ(a.gameObject().parent(), &formations->gameObject());
    EXPECT_EQ(a.formationIcon->sprite, "f-3line");
    EXPECT_TRUE(a.skillIcon->gameObject().activeSelf());
    EXPECT_EQ(a.skillIcon->sprite, "a-on");
    EXPECT_EQ(formations->widgets.at("n2")->formationIcon->sprite, "f-cluster");
    EXPECT_FALSE(formations->widgets.at("n2")->skillIcon->gameObject().activeSelf());
    EXPECT_FALSE(formations->widgets.at("n3")->skillIcon->gameObject().activeSelf());

    // The lookup key is the third argument given to CreateWidget. A key with no widget, as in the
    // next call, is accepted and does nothing to n1.
    formations->DestroySkill("n1");
    formations->DestroySkill("missing");
    EXPECT_TRUE(a.destroyedIcon->activeSelf());
    // No frame has run since DestroySkill, so this is the scale the icon's animation starts from;
    // 0.4 s is enough for it to shrink to one.
    EXPECT_EQ(a.destroyedIcon->transform.localScale, Engine::Vector3(3, 3, 3));
    EXPECT_EQ(a.skillIcon->sprite, "a-off");
    EXPECT_EQ(a.formationBackground->materialName, "grey");
    EXPECT_EQ(a.skillBackground->materialName, "grey");
    rt().RunFor(0.4);
    EXPECT_EQ(a.destroyedIcon->transform.localScale, Engine::Vector3::One());
}

// The HUD handler over two panels with gauges, a skill bar and optionally a timer.
class HudHandlerTest : public EngineFixture {
protected:
    void BuildHud(bool withTimer) {
        auto& root = rt().Build("HUD", [this, withTimer](GameObject& o) {
            auto& h = o.AddComponent<BattleHUDScreenViewHandler>();
            // Iterates over the addresses of the handler's two panel fields, so that the
            // assignment through slot at the end stores each finished panel in the right one.
            for (auto* slot : {&h.localPlayerHUD, &h.rivalPlayerHUD}) {
                auto& panel = Make(slot == &h.localPlayerHUD ? "Local" : "Rival", &o);
                auto& p = panel.AddComponent<PlayerHUD>();
                p.nameLabel = &Make("Name", &panel).AddComponent<Engine::Text>();
                p.tintedImages = {&Make("Frame", &panel).AddComponent<Engine::Image>(),
                                  &Make("Avatar", &panel).AddComponent<Engine::Image>()};
                auto& gauge = Make("Gauge", &panel).AddComponent<NewEnergyBar>();
                // Positions and pieces are added in pairs, one of each per energy point. Ten pairs
                // cover the largest total used in these tests, which is 7.
                for (int i = 0; i < 10; ++i) {
                    gauge._piecePositions.push_back(&Make("Position", &gauge.gameObject()));
                    gauge._energyPieces.push_back(&Make("Piece", &gauge.gameObject()));
                }
                gauge._currentLabel = &Make("Current", &gauge.gameObject()).AddComponent<Engine::Text>();
                p.energyBar = &gauge;
                *slot = &p;
            }
            h.skillBar = &Make("SkillBar", &o).AddComponent<SkillBar>();
            h._skillConfirmationHUD = &Make("Confirmation", &o);
            h._audioSource = &o.AddComponent<Engine::AudioSource>();
            // The sound test expects exactly one entry in the play history, so the source must not
            // play anything on its own when it wakes.
            h._audioSource->playOnAwake = false;
            for (const char* clip : {"c1", "c2", "c3"})
                h._skillConfirmationAudioClips.push_back(std::make_shared<Engine::AudioClip>(clip, 0.5f));
            // Without a timer the _timer field is left unset, and the handler's counter calls have
            // to cope with that.
            if (withTimer) {
                h._timer = &Make("Timer", &o).AddComponent<Timer>();
                h._timer->m_textCountdown =
                    &Make("Label", &h._timer->gameObject()).AddComponent<Engine::Text>();
            }
        });
        hud = root.GetComponent<BattleHUDScreenViewHandler>();
    }
    BattleHUDScreenViewHandler* hud = nullptr;
};

TEST_F(HudHandlerTest, FocusLightsThePanelOfThePlayerToMove) {
    BuildHud(true);
    const Engine::Color grey = Engine::Color::FromBytes(116, 116, 116, 255);
    struct Case {
        bool IsLocal;
        Engine::Color Local, Rival;
        float LocalScale, RivalScale;
        float LocalScaleBefore;
    };
    // The cases build on each other. LocalScaleBefore is the local panel's scale left by the case
    // before it: the second case starts from 1, and the third from the 0.85 to which the second
    // shrank it.
    const Case cases[] = {{true, Engine::Color::White(), grey, 1, 0.85f, 1},
                          {false, grey, Engine::Color::White(), 0.85f, 1, 1},
                          {true, Engine::Color::White(), grey, 1, 0.85f, 0.85f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.IsLocal);
        hud->SetFocus(c.IsLocal, 1);
        rt().RunFor(0.9); // nothing before the delay
        EXPECT_FLOAT_EQ(hud->localPlayerHUD->gameObject().transform.localScale->x, c.LocalScaleBefore);
        // This reaches 1.6 s after SetFocus, which leaves 0.6 s past the one-second delay for the
        // tint and scale to finish.
        rt().RunFor(0.7);
        for (auto* image : hud->localPlayerHUD->tintedImages)
            EXPECT_EQ(image->color, c.Local);
        for (auto* image : hud->rivalPlayerHUD->tintedImages)
            EXPECT_EQ(image->color, c.Rival);
        EXPECT_FLOAT_EQ(hud->localPlayerHUD->gameObject().transform.localScale->x, c.LocalScale);
        EXPECT_FLOAT_EQ(hud->rivalPlayerHUD->gameObject().transform.localScale->x, c.RivalScale);
    }
}

TEST_F(HudHandlerTest, EnergyIsKeptPerPlayerAndTheBarUsesTheLatest) {
    BuildHud(true);
    // The first number is the total and the second the energy available, so the local gauge has to
    // end at 4 of 6.
    hud->UpdatePlayerEnergy(PlayerType::Local, 6, 4); // a TURN
    hud->UpdatePlayerEnergy(PlayerType::Rival, 7, 5);
    EXPECT_EQ(hud->_localTotalEnergy, 6);
    EXPECT_EQ(hud->_localEnergy, 4);
    EXPECT_EQ(hud->_rivalTotalEnergy, 7);
    EXPECT_EQ(hud->_rivalEnergy, 5);
    rt().RunFor(1.5);
    EXPECT_EQ(hud->localPlayerHUD->energyBar->_current, 4); // the pool grew, then showed the energy
    EXPECT_EQ(hud->rivalPlayerHUD->energyBar->_total, 7);
    hud->UpdatePlayerEnergy(PlayerType::Local, 1); // a SKILL spent 3
    rt().RunFor(0.5);
    EXPECT_EQ(hud->localPlayerHUD->energyBar->_current, 1);
    EXPECT_EQ(hud->_localEnergy, 1);
    EXPECT_EQ(hud->_rivalEnergy, 5);
    // Energy updates alone do not reach the skill bar. EnableSkillInteraction hands it the latest
    // local energy, so it receives 1 and not the rival's 5.
    EXPECT_EQ(hud->skillBar->lastEnergy, 0);
    hud->EnableSkillInteraction();
    EXPECT_EQ(hud->skillBar->lastEnergy, 1);
    // The name has to be shown as given, with its angle brackets kept.
    hud->UpdatePlayerName(PlayerType::Rival, "Ana <b>");
    EXPECT_EQ(hud->rivalPlayerHUD->nameLabel->text, "Ana <b>");
    EXPECT_EQ(hud->GetHUDForPlayer(PlayerType::Local), hud->localPlayerHUD);
}

TEST_F(HudHandlerTest, CounterOperationsReachTheTimerOrDoNothing) {
    for (bool withTimer : {true, false}) {
        SCOPED_TRACE(withTimer);
        // The second pass builds another HUD beside the first and points hud at it, so the calls
        // below go to the handler without a timer.
        BuildHud(withTimer);
        hud->SetCounter(12);
        hud->ShowCounter();
        rt().RunFor(1.05);
        hud->DisableCounter();
        hud->HideCounter();
        if (withTimer) {
            EXPECT_EQ(hud->_timer->m_textCountdown->text, "12");
            EXPECT_FALSE(hud->_timer->_enabled);
        }
        // The fragment matches both "Error" and "error". The log is not cleared between passes, so
        // neither may have written such a line.
        EXPECT_FALSE(log.Contains("rror"));
    }
}

TEST_F(HudHandlerTest, ConfirmationPanelAndSkillSound) {
    BuildHud(false);
    hud->SetActiveConfirmationHUD(false);
    EXPECT_FALSE(hud->_skillConfirmationHUD->activeSelf());
    hud->SetActiveConfirmationHUD(true);
    EXPECT_TRUE(hud->_skillConfirmationHUD->activeSelf());
    hud->PlaySkillActivationSound();
    // Asserted rather than expected because the next line indexes the first entry.
    ASSERT_EQ(hud->_audioSource->playHistory().size(), 1u);
    const auto& played = hud->_audioSource->playHistory()[0];
    EXPECT_TRUE(played.OneShot);
    // The test does not fix which of the three clips is chosen, so any one of them passes.
    EXPECT_TRUE(played.Clip == "c1" || played.Clip == "c2" || played.Clip == "c3");
}

} // namespace
