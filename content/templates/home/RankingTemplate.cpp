/*
 * Builds the ranking screen and registers the two row templates of its list. Both templates go
 * through one row builder and differ in the frame. The podium's three items are created with the
 * scene and stored in the view in order of place, while list rows are made later from the template
 * names the view receives. The screen component on the same root holds the view and takes the
 * close tap.
 */
#include "content/templates/home/RankingTemplate.h"

#include "content/core/UiBuild.h"
#include "engine/Button.h"
#include "engine/Canvas.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/RectTransform.h"
#include "engine/Runtime.h"
#include "engine/Scene.h"
#include "engine/ScrollRect.h"
#include "engine/Text.h"
#include "engine/VerticalLayoutGroup.h"
#include "home/ranking/Ranking.h"
#include "home/ranking/RankingItem.h"
#include "home/ranking/RankingView.h"

namespace Nimbrel::Content {

namespace {

using UiBuild::Label;
using UiBuild::Picture;
using UiBuild::SizedChild;

constexpr float kRowHeight = 140;

// The columns run left to right without touching: position -460 to -340, avatar -315 to -205, name
// -190 to 230 and trophies 260 to 460, inside a row that reaches from -480 to 480.
void BuildRow(Engine::GameObject& root, const char* frame) {
    auto& scene = root.scene();
    UiBuild::Box(root, {0.5f, 1}, {0, 0}, {960, kRowHeight});
    Picture(root, frame);
    auto& item = root.AddComponent<RankingItem>();
    item.position = &Label(scene, root, "Position", {120, 100}, {-400, 0});
    auto& avatar = SizedChild(scene, root, "Avatar", {110, 110}, {-260, 0});
    item.profileImage = &Picture(avatar, "Sprites/Home/avatar_default");
    item.name = &Label(scene, root, "Name", {420, 100}, {20, 0});
    item.trophies = &Label(scene, root, "Trophies", {200, 100}, {360, 0});
}

} // namespace

void RegisterRankingTemplates(Engine::Runtime& runtime) {
    runtime.RegisterTemplate(RankingGeneralRowTemplate,
                             [](Engine::GameObject& root) { BuildRow(root, "Sprites/Home/ranking_row"); });
    runtime.RegisterTemplate(RankingPlayerRowTemplate, [](Engine::GameObject& root) {
        BuildRow(root, "Sprites/Home/ranking_row_player");
    });
}

void BuildRankingScene(Engine::Scene& scene) {
    auto& root = scene.CreateObject("Ranking");
    root.AddComponent<Engine::Canvas>().sortingOrder = 2;
    auto& backdrop = scene.CreateObject("Background", &root);
    UiBuild::Stretch(backdrop);
    Picture(backdrop, "Sprites/Home/ranking_background", true);

    // Added ahead of the widgets because the podium loop already appends to its list; the
    // remaining fields are set once the list exists.
    auto& view = root.AddComponent<RankingView>();
    auto& podium = SizedChild(scene, root, "Podium", {1000, 520}, {0, 600});
    // Indexed by rank: the first place stands in the middle, 80 units higher, the second to its
    // left and the third to its right. Slots 300 wide at a distance of 330 leave gaps of 30.
    const Engine::Vector2 places[] = {{0, 60}, {-330, -20}, {330, -20}};
    for (int i = 0; i < 3; ++i) {
        auto& slot = SizedChild(scene, podium, "Place" + std::to_string(i + 1), {300, 420}, places[i]);
        auto& item = slot.AddComponent<RankingItem>();
        auto& avatar = SizedChild(scene, slot, "Avatar", {180, 180}, {0, 80});
        item.profileImage = &Picture(avatar, "");
        // The podium shows no picture until the board has answered.
        avatar.SetActive(false);
        item.name = &Label(scene, slot, "Name", {300, 80}, {0, -60});
        item.trophies = &Label(scene, slot, "Trophies", {300, 80}, {0, -140});
        // The order of appending is the order of rank, so index 0 has to stay the first place.
        view._topItems.push_back(&item);
    }

    auto& list = SizedChild(scene, root, "List", {1000, 1100}, {0, -300});
    Picture(list, "Sprites/Home/ranking_list", true);
    auto& content = scene.CreateObject("Content", &list);
    // Starts with no height, as there are no rows yet.
    auto& contentRect = UiBuild::Box(content, {0.5f, 1}, {0, 0}, {960, 0});
    // With the pivot on the top edge, added height extends downwards and the first row stays put.
    // Ten rows of 140 make 1400 units, of which 300 lie beyond the 1100 of the list and are
    // reached by scrolling.
    contentRect.SetPivot({0.5f, 1});
    auto& layout = content.AddComponent<Engine::VerticalLayoutGroup>();
    layout.childAlignment = Engine::TextAnchor::UpperCenter;
    auto& scroll = list.AddComponent<Engine::ScrollRect>();
    scroll.horizontal = false;
    scroll.SetContent(&contentRect);

    auto& close = SizedChild(scene, root, "CloseButton", {120, 120}, {440, 880});
    Picture(close, "Sprites/Home/button_close", true);
    auto& button = close.AddComponent<Engine::Button>();

    view._generalRankItem = RankingGeneralRowTemplate;
    view._playerRankItem = RankingPlayerRowTemplate;
    view._rankingContainer = &content;
    view._scrollRect = &scroll;
    view._defaultProfileSprite = "Sprites/Home/avatar_default";

    auto& screen = root.AddComponent<Scene::Ranking>();
    screen._viewHandler = &view;
    Engine::Ref<Scene::Ranking> ref(&screen);
    button.onClick.AddListener(
        [ref] {
            if (ref)
                ref->OnCloseButtonClick();
        },
        &screen);
}

} // namespace Nimbrel::Content
