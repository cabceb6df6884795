/*
 * Builds the three tutorial overlays, a dialog, a pointing hand and a spotlight, and registers
 * them as templates. Each builder makes a canvas with its own draw order, puts the controlling
 * components on one child that covers the canvas, then creates the pictures and texts and links
 * them into those components. The dialog and hand children are switched off as the last step, so a
 * new copy stays hidden until it is shown, while its root canvas stays active. The spotlight's
 * child is left active.
 */
#include "content/templates/shell/TutorialTemplates.h"

#include "content/core/UiBuild.h"
#include "engine/Button.h"
#include "engine/Canvas.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/LocalizedText.h"
#include "engine/RectTransform.h"
#include "engine/Runtime.h"
#include "engine/SpriteSizeRegistry.h"
#include "engine/Text.h"
#include "shell/tutorial/Dialog.h"
#include "shell/tutorial/DialogAnimation.h"
#include "shell/tutorial/DialogHandler.h"
#include "shell/tutorial/HandHelper.h"
#include "shell/tutorial/HandHelperHandler.h"
#include "shell/tutorial/HandTouchArea.h"
#include "shell/tutorial/Highlight.h"
#include "shell/tutorial/HighlightHandler.h"

#include <string>

namespace Nimbrel::Content {

namespace {

using Engine::GameObject;
using Engine::RectTransform;
using Engine::Vector2;
using UiBuild::Box;
using UiBuild::Child;
using UiBuild::Picture;
using UiBuild::Stretch;

// Overlays draw above every screen canvas.
constexpr int kDialogSorting = 50;
// The values 50, 55 and 60 put the dialog at the bottom, the spotlight over it and the hand on
// top. All three also lie above the shell's busy overlay at 20 and its message box at 30.
constexpr int kHighlightSorting = 55;
constexpr int kHandSorting = 60;

Engine::Text& Label(GameObject& o, int fontSize) {
    auto& text = o.AddComponent<Engine::Text>();
    text.fontSize = fontSize;
    text.raycastTarget = false;
    return text;
}

void BuildDialogCanvas(GameObject& root) {
    root.AddComponent<Engine::Canvas>().sortingOrder = kDialogSorting;

    auto& box = Child(root, "Dialog");
    Stretch(box);
    auto& dialog = box.AddComponent<Scene::Dialog>();
    auto& handler = box.AddComponent<Scene::DialogHandler>();
    auto& animation = box.AddComponent<Scene::DialogAnimation>();
    // Dialog reaches its handler and animation through these pointers, so both components are
    // added first.
    dialog.SetParts(&handler, &animation);

    auto& character = Child(box, "Character");
    Box(character, {1, 0}, {-260, 420}, {520, 760});
    animation.m_material = &Picture(character, "");
    animation.m_character = &character;
    handler.character = &character;
    // The handler and the animation are given the character, not the single bodies, so these are
    // reached as its children; keep their names, Body1 to Body9, and their order. All start
    // switched off, and each has a Face of its own that hides along with it.
    for (int body = 1; body <= 9; ++body) {
        auto& b = Child(character, "Body" + std::to_string(body));
        Stretch(b);
        Picture(b, "Tutorial/Characters/body_" + std::to_string(body));
        auto& face = Child(b, "Face");
        Box(face, {0.5f, 1}, {0, -140}, {220, 220});
        Picture(face, "");
        b.SetActive(false);
    }
    // The list counts from 0 and the sprite names from 1: faces[0] is face_1 and faces[29] is
    // face_30. The registered size equals the Face box, so a face set to its native size still
    // fits it.
    for (int face = 1; face <= 30; ++face) {
        const std::string sprite = "Tutorial/Faces/face_" + std::to_string(face);
        handler.faces.push_back(sprite);
        Engine::SpriteSizeRegistry::Register(sprite, {220, 220});
    }

    auto& nameTag = Child(box, "NameTag");
    Box(nameTag, {0, 0}, {260, 560}, {420, 90});
    animation.m_nameTag = &nameTag;
    auto& nameFrame = Child(nameTag, "NameFrame");
    Stretch(nameFrame);
    Picture(nameFrame, "Tutorial/name_frame");
    animation.m_nameFrame = &nameFrame;
    auto& nameBorder = Child(nameTag, "NameBorder");
    Stretch(nameBorder);
    Picture(nameBorder, "Tutorial/name_border");
    animation.m_nameBorder = &nameBorder;
    auto& name = Child(nameTag, "Name");
    Stretch(name);
    handler.characterName = &Label(name, 40);

    // Made after the character, so the text box covers the character where the two overlap.
    auto& dialogBox = Child(box, "DialogBox");
    Box(dialogBox, {0.5f, 0}, {0, 330}, {1000, 380});
    animation.m_dialogBox = &dialogBox;
    auto& dialogFrame = Child(dialogBox, "DialogFrame");
    Stretch(dialogFrame);
    Picture(dialogFrame, "Tutorial/dialog_frame");
    animation.m_dialogFrame = &dialogFrame;
    auto& dialogBorder = Child(dialogBox, "DialogBorder");
    Stretch(dialogBorder);
    Picture(dialogBorder, "Tutorial/dialog_border");
    animation.m_dialogBorder = &dialogBorder;
    auto& message = Child(dialogBox, "Message");
    Stretch(message);
    handler.message = &Label(message, 44);
    auto& arrow = Child(dialogBox, "Arrow");
    Box(arrow, {1, 0}, {-60, 50}, {60, 60});
    Picture(arrow, "Tutorial/dialog_arrow");
    animation.m_dialogArrow = &arrow;

    // Last, so that it lies on top and catches every tap on the box.
    auto& clickArea = Child(box, "ClickArea");
    Stretch(clickArea);
    auto& area = Picture(clickArea, "", true);
    area.color = Engine::Color(0, 0, 0, 0.4f);
    handler.clickArea = &area;
    handler.clickButton = &clickArea.AddComponent<Engine::Button>();

    box.SetActive(false);
}

void BuildHandCanvas(GameObject& root) {
    root.AddComponent<Engine::Canvas>().sortingOrder = kHandSorting;
    // Made under a screen's object: the blocker covers the screen there too, so a tap goes through
    // the touch area and the blocker to what lies beneath.
    Stretch(root);

    auto& handObject = Child(root, "Hand");
    Stretch(handObject);
    auto& handler = handObject.AddComponent<Scene::HandHelperHandler>();
    auto& hand = handObject.AddComponent<Scene::HandHelper>();
    hand.SetViewHandler(&handler);
    handler._spriteHandUp = kHandUpSprite;
    handler._spriteHandDown = kHandDownSprite;
    handler._spriteHandSelection = kHandSelectionSprite;
    // The three hand pictures are registered with the size of the pointer's box below, so changing
    // the picture does not change the size.
    for (const char* sprite : {kHandUpSprite, kHandDownSprite, kHandSelectionSprite})
        Engine::SpriteSizeRegistry::Register(sprite, {160, 200});

    auto& background = Child(handObject, "Background");
    Stretch(background);
    Picture(background, "", true).color = Engine::Color(0, 0, 0, 0.5f);
    handler.background = &background;

    auto& touch = Child(handObject, "Touch");
    Box(touch, {0.5f, 0.5f}, {0, 0}, {150, 150});
    // The colour has alpha 0, so the touch area cannot be seen. It lies above the dark background
    // because it is made after it.
    Picture(touch, "", true).color = Engine::Color::FromBytes(255, 0, 0, 0);
    touch.AddComponent<Scene::HandTouchArea>().hand = &hand;
    handler.touch = &touch;

    auto& pointer = Child(handObject, "Pointer");
    handler.target = &Box(pointer, {0.5f, 0.5f}, {0, 0}, {160, 200});
    Picture(pointer, kHandUpSprite);

    handObject.SetActive(false);
}

void BuildHighlightCanvas(GameObject& root) {
    root.AddComponent<Engine::Canvas>().sortingOrder = kHighlightSorting;

    auto& overlay = Child(root, "Highlight");
    Stretch(overlay);
    Picture(overlay, "", true).color = Engine::Color(0, 0, 0, 0.6f);
    auto& handler = overlay.AddComponent<Scene::HighlightHandler>();
    auto& highlight = overlay.AddComponent<Scene::Highlight>();
    // The button sits on the overlay itself, which covers the canvas. Continue below is a picture
    // without a button of its own, so this is the one button a tap can press here.
    highlight.overlayButton = &overlay.AddComponent<Engine::Button>();

    auto& spot = Child(overlay, "Spot");
    handler.spot = &Box(spot, {0.5f, 0.5f}, {0, 0}, {300, 300});
    Picture(spot, "Tutorial/spotlight");

    auto& message = Child(overlay, "Message");
    Box(message, {0.5f, 0.5f}, {0, 0}, {100, 100});
    handler.message = &Label(message, 44);
    // This message can be set by term; the dialog's texts are built without a LocalizedText.
    handler.messageLocalize = &message.AddComponent<Engine::LocalizedText>();

    auto& button = Child(overlay, "Continue");
    handler.button = &Box(button, {0.5f, 0}, {0, 200}, {200, 80});
    Picture(button, "Tutorial/continue");
}

} // namespace

// The names are the keys by which the overlays are requested. The two Hangar names reuse the same
// builders, so a change to the dialog or the hand shows up under both names.
void RegisterTutorialTemplates(Engine::Runtime& runtime) {
    runtime.RegisterTemplate("DialogCanvas", BuildDialogCanvas);
    runtime.RegisterTemplate("HandCanvas", BuildHandCanvas);
    // The home screen's popups point with the same hand.
    runtime.RegisterTemplate("HandCanvasHangar", BuildHandCanvas);
    runtime.RegisterTemplate("DialogCanvasHangar", BuildDialogCanvas);
    runtime.RegisterTemplate("HighlightCanvas", BuildHighlightCanvas);
}

} // namespace Nimbrel::Content
