/*
 * Builds the chest opening popup and registers the templates its content is made from.
 * Registration has to run first: it stores the tile choice as a named asset, which the scene
 * builder then loads by the same name. The scene builder creates the widgets, then adds the popup
 * component to the root and hands it pointers to them. No line or tile is created here; the popup
 * receives the line template's name and the tile choice instead.
 */
#include "content/templates/home/ChestUnlockTemplate.h"

#include "content/core/AnimatorTable.h"
#include "content/core/AudioClipTable.h"
#include "content/core/SharedAsset.h"
#include "content/core/UiBuild.h"
#include "content/templates/missions/MissionAssets.h"
#include "data/DescriptorContent.h"
#include "engine/Animator.h"
#include "engine/AudioSource.h"
#include "engine/Button.h"
#include "engine/Canvas.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/LocalizedText.h"
#include "engine/RectTransform.h"
#include "engine/Runtime.h"
#include "engine/Scene.h"
#include "engine/Text.h"
#include "engine/VerticalLayoutGroup.h"
#include "home/chests/ChestItem.h"
#include "home/chests/ChestItemTemplateDescriptor.h"
#include "home/chests/ChestUnlockHangar.h"
#include "shell/common/VFXEventDispatcher.h"

#include <memory>
#include <string>

namespace Nimbrel::Content {

namespace {

using UiBuild::Picture;
using UiBuild::SizedChild;

// Above the home screen and the details popup beneath.
constexpr int kSortingOrder = 9;

// Both currency codes lead to the same template, so a further currency can reuse it with one more
// pair here.
ChestItemTemplateDescriptor TileChoice() {
    ChestItemTemplateDescriptor d;
    d.chestItemDefault = ChestItemDefaultTemplate;
    // Every currency the backend grants needs its tile.
    d.map = {{"GO", ChestItemCurrencyTemplate}, {"GE", ChestItemCurrencyTemplate}};
    return d;
}

// Shared ownership of the four descriptor tables. Each tile template's lambda holds a copy, which
// keeps the tables alive for the raw pointers that BuildTile puts into the tiles.
struct TileAssets {
    std::shared_ptr<const ItemDescriptors> items;
    std::shared_ptr<const BalloonDescriptors> balloons;
    std::shared_ptr<const ShapeDescriptors> shapes;
    std::shared_ptr<const ModDescriptors> mods;
};

// The two tile templates differ in the frame sprite alone. Measured from the container's centre,
// the icon spans -195 to -45 across and the texts -50 to 190, inside the frame's -210 to 210. The
// name covers 5 to 75 in height and the amount -75 to -5, so the two texts stay 10 apart.
void BuildTile(Engine::GameObject& root, const TileAssets& assets, const char* frame) {
    auto& scene = root.scene();
    UiBuild::Box(root, {0.5f, 0.5f}, {0, 0}, {420, 200});
    auto& container = SizedChild(scene, root, "Container", {420, 200}, {0, 0});
    Picture(container, frame);
    auto& icon = SizedChild(scene, container, "Icon", {150, 150}, {-120, 0});
    auto& image = Picture(icon, "");
    auto& name = SizedChild(scene, container, "Name", {240, 70}, {70, 40});
    name.AddComponent<Engine::Text>().raycastTarget = false;
    auto& localized = name.AddComponent<Engine::LocalizedText>();
    auto& amount = SizedChild(scene, container, "Amount", {240, 70}, {70, -40});
    auto& amountText = amount.AddComponent<Engine::Text>();
    amountText.raycastTarget = false;

    auto& tile = root.AddComponent<ChestItem>();
    tile._container = &container;
    tile._icon = &image;
    tile._name = &localized;
    tile._amount = &amountText;
    // The tile gets plain pointers and owns none of the tables, so some shared owner has to last
    // as long as the tile does.
    tile._itemDescriptors = assets.items.get();
    tile._skillDescriptor = assets.balloons.get();
    tile._hullDescriptors = assets.shapes.get();
    tile._modDescriptors = assets.mods.get();
}

} // namespace

void RegisterChestUnlockTemplates(Engine::Runtime& runtime) {
    TileAssets assets{SharedAsset(runtime, "Descriptors/Items", &DescriptorContent::Items),
                      SharedAsset(runtime, "Descriptors/Balloons", &DescriptorContent::Balloons),
                      SharedAsset(runtime, "Descriptors/Shapes", &DescriptorContent::Shapes),
                      SharedAsset(runtime, "Descriptors/Mods", &DescriptorContent::Mods)};
    // The returned pointer is dropped, since the choice is needed again only by its key when the
    // scene is built.
    SharedAsset(runtime, ChestItemTemplatesAsset, &TileChoice);
    runtime.RegisterTemplate(ChestUnlockLineTemplate, [](Engine::GameObject& root) {
        // Wide enough for two tiles side by side: 2 x 420 = 840 of 900.
        UiBuild::Box(root, {0.5f, 0.5f}, {0, 0}, {900, 270});
    });
    // Captured by value because the builder can run after this method has returned; a reference to
    // the local would dangle by then.
    runtime.RegisterTemplate(ChestItemDefaultTemplate, [assets](Engine::GameObject& root) {
        BuildTile(root, assets, "Sprites/Home/chest_item_frame");
    });
    runtime.RegisterTemplate(ChestItemCurrencyTemplate, [assets](Engine::GameObject& root) {
        BuildTile(root, assets, "Sprites/Home/chest_currency_frame");
    });
}

void BuildChestUnlockScene(Engine::Scene& scene) {
    auto& rt = Engine::Runtime::Current();
    auto& root = scene.CreateObject("ChestUnlock");
    root.AddComponent<Engine::Canvas>().sortingOrder = kSortingOrder;
    auto& backdrop = scene.CreateObject("Backdrop", &root);
    UiBuild::Stretch(backdrop);
    // Covers the screen, so nothing beneath takes a tap while the popup is open.
    Picture(backdrop, "Sprites/Home/popup_backdrop", true);

    auto& effect = SizedChild(scene, root, "OpeningEffect", {700, 700}, {0, 350});
    Picture(effect, "Sprites/Chests/common");
    auto& dispatcher = effect.AddComponent<VFXEventDispatcher>();
    effect.AddComponent<Engine::Animator>(Animator(kChestAnimators, "ChestOpening"));
    auto& sound = effect.AddComponent<Engine::AudioSource>();
    sound.clip = AudioClipOf("chest-open");
    // Keeps the clip silent when the object comes up; the popup holds the source and decides when
    // it sounds.
    sound.playOnAwake = false;

    auto& content = SizedChild(scene, root, "Content", {900, 900}, {0, -150});
    auto& layout = content.AddComponent<Engine::VerticalLayoutGroup>();
    // Three lines fit the container: 3 x 270 plus two gaps of 20 make 850 of its 900 units.
    layout.spacing = 20;
    layout.childAlignment = Engine::TextAnchor::UpperCenter;

    // Clear of the menu bar, which draws over the popups at the foot of the screen.
    auto& collect = SizedChild(scene, root, "CollectButton", {420, 140}, {0, -600});
    Picture(collect, "Sprites/Home/button_green", true);
    auto& label = SizedChild(scene, collect, "Label", {400, 120}, {0, 0});
    label.AddComponent<Engine::Text>().raycastTarget = false;
    label.AddComponent<Engine::LocalizedText>().SetTerm("CHEST_COLLECT");
    auto& button = collect.AddComponent<Engine::Button>();

    auto& popup = root.AddComponent<Scene::ChestUnlockHangar>();
    popup._contentContainer = &content;
    popup._lineItem = ChestUnlockLineTemplate;
    popup._buttonCollect = &collect;
    popup._eventDispatcher = &dispatcher;
    popup._chestAudioSource = &sound;
    popup._chestItemDescriptor = rt.LoadAsset<ChestItemTemplateDescriptor>(ChestItemTemplatesAsset);
    // Read once the button has its size and place, because the tutorial's hand is put at the
    // centre of this rectangle. The position is taken a single time, so code that moves the button
    // later has to set the sequence again.
    const Engine::Rect target = Engine::RectTransform::Ensure(collect).screenRect();
    popup._tutorChestCollectSequence = TapHandAt(target.center());
    // The listener tests this reference on each tap, so a tap that arrives after the popup is gone
    // does nothing instead of calling through a dead pointer.
    Engine::Ref<Scene::ChestUnlockHangar> ref(&popup);
    button.onClick.AddListener(
        [ref] {
            if (ref)
                ref->CollectAll();
        },
        &popup);
}

} // namespace Nimbrel::Content
