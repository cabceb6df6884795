/*
 * Builds the home screen's object tree and hands the finished references to one Scene::Arena
 * component. BuildArenaSceneForHangar does the main work: it makes an inactive root, fills Arena's
 * fields from loaded assets and from the small builders above it, adds the tutorial steps, then
 * switches the root on. The top bar, league and level bar builders follow the same pattern on
 * their own object: off, children, component, references, on. The level-up panel is built the same
 * way but stays off. A new reference has to be set before the matching SetActive(true).
 */
#include "content/templates/home/ArenaScene.h"

#include "backend/LevelsInfo.h"
#include "backend/PlayFabDataAssets.h"
#include "backend/Profile.h"
#include "content/core/UiBuild.h"
#include "content/templates/backend/PlayFabTemplate.h"
#include "content/templates/battle/BoardContent.h"
#include "content/templates/home/ChestRackTemplate.h"
#include "content/templates/home/ChestUnlockTemplate.h"
#include "content/templates/home/RewardsHandlerTemplate.h"
#include "content/templates/missions/MissionAssets.h"
#include "data/Descriptors.h"
#include "engine/Button.h"
#include "engine/Canvas.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/LocalizedText.h"
#include "engine/RectTransform.h"
#include "engine/Runtime.h"
#include "engine/Scene.h"
#include "engine/Text.h"
#include "home/arena/Arena.h"
#include "home/arena/LeagueDetails.h"
#include "home/arena/LevelBar.h"
#include "home/arena/LevelUpView.h"
#include "home/chests/ChestContainer.h"
#include "home/chests/ChestItemTemplateDescriptor.h"
#include "shell/common/CachedParts.h"
#include "shell/scenes/SceneName.h"
#include "shell/tutorial/BaseMessagesDescriptor.h"

#include <memory>
#include <string>

namespace Nimbrel::Content {

namespace {

using UiBuild::Picture;
using UiBuild::SizedChild;

Engine::Text& Label(Engine::Scene& scene, Engine::GameObject& parent, const std::string& name,
                    Engine::Vector2 size, Engine::Vector2 position) {
    auto& text = SizedChild(scene, parent, name, size, position).AddComponent<Engine::Text>();
    text.alignment = Engine::TextAnchor::MiddleCenter;
    // Captions lie on top of buttons, so they must not catch the tap meant for the button beneath.
    text.raycastTarget = false;
    return text;
}

// A button anchored at a point of the screen, with its caption term (none for an icon).
Engine::Button& ScreenButton(Engine::Scene& scene, Engine::GameObject& canvas, const std::string& name,
                             Engine::Vector2 anchor, Engine::Vector2 position, Engine::Vector2 size,
                             const std::string& sprite, const std::string& term) {
    // The parent need not be the screen canvas: BuildLevelUp passes its panel, and the anchor then
    // refers to that panel.
    auto& object = scene.CreateObject(name, &canvas);
    UiBuild::Box(object, anchor, position, size);
    Picture(object, sprite, true);
    auto& button = object.AddComponent<Engine::Button>();
    // The caption takes the full size of its button so that the centred text lands in the middle;
    // the play button's label is 460 by 180, like the button itself. With an empty term no child
    // is made.
    if (!term.empty()) {
        auto& caption = Label(scene, object, "Label", size, {0, 0});
        caption.gameObject().AddComponent<Engine::LocalizedText>().SetTerm(term);
    }
    return button;
}

// Lays out name, trophies, gold and gems along one bar and wires them into a Profile. Positions
// count from the bar's centre, so a width of 1040 puts the edges at -520 and 520: the avatar
// reaches -450 - 60 = -510 and the gem store button 470 + 30 = 500. A new item has to fit between
// its neighbours within that range.
Scene::Profile& BuildTopBar(Engine::Scene& scene, Engine::GameObject& canvas) {
    auto& bar = scene.CreateObject("TopBar", &canvas);
    bar.SetActive(false); // wakes once its references are set
    UiBuild::Box(bar, {0.5f, 1}, {0, -80}, {1040, 140});
    // With its own canvas the bar is sorted apart from its place in the tree; BuildLevelUp uses
    // order 2 to cover it.
    bar.AddComponent<Engine::Canvas>().overrideSorting = true;
    Picture(bar, "Sprites/Home/top_bar");
    auto& avatar = SizedChild(scene, bar, "Avatar", {120, 120}, {-450, 0});
    Picture(avatar, "Sprites/Home/avatar", true);
    auto& name = Label(scene, bar, "Name", {260, 60}, {-260, 25});
    auto& trophiesIcon = SizedChild(scene, bar, "TrophiesIcon", {60, 60}, {-350, -35});
    Picture(trophiesIcon, "Sprites/Items/Trophies");
    auto& trophies = Label(scene, bar, "Trophies", {160, 50}, {-250, -35});
    auto& goldIcon = SizedChild(scene, bar, "GoldIcon", {70, 70}, {0, 0});
    Picture(goldIcon, "Sprites/Items/GO");
    auto& gold = Label(scene, bar, "Gold", {160, 60}, {100, 0});
    auto& goldStore = SizedChild(scene, bar, "GoldStoreButton", {60, 60}, {200, 0});
    Picture(goldStore, "Sprites/Home/plus", true);
    auto& gemIcon = SizedChild(scene, bar, "GemIcon", {70, 70}, {280, 0});
    Picture(gemIcon, "Sprites/Items/GE");
    auto& gems = Label(scene, bar, "Gems", {140, 60}, {370, 0});
    auto& gemStore = SizedChild(scene, bar, "GemStoreButton", {60, 60}, {470, 0});
    Picture(gemStore, "Sprites/Home/plus", true);

    // Comes after the children, since the fields below refer to them. The avatar and the two store
    // buttons get their Button component within these assignments, so removing one also removes
    // the button.
    auto& profile = bar.AddComponent<Scene::Profile>();
    profile._nameLabel = &name;
    profile._trophiesLabel = &trophies;
    profile._trophiesIcon = &Engine::RectTransform::Ensure(trophiesIcon);
    profile._goldLabel = &gold;
    profile._goldIcon = &Engine::RectTransform::Ensure(goldIcon);
    profile._goldStoreButton = &goldStore.AddComponent<Engine::Button>();
    profile._gemLabel = &gems;
    profile._gemIcon = &Engine::RectTransform::Ensure(gemIcon);
    profile._gemStoreButton = &gemStore.AddComponent<Engine::Button>();
    profile._avatarButton = &avatar.AddComponent<Engine::Button>();
    profile._communityUrl = kCommunityUrl;
    // The screen's root is still off when BuildArenaSceneForHangar calls this, so the bar wakes
    // together with the rest of the screen.
    bar.SetActive(true);
    return profile;
}

LeagueDetails& BuildLeague(Engine::Scene& scene, Engine::GameObject& canvas, PlayerInfo* player) {
    auto& league = scene.CreateObject("League", &canvas);
    league.SetActive(false);
    UiBuild::Box(league, {0.5f, 1}, {0, -260}, {400, 160});
    Picture(league, "Sprites/Home/league");
    auto& number = Label(scene, league, "ArenaNumber", {200, 80}, {0, 30});
    auto& range = Label(scene, league, "ArenaTrophies", {360, 50}, {0, -45});
    auto& details = league.AddComponent<LeagueDetails>();
    details._playerInfo = player;
    details._arenaNumberLabel = &number;
    details._arenaTrophiesLabel = &range;
    league.SetActive(true);
    return details;
}

// The experience bar as authored: it keeps this look, as nothing in the game drives it.
Arena::LevelBar& BuildLevelBar(Engine::Scene& scene, Engine::GameObject& canvas) {
    auto& runtime = Engine::Runtime::Current();
    auto& root = scene.CreateObject("LevelBar", &canvas);
    root.SetActive(false);
    UiBuild::Box(root, {0.5f, 1}, {0, -400}, {700, 90});
    Picture(root, "Sprites/Home/xp_bar");
    auto& barContainer = SizedChild(scene, root, "XpBar", {520, 40}, {0, 0});
    auto& fill = SizedChild(scene, barContainer, "Fill", {0, 40}, {0, 0});
    Picture(fill, "Sprites/Home/xp_fill");
    auto& fillRect = Engine::RectTransform::Ensure(fill);
    // Both anchors have x 0, so the fill hangs from the left edge of its container and its width
    // does not follow the container's. Vertically the anchors span the whole height, from 0 to 1.
    fillRect.SetAnchors({0, 0}, {0, 1});
    auto& reward = SizedChild(scene, root, "Reward", {80, 80}, {320, 0});
    auto& bar = root.AddComponent<Arena::LevelBar>();
    bar._rewardContainer = &reward;
    bar._xpBarContainer = &barContainer;
    bar._xpBarFill = &fillRect;
    bar._xpLabel = &Label(scene, barContainer, "Xp", {520, 40}, {0, 0});
    bar._levelLabel = &Label(scene, root, "Level", {120, 60}, {-300, 0});
    bar._nextLevelLabel = &Label(scene, root, "NextLevel", {120, 60}, {240, 0});
    bar._rewardImage = &Picture(reward, "");
    bar._itemDescriptors = runtime.LoadAsset<ItemDescriptors>(ItemDescriptorsAsset);
    bar._skillDescriptor = runtime.LoadAsset<BalloonDescriptors>(kBalloonDescriptorsAsset);
    bar._hullDescriptors = runtime.LoadAsset<ShapeDescriptors>(kShapeDescriptorsAsset);
    bar._modDescriptors = runtime.LoadAsset<ModDescriptors>(ModDescriptorsAsset);
    root.SetActive(true);
    return bar;
}

// Leaves the panel off: there is no SetActive(true) at the end, so it stays hidden until other
// code shows it. The view's fields are set while it is inactive.
LevelUpView& BuildLevelUp(Engine::Scene& scene, Engine::GameObject& canvas) {
    auto& panel = scene.CreateObject("LevelUp", &canvas);
    panel.SetActive(false);
    UiBuild::Stretch(panel);
    // Over the top bar and the rack, under the menu bar.
    auto& panelCanvas = panel.AddComponent<Engine::Canvas>();
    panelCanvas.overrideSorting = true;
    panelCanvas.sortingOrder = 2;
    Picture(panel, "Sprites/Home/popup_panel", true);
    auto& items = SizedChild(scene, panel, "Items", {800, 300}, {0, 0});
    auto& view = panel.AddComponent<LevelUpView>();
    view._itemsContainer = &items;
    view._chestItemDescriptor =
        Engine::Runtime::Current().LoadAsset<ChestItemTemplateDescriptor>(ChestItemTemplatesAsset);
    // The items box is 300 high around the centre and ends at -150, while this button's top is at
    // -300 + 60 = -240, which leaves 90 units between them.
    auto& ok = ScreenButton(scene, panel, "OkButton", {0.5f, 0.5f}, {0, -300}, {300, 120},
                            "Sprites/Home/button", "OK");
    // The listener holds a Ref instead of the view itself and tests it on each tap, so a tap that
    // finds the Ref empty does nothing.
    Engine::Ref<LevelUpView> ref(&view);
    ok.onClick.AddListener(
        [ref] {
            if (auto* v = ref.get())
                v->OnOkButtonClick();
        },
        &view);
    return view;
}

// Wraps one line of speech as a descriptor with a single entry holding a single message. Speaker,
// body and face are fixed here, so callers choose only the entry's id and the text term.
std::shared_ptr<Scene::BaseMessagesDescriptor> Dialogue(const std::string& id, const std::string& text) {
    auto dialogue = std::make_shared<Scene::BaseMessagesDescriptor>();
    Scene::MessageDescriptor entry;
    entry.id = id;
    entry.messages.push_back(
        {"tutorial_character_name", text, Scene::BODIES::BODY_1, Scene::FACES::FACE_1, false});
    // push_back copies the entry, so its id and messages must be complete before this line; later
    // changes to entry would not reach the dialogue.
    dialogue->descriptors.push_back(entry);
    return dialogue;
}

} // namespace

void BuildArenaScene(Engine::Scene& scene) {
    BuildArenaSceneForHangar(scene, true);
}

// RegisterChestRackTemplates has to run first, because BuildChestRack loads the error terms
// registered there. Arena is added before the widgets exist and gets its fields as each builder
// returns, which works because root is off the whole time.
void BuildArenaSceneForHangar(Engine::Scene& scene, bool craftTutorial) {
    auto& runtime = Engine::Runtime::Current();
    auto* assets = runtime.LoadAsset<PlayFab::PlayFabDataAssets>(kPlayFabDataAssetsPath);
    auto* player = runtime.LoadAsset<PlayerInfo>(PlayerInfoAsset);

    auto& root = scene.CreateObject("Arena");
    root.SetActive(false); // the screen wakes once the whole tree and its references are set
    auto& canvas = scene.CreateObject("Canvas", &root);
    canvas.AddComponent<Engine::Canvas>();
    UiBuild::Stretch(canvas);
    Picture(canvas, "Sprites/Home/background");

    auto& arena = root.AddComponent<Scene::Arena>();
    arena._playerInfo = player;
    // The deck held by the PlayFab data assets is preferred; if that asset did not load and the
    // pointer is null, the deck asset is loaded by its own name.
    arena._userDeck = assets ? assets->userDeck : runtime.LoadAsset<UserDeck>(UserDeckAsset);
    arena._cachedParts = runtime.LoadAsset<CachedParts>(CachedPartsAsset);
    arena._balloonDescriptor = runtime.LoadAsset<BalloonDescriptors>(kBalloonDescriptorsAsset);
    arena._profile = &BuildTopBar(scene, canvas);
    arena._leagueDetails = &BuildLeague(scene, canvas, player);
    arena._battleButton = &ScreenButton(scene, canvas, "PlayButton", {0.5f, 0}, {0, 1000}, {460, 180},
                                        "Sprites/Home/play", "ARENA_PLAY");
    arena._settingsButton = &ScreenButton(scene, canvas, "SettingsButton", {1, 1}, {-80, -260}, {110, 110},
                                          "Sprites/Home/settings", "");
    arena._newsButton =
        &ScreenButton(scene, canvas, "NewsButton", {1, 1}, {-80, -390}, {110, 110}, "Sprites/Home/news", "");
    arena._feedbackButton = &ScreenButton(scene, canvas, "CommunityButton", {0, 1}, {80, -260}, {110, 110},
                                          "Sprites/Home/community", "");
    arena._communityUrl = kCommunityUrl;
    arena._chestContainer = &BuildChestRack(scene, canvas);

    arena._levelsInfo = runtime.LoadAsset<PlayFab::LevelsInfo>(LevelsInfoAsset);
    arena._levelBar = &BuildLevelBar(scene, canvas);
    arena._levelUpView = &BuildLevelUp(scene, canvas);

    // The hand taps fixed screen points that do not follow the widgets. The first chest's y of 650
    // is the rack's 560 plus the chest panel's 90, so moving either one means changing the
    // constant too.
    arena._tutorHandDescriptors = {TapHandAt(kTutorialFirstChest), TapHandAt(kTutorialChestOpenButton)};
    arena._tutorDialogDescriptors = {
        Dialogue("tutorial_dialog_craft_open_chest", "TUTORIAL_ARENA_OPEN_CHEST")};
    // The hand step and its dialogue are added as a pair, and at the end, so the earlier steps
    // keep their places in both lists. With the flag there are three hand steps and two dialogues,
    // without it two and one.
    if (craftTutorial) {
        arena._tutorHandDescriptors.push_back(TapHandAt(kTutorialHangarButton));
        arena._tutorDialogDescriptors.push_back(
            Dialogue("tutorial_dialog_craft_draw_result", "TUTORIAL_ARENA_CRAFT"));
    }
    // Has to stay last: the tutorial lists above are part of what Arena must have before it wakes.
    root.SetActive(true);
}

} // namespace Nimbrel::Content
