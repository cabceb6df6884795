/*
 * Registers the news item template and builds the news popup. Control is split between two
 * components on the root: the view handler holds the widgets and the item template's name, while
 * the screen component holds the handler and receives the close tap. The list is built empty, and
 * the template has to be registered before the handler can make items from its name.
 */
#include "content/templates/home/NewsTemplate.h"

#include "content/core/UiBuild.h"
#include "engine/Button.h"
#include "engine/Canvas.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/RectTransform.h"
#include "engine/Runtime.h"
#include "engine/Scene.h"
#include "engine/Text.h"
#include "engine/VerticalLayoutGroup.h"
#include "home/news/News.h"
#include "home/news/NewsItem.h"
#include "home/news/NewsScreenViewHandler.h"

namespace Nimbrel::Content {

namespace {

using UiBuild::Label;
using UiBuild::Picture;
using UiBuild::SizedChild;

// Above the home screen and its menu bar.
constexpr int kSortingOrder = 8;

} // namespace

void RegisterNewsTemplates(Engine::Runtime& runtime) {
    runtime.RegisterTemplate(NewsItemTemplate, [](Engine::GameObject& root) {
        auto& scene = root.scene();
        // Title, picture and body meet edge to edge, from 270 down to 190, -70 and -190. The
        // button ends at -270, which leaves 10 units free above and below the stack in a height of
        // 560.
        UiBuild::Box(root, {0.5f, 1}, {0, 0}, {900, 560});
        auto& item = root.AddComponent<NewsItem>();
        item.title = &Label(scene, root, "Title", {860, 80}, {0, 230});
        auto& picture = SizedChild(scene, root, "Image", {860, 260}, {0, 60});
        // The placeholder fills the picture's space until the item's image is given another
        // sprite.
        item.image = &Picture(picture, NewsPicturePlaceholder);
        auto& body = Label(scene, root, "Body", {860, 120}, {0, -130});
        item.body = &body;
        auto& action = SizedChild(scene, root, "CallToAction", {420, 90}, {0, -225});
        Picture(action, "Sprites/Home/button_green", true);
        Label(scene, action, "Label", {400, 100}, {0, 0}).text = "Open";
        // No listener is attached here, so the button does nothing until code holding the item
        // adds one.
        item.callToAction = &action.AddComponent<Engine::Button>();
    });
}

void BuildNewsScene(Engine::Scene& scene) {
    auto& root = scene.CreateObject("News");
    root.AddComponent<Engine::Canvas>().sortingOrder = kSortingOrder;
    auto& background = scene.CreateObject("Background", &root);
    UiBuild::Stretch(background);
    // Covers the screen, so nothing beneath takes a tap while the popup is open.
    Picture(background, "Sprites/Home/popup_backdrop", true);

    // Two items take 2 x 560 + 30 = 1150 of the 1500 units.
    auto& list = SizedChild(scene, root, "List", {960, 1500}, {0, -50});
    auto& layout = list.AddComponent<Engine::VerticalLayoutGroup>();
    layout.spacing = 30;
    layout.childAlignment = Engine::TextAnchor::UpperCenter;

    // Left active, so the spinner shows from the moment the scene is built; the handler gets the
    // object and can switch it off.
    auto& loading = SizedChild(scene, root, "Loading", {200, 200}, {0, 0});
    Picture(loading, "Sprites/Shell/loading_spinner");

    auto& close = SizedChild(scene, root, "CloseButton", {120, 120}, {440, 880});
    Picture(close, "Sprites/Home/button_close", true);
    auto& button = close.AddComponent<Engine::Button>();

    auto& view = root.AddComponent<NewsScreenViewHandler>();
    view.newsBg = &background;
    view.newsItemTemplate = NewsItemTemplate;
    view.newsContainer = &list;
    view.loadingContainer = &loading;

    auto& screen = root.AddComponent<Scene::News>();
    screen._viewHandler = &view;
    Engine::Ref<Scene::News> ref(&screen);
    button.onClick.AddListener(
        [ref] {
            if (ref)
                ref->OnCloseButtonClick();
        },
        &screen);
}

} // namespace Nimbrel::Content
