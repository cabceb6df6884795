/*
 * Assembles the craft-result popup as an object tree and gives the popup component pointers to the
 * parts that change with the crafted item. Title, name and level are created without text, because
 * they depend on the item shown; the collect label has a fixed term. The three sounds are wired up
 * by a loop at the end.
 */
#include "content/templates/hangar/CraftAnimationTemplate.h"

#include "content/core/AudioClipTable.h"
#include "content/core/UiBuild.h"
#include "content/templates/hangar/HangarDescriptors.h"
#include "engine/AudioSource.h"
#include "engine/Button.h"
#include "engine/Canvas.h"
#include "engine/Image.h"
#include "engine/LocalizedText.h"
#include "engine/RectTransform.h"
#include "engine/Scene.h"
#include "engine/Text.h"
#include "hangar/common/CraftAnimation.h"

namespace Nimbrel::Content {

using UiBuild::SizedChild;

void BuildCraftAnimationScene(Engine::Scene& scene) {
    auto& root = scene.CreateObject("CraftAnimation");
    // Above the editor and the menu bar, below the message box.
    root.AddComponent<Engine::Canvas>().sortingOrder = 20;
    UiBuild::Stretch(root);
    auto& popup = root.AddComponent<Hangar::CraftAnimation>();
    // The popup gets raw pointers out of shared ones. They stay valid because
    // HangarDescriptorAssets keeps its owners in a static object that outlives the scene.
    const auto& descriptors = HangarDescriptorAssets();
    popup._shapeDescriptors = descriptors.shapes.get();
    popup._balloonDescriptors = descriptors.balloons.get();
    popup._modDescriptors = descriptors.mods.get();

    auto& shade = scene.CreateObject("Shade", &root);
    UiBuild::Stretch(shade);
    // An alpha of 180 out of 255 leaves the black shade about 71 percent opaque, so what lies
    // behind stays faintly visible.
    UiBuild::Picture(shade, "", true).color = Engine::Color::FromBytes(0, 0, 0, 180);

    auto& title = SizedChild(scene, root, "Title", {900, 120}, {0, 600});
    title.AddComponent<Engine::Text>().alignment = Engine::TextAnchor::MiddleCenter;
    popup._titleLabel = &title.AddComponent<Engine::LocalizedText>();

    auto& background = SizedChild(scene, root, "ItemBackground", {600, 600}, {0, 150});
    popup._itemBGImage = &UiBuild::Picture(background, "craft_item_background");
    // As a child of the background, the item is placed from the background's centre and moves with
    // it. 400 inside 600 leaves a margin of 100 on every side.
    auto& item = SizedChild(scene, background, "Item", {400, 400}, {0, 0});
    popup._itemImage = &UiBuild::Picture(item, "");

    auto& name = SizedChild(scene, root, "Name", {900, 100}, {0, -250});
    name.AddComponent<Engine::Text>().alignment = Engine::TextAnchor::MiddleCenter;
    popup._itemName = &name.AddComponent<Engine::LocalizedText>();
    auto& level = SizedChild(scene, root, "Level", {600, 80}, {0, -350});
    // The level is kept as plain Text, while title and name are kept as LocalizedText and so are
    // set through terms.
    popup._itemLevel = &level.AddComponent<Engine::Text>();
    popup._itemLevel->alignment = Engine::TextAnchor::MiddleCenter;

    auto& collect = SizedChild(scene, root, "CollectButton", {500, 160}, {0, -600});
    UiBuild::Picture(collect, "button_green", true);
    popup._collectButton = &collect.AddComponent<Engine::Button>();
    auto& collectLabel = SizedChild(scene, collect, "Label", {500, 160}, {0, 0});
    // The label covers the whole button, so it must not take pointer hits itself, or it would
    // stand between the press and the button.
    collectLabel.AddComponent<Engine::Text>().raycastTarget = false;
    collectLabel.AddComponent<Engine::LocalizedText>().SetTerm("COLLECT");

    // The three arrays run in parallel: i = 1 creates "ItemSound", gives it "sfx_craft_item" and
    // stores it in _itemAudioSource. A new sound needs an entry in each array at the same place
    // and a higher loop bound.
    const char* sounds[] = {"HammerSound", "ItemSound", "LabelSound"};
    const char* clips[] = {"sfx_craft_hammer", "sfx_craft_item", "sfx_craft_label"};
    Engine::AudioSource** sources[] = {&popup._hammerAudioSource, &popup._itemAudioSource,
                                       &popup._labelAudioSource};
    for (int i = 0; i < 3; ++i) {
        auto& sound = scene.CreateObject(sounds[i], &root);
        auto& source = sound.AddComponent<Engine::AudioSource>();
        // With this off, the sources stay silent when the scene opens and wait for an explicit
        // play.
        source.playOnAwake = false;
        source.clip = AudioClipOf(clips[i]);
        *sources[i] = &source;
    }
}

} // namespace Nimbrel::Content
