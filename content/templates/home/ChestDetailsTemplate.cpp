/*
 * Builds the chest popup on a canvas of its own: a backdrop, a panel, the chest with its title,
 * the list of contents and, at the bottom, either the open button or the rewarded-video area. The
 * ChestDetailsViewHandler receives the parts that change on screen, while Scene::ChestDetails
 * receives that handler, the video handler and the taps of the three buttons. The view is
 * therefore assembled first and the popup component added at the end.
 */
#include "content/templates/home/ChestDetailsTemplate.h"

#include "content/core/UiBuild.h"
#include "content/templates/home/ChestRackTemplate.h"
#include "content/templates/home/StoreTemplate.h"
#include "data/Descriptors.h"
#include "engine/Button.h"
#include "engine/Canvas.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/LocalizationParams.h"
#include "engine/LocalizedText.h"
#include "engine/Runtime.h"
#include "engine/Scene.h"
#include "engine/Text.h"
#include "engine/VerticalLayoutGroup.h"
#include "home/chests/ChestDetails.h"
#include "home/chests/ChestDetailsViewHandler.h"
#include "home/chests/ChestView.h"
#include "home/items/ItemQuantityListView.h"
#include "shell/services/RewardedVideoHandler.h"

#include <string>

namespace Nimbrel::Content {

namespace {

using UiBuild::Label;
using UiBuild::Picture;
using UiBuild::SizedChild;

// Above the home screen, beneath the chest opening popup that it leads to and the drop tables it opens.
constexpr int kSortingOrder = 7;

// Returns the LocalizedText so that callers can reach its object and put LocalizationParams beside
// it.
Engine::LocalizedText& TermLabel(Engine::Scene& scene, Engine::GameObject& parent, const std::string& name,
                                 Engine::Vector2 size, Engine::Vector2 position, const std::string& term) {
    auto& localized =
        Label(scene, parent, name, size, position).gameObject().AddComponent<Engine::LocalizedText>();
    localized.SetTerm(term);
    return localized;
}

Engine::Button& Tappable(Engine::Scene& scene, Engine::GameObject& parent, const char* name,
                         Engine::Vector2 size, Engine::Vector2 position, const char* sprite) {
    auto& object = SizedChild(scene, parent, name, size, position);
    Picture(object, sprite, true);
    return object.AddComponent<Engine::Button>();
}

// Connects a button to a ChestDetails method passed as a member pointer. The listener keeps a Ref
// to the popup and tests it at each tap, so a tap that finds it empty calls nothing.
template <class F> void OnTap(Engine::Button& button, Scene::ChestDetails& popup, F action) {
    Engine::Ref<Scene::ChestDetails> ref(&popup);
    button.onClick.AddListener(
        [ref, action] {
            if (auto* p = ref.get())
                (p->*action)();
        },
        &popup);
}

} // namespace

void BuildChestDetailsScene(Engine::Scene& scene) {
    auto& rt = Engine::Runtime::Current();
    auto& root = scene.CreateObject("ChestDetails");
    root.AddComponent<Engine::Canvas>().sortingOrder = kSortingOrder;
    auto& backdrop = scene.CreateObject("Backdrop", &root);
    UiBuild::Stretch(backdrop);
    // Covers the screen, so nothing beneath takes a tap while the popup is open.
    Picture(backdrop, "Sprites/Home/popup_backdrop", true);
    Picture(SizedChild(scene, root, "Panel", {960, 1400}, {0, 140}), "Sprites/Home/popup_panel");

    auto& view = root.AddComponent<Chest::View::ChestDetailsViewHandler>();
    view._titleLabel = &TermLabel(scene, root, "Title", {760, 100}, {0, 760}, "");
    auto& chest = SizedChild(scene, root, "Chest", {320, 300}, {0, 540});
    auto& chestView = chest.AddComponent<Chest::ChestView>();
    chestView._chestImage = &Picture(chest, "");
    chestView._chestArenaDescriptor = rt.LoadAsset<ChestArenaDescriptors>(ChestArenaDescriptorsAsset);
    // The rack's cards use Small with the same descriptors. They also set an arena label, which
    // this view leaves out because the popup has its title.
    chestView._chestImageType = ChestImageType::Large;
    view._chestView = &chestView;

    auto& list = SizedChild(scene, root, "Contents", {860, 480}, {0, 110});
    auto& layout = list.AddComponent<Engine::VerticalLayoutGroup>();
    layout.spacing = 10;
    layout.childAlignment = Engine::TextAnchor::UpperCenter;
    auto& quantities = list.AddComponent<Store::View::ItemQuantityListView>();
    quantities._itemDescriptors = rt.LoadAsset<ItemDescriptors>("Descriptors/StoreItems");
    quantities._dropTableDescriptors = rt.LoadAsset<DropTableDescriptors>("Descriptors/DropTables");
    // Only the template's name is stored, so the row template must be registered under it before
    // rows are made.
    quantities._rowTemplate = ItemQuantityRowTemplate;
    view._itemQuantityListView = &quantities;

    // The open button sits where the chest tutorial's hand points.
    auto& buttons = SizedChild(scene, root, "ChestButtons", {900, 160}, {0, -260});
    // On a screen 1920 high the centre is at 960, and 960 - 260 = 700, the y of
    // kTutorialChestOpenButton. Moving this row or the button means changing that point too.
    auto& open = Tappable(scene, buttons, "OpenButton", {420, 140}, {0, 0}, "Sprites/Home/button_green");
    TermLabel(scene, open.gameObject(), "Label", {400, 120}, {0, 0}, "CHEST_DETAILS_OPEN");
    view.ChestButtons = &buttons;

    // Shares its space with ChestButtons: this area covers -460 to -140 and the buttons -340 to
    // -180. Only one of them should be active at a time, which is why this one starts hidden.
    auto& reward = SizedChild(scene, root, "RewardView", {900, 320}, {0, -300});
    auto& nextKey = TermLabel(scene, reward, "NextKey", {800, 90}, {0, 90}, "CHEST_DETAILS_NEXT_KEY");
    // The parameters sit on the same object as the LocalizedText whose term they serve; the watch
    // label below is set up likewise.
    view._keyLabelParams = &nextKey.gameObject().AddComponent<Engine::LocalizationParams>();
    auto& watch = Tappable(scene, reward, "WatchButton", {460, 130}, {0, -60}, "Sprites/Home/button_video");
    auto& watchLabel =
        TermLabel(scene, watch.gameObject(), "Label", {440, 110}, {0, 0}, "CHEST_DETAILS_WATCH");
    view._rewardedTimeLabelParams = &watchLabel.gameObject().AddComponent<Engine::LocalizationParams>();
    view.RewardView = &reward;
    reward.SetActive(false);

    // Fits the panel's top right corner exactly: 420 + 60 = 480 is half the panel's width, and 780
    // + 60 = 840 is its top edge, 140 + 700.
    auto& close = Tappable(scene, root, "CloseButton", {120, 120}, {420, 780}, "Sprites/Home/button_close");

    auto& ads = scene.CreateObject("RewardedVideo", &root);
    auto& popup = root.AddComponent<Scene::ChestDetails>();
    popup._chestDetailsViewHandler = &view;
    popup._rewardedVideoHandler = &ads.AddComponent<Talvex::RewardedVideo::RewardedVideoHandler>();
    OnTap(open, popup, &Scene::ChestDetails::OnOpenButtonClick);
    OnTap(watch, popup, &Scene::ChestDetails::OnWatchRewardedVideoClick);
    OnTap(close, popup, &Scene::ChestDetails::OnCloseClick);
}

} // namespace Nimbrel::Content
