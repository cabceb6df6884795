/*
 * Drives toggles, sliders, input fields, images and labels on a test canvas and checks their state
 * and the notifications they send. Taps and drags go through the event system at canvas positions,
 * so the rectangles given to MakeImage decide which widget receives them. Values set from code go
 * through the same limits as those set by hand.
 */
#include "engine/EventSystem.h"
#include "engine/InputField.h"
#include "engine/Slider.h"
#include "engine/SpriteSizeRegistry.h"
#include "engine/Text.h"
#include "engine/Toggle.h"
#include "engine/ToggleGroup.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/UiTestSupport.h"

#include <string>
#include <vector>

using namespace Engine;
using UiTest::MakeCanvas;
using UiTest::MakeImage;

TEST_F(EngineFixture, TogglesOfAGroupKeepOneOn) {
    auto& canvas = MakeCanvas(rt(), "Canvas");
    auto& group = canvas.AddComponent<ToggleGroup>();
    std::vector<Toggle*> toggles;
    std::vector<std::string> changes;
    for (int i = 0; i < 3; ++i) {
        auto& t = MakeImage(rt(), "Tab" + std::to_string(i), canvas, {i * 100.0f, 0, 100, 100})
                      .AddComponent<Toggle>();
        t.SetGroup(&group);
        // i is captured by value because the listener outlives the loop variable. changes is
        // shared by all three, so it records the order across toggles.
        t.onValueChanged.AddListener(
            [&changes, i](bool on) { changes.push_back(std::to_string(i) + (on ? "+" : "-")); });
        toggles.push_back(&t);
    }
    toggles[0]->SetIsOn(true);
    EventSystem::Current().Tap({150, 50});
    EXPECT_TRUE(toggles[1]->isOn());
    EXPECT_FALSE(toggles[0]->isOn());
    EventSystem::Current().Tap({150, 50});
    EXPECT_TRUE(toggles[1]->isOn()) << "the one that is on stays on when switching off is not allowed";
    // The toggle that loses its place reports before the one that takes it, and the second tap on
    // Tab1 adds no entry.
    EXPECT_EQ(changes, (std::vector<std::string>{"0+", "0-", "1+"}));

    group.allowSwitchOff = true;
    EventSystem::Current().Tap({150, 50});
    EXPECT_FALSE(group.AnyTogglesOn());
    // Tab2 covers x from 200 to 300, so the tap does land on it and is ignored.
    toggles[2]->interactable = false;
    EventSystem::Current().Tap({250, 50});
    EXPECT_FALSE(toggles[2]->isOn());
}

TEST_F(EngineFixture, SliderValuesStayWithinTheirLimits) {
    auto& canvas = MakeCanvas(rt(), "Canvas");
    auto& slider = MakeImage(rt(), "Slider", canvas, {100, 100, 500, 40}).AddComponent<Slider>();
    std::vector<float> values;
    slider.onValueChanged.AddListener([&](float v) { values.push_back(v); });
    slider.SetWholeNumbers(true);
    slider.SetMaxValue(5);
    // With whole numbers 3.4 is rounded to 3 before listeners hear of it, so the list below holds
    // 3 and not 3.4.
    slider.SetValue(3.4f);
    EXPECT_EQ(slider.value(), 3);
    slider.SetValue(9);
    EXPECT_EQ(slider.value(), 5);
    slider.SetMaxValue(4);
    EXPECT_EQ(slider.value(), 4) << "a lower maximum pulls the value down";
    slider.SetValueWithoutNotify(1);
    // The 4 comes from lowering the maximum, which notifies like any other change. The silent 1 is
    // missing.
    EXPECT_EQ(values, (std::vector<float>{3, 5, 4}));

    EventSystem::Current().Drag({120, 120}, {600, 120}, 4);
    EXPECT_EQ(slider.value(), 4) << "dragged to the right end";
    // (300 - 100) / 500 = 0.4 of the width, and 0.4 * 4 = 1.6 rounds to 2.
    EventSystem::Current().Tap({300, 120});
    EXPECT_EQ(slider.value(), 2) << "pressed at 40% of the way";
}

TEST_F(EngineFixture, InputFieldTakesTypedTextUpToItsLimit) {
    auto& canvas = MakeCanvas(rt(), "Canvas");
    auto& field = MakeImage(rt(), "Name", canvas, {100, 100, 500, 80}).AddComponent<InputField>();
    MakeImage(rt(), "Elsewhere", canvas, {100, 500, 100, 100});
    field.SetCharacterLimit(5);
    std::vector<std::string> changes, ends;
    field.onValueChanged.AddListener([&](const std::string& t) { changes.push_back(t); });
    field.onEndEdit.AddListener([&](const std::string& t) { ends.push_back(t); });

    EventSystem::Current().Tap({150, 150});
    EXPECT_TRUE(field.isFocused());
    EXPECT_TRUE(field.TypeText("Añ"));
    // Only d, r and é still fit. The call returns true although the rest is dropped, and listeners
    // are told once for each character taken.
    EXPECT_TRUE(field.TypeText("dréas"));
    EXPECT_EQ(field.text(), "Añdré") << "five characters, counted as characters rather than bytes";
    EXPECT_EQ(changes, (std::vector<std::string>{"A", "Añ", "Añd", "Añdr", "Añdré"}));
    // é takes two bytes in UTF-8, so removing a single byte would leave a broken string.
    EXPECT_TRUE(field.Backspace());
    EXPECT_EQ(field.text(), "Añdr");

    EventSystem::Current().Tap({150, 550});
    EXPECT_FALSE(field.isFocused());
    EXPECT_EQ(ends, (std::vector<std::string>{"Añdr"})) << "a tap elsewhere ends the edit once";
    field.EndEdit();
    EXPECT_EQ(ends.size(), 1u);

    // The limit holds for text set from code as well.
    field.SetText("Bartholomew");
    EXPECT_EQ(field.text(), "Barth");
    field.interactable = false;
    EXPECT_FALSE(field.TypeText("x"));
    EXPECT_EQ(field.text(), "Barth");
}

TEST_F(EngineFixture, ImagesTakeTheirSpritesNativeSize) {
    auto& canvas = MakeCanvas(rt(), "Canvas");
    auto& o = MakeImage(rt(), "Face", canvas, {0, 0, 10, 10});
    auto& image = *o.GetComponent<Image>();
    auto& rect = *RectTransform::Of(o);
    rect.SetAnchors({0.2f, 0.2f}, {0.8f, 0.8f});
    SpriteSizeRegistry::Register("faces/happy", {64, 32});
    image.sprite = "faces/missing";
    // An unregistered sprite has no known size, so the call fails and leaves the stretched anchors
    // alone.
    EXPECT_FALSE(image.SetNativeSize());
    EXPECT_EQ(rect.anchorMax(), (Vector2{0.8f, 0.8f}));
    image.sprite = "faces/happy";
    EXPECT_TRUE(image.SetNativeSize());
    EXPECT_EQ(rect.size(), (Vector2{64, 32}));
    // The anchors must be brought together, since with stretched ones the size would also depend
    // on the parent.
    EXPECT_EQ(rect.anchorMax(), rect.anchorMin());

    rect.SetSizeDelta({100, 100});
    image.preserveAspect = true;
    // 64 x 32 is 2:1, so 100 of width allows 50 of height, centred with (100 - 50) / 2 = 25 above
    // and below.
    EXPECT_EQ(image.drawnRect(), (Rect{0, 25, 100, 50}));
    image.SetFillAmount(1.5f);
    EXPECT_EQ(image.fillAmount(), 1);
}

TEST_F(EngineFixture, LabelsEstimateTheirHeightFromTheVisibleText) {
    struct Case {
        const char* text;
        float width;
        float expectedHeight; // font size 20: glyphs 10 wide, lines 24 high
    };
    // "exactly ten" has 11 characters with its space, 110 wide, and wraps, while "ten chars!"
    // fills 100 exactly and does not. Color tags take no width. The text in "<not a tag>" does
    // count: with it the line is 190 wide and needs two lines, without it one would do.
    const Case cases[] = {
        {"", 100, 0},
        {"short", 100, 24},
        {"exactly ten", 100, 48},
        {"<color=#FF0000>ten chars!</color>", 100, 24},
        {"one\ntwo\nthree", 1000, 72},
        {"a <not a tag> stays", 100, 48},
    };
    auto& canvas = MakeCanvas(rt(), "Canvas");
    auto& label = Make("Label", &canvas).AddComponent<Text>();
    label.fontSize = 20;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        label.text = c.text;
        EXPECT_FLOAT_EQ(label.PreferredHeightFor(c.width), c.expectedHeight);
    }
    label.text = "<b>3</b> wins";
    EXPECT_EQ(label.text, "<b>3</b> wins") << "markup is kept as written";
    EXPECT_EQ(label.visibleText(), "3 wins");
}
