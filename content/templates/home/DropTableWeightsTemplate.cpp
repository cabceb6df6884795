/*
 * Registers the row template of the drop-table popup and builds the popup's scene. The row's
 * builder wires a view to its widgets and descriptor tables and sends taps on the row to that
 * view. The scene builder makes the backdrop, the list and the close button, then gives the popup
 * component the list and the row template's name. The list starts empty, and the template must be
 * registered before a row can be made from that name.
 */
#include "content/templates/home/DropTableWeightsTemplate.h"

#include "content/core/SharedAsset.h"
#include "content/core/UiBuild.h"
#include "data/DescriptorContent.h"
#include "engine/Button.h"
#include "engine/Canvas.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/LocalizedText.h"
#include "engine/Runtime.h"
#include "engine/Scene.h"
#include "engine/Text.h"
#include "engine/VerticalLayoutGroup.h"
#include "home/chests/DropItemView.h"
#include "home/chests/DropTableWeights.h"

#include <memory>

namespace Nimbrel::Content {

namespace {

using UiBuild::Picture;
using UiBuild::SizedChild;

// Above the chest details and the purchase confirmation that open it.
constexpr int kSortingOrder = 10;

} // namespace

void RegisterDropTableWeightsTemplates(Engine::Runtime& runtime) {
    auto items = SharedAsset(runtime, "Descriptors/Items", &DescriptorContent::Items);
    auto tables = SharedAsset(runtime, "Descriptors/DropTables", &DescriptorContent::DropTables);
    auto balloons = SharedAsset(runtime, "Descriptors/Balloons", &DescriptorContent::Balloons);
    auto shapes = SharedAsset(runtime, "Descriptors/Shapes", &DescriptorContent::Shapes);
    auto mods = SharedAsset(runtime, "Descriptors/Mods", &DescriptorContent::Mods);
    // The copy capture takes the five shared pointers along, so the tables outlive this method.
    // The view below stores plain pointers to them and relies on that ownership.
    runtime.RegisterTemplate(DropItemRowTemplate, [=](Engine::GameObject& root) {
        auto& scene = root.scene();
        UiBuild::Box(root, {0.5f, 1}, {0, 0}, {860, 150});
        // The row's own picture takes the taps for the button on the same object; the name and the
        // rate switch their raycasts off so as not to catch them first.
        Picture(root, "Sprites/Home/drop_row", true);
        auto& view = root.AddComponent<DropItemView>();
        view._icon = &Picture(SizedChild(scene, root, "Icon", {120, 120}, {-350, 0}), "");
        auto& name = SizedChild(scene, root, "Name", {440, 100}, {-40, 0});
        name.AddComponent<Engine::Text>().raycastTarget = false;
        view._name = &name.AddComponent<Engine::LocalizedText>();
        auto& rate = SizedChild(scene, root, "DropRate", {180, 100}, {320, 0});
        view._dropRate = &rate.AddComponent<Engine::Text>();
        view._dropRate->raycastTarget = false;
        // Sits on the icon's lower right corner: it spans -330 to -270 across, and the icon -410
        // to -290.
        auto& parts = SizedChild(scene, root, "Parts", {60, 60}, {-300, -40});
        Picture(parts, "Sprites/Home/parts_marker");
        // Hidden from the start, so a row shows no marker unless its object is activated later
        // through the view's pointer.
        parts.SetActive(false);
        view._partsObject = &parts;
        view._itemDescriptors = items.get();
        view._dropTableDescriptors = tables.get();
        view._skillDescriptor = balloons.get();
        view._hullDescriptors = shapes.get();
        view._modDescriptors = mods.get();
        Engine::Ref<DropItemView> ref(&view);
        root.AddComponent<Engine::Button>().onClick.AddListener(
            [ref] {
                if (ref)
                    ref->OnSelect();
            },
            &view);
    });
}

void BuildDropTableWeightsScene(Engine::Scene& scene) {
    auto& root = scene.CreateObject("DropTableWeights");
    root.AddComponent<Engine::Canvas>().sortingOrder = kSortingOrder;
    auto& backdrop = scene.CreateObject("Backdrop", &root);
    UiBuild::Stretch(backdrop);
    // Covers the screen, so nothing beneath takes a tap while the popup is open.
    Picture(backdrop, "Sprites/Home/popup_backdrop", true);
    // Eight rows fit: 8 x 150 plus 7 gaps of 10 make 1270 of the 1300 units.
    auto& list = SizedChild(scene, root, "List", {900, 1300}, {0, -60});
    auto& layout = list.AddComponent<Engine::VerticalLayoutGroup>();
    layout.spacing = 10;
    layout.childAlignment = Engine::TextAnchor::UpperCenter;
    // Stays clear of the list: the button's lower edge is at 720 - 60 = 660, the list's top at -60
    // + 650 = 590.
    auto& close = SizedChild(scene, root, "CloseButton", {120, 120}, {400, 720});
    Picture(close, "Sprites/Home/button_close", true);
    auto& button = close.AddComponent<Engine::Button>();

    auto& popup = root.AddComponent<DropTableWeights>();
    popup._rowTemplate = DropItemRowTemplate;
    popup._container = &list;
    Engine::Ref<DropTableWeights> ref(&popup);
    button.onClick.AddListener(
        [ref] {
            if (ref)
                ref->OnCloseClick();
        },
        &popup);
}

} // namespace Nimbrel::Content
