/*
 * Builds the views that show a won reward and the handler that queues them.
 * RegisterRewardTemplates puts the descriptor tables and three template functions into the
 * runtime, and a template function runs when its path is instantiated, filling the root it is
 * given. The three views share one layout from BuildParts and differ in their component and
 * descriptor table. BuildRewardsHandler then creates the tagged object whose handler maps a reward
 * type to a template path, so the templates must be registered before the handler shows anything.
 */
#include "content/templates/home/RewardsHandlerTemplate.h"

#include "content/core/UiBuild.h"
#include "content/templates/backend/PlayFabTemplate.h"
#include "content/templates/home/ChestRackTemplate.h"
#include "data/DescriptorContent.h"
#include "data/PlayerInfo.h"
#include "engine/Canvas.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/LocalizedText.h"
#include "engine/RectTransform.h"
#include "engine/Runtime.h"
#include "engine/Scene.h"
#include "engine/Text.h"
#include "home/rewards/ChestRewardView.h"
#include "home/rewards/CurrencyRewardView.h"
#include "home/rewards/RewardsHandler.h"
#include "home/rewards/StatisticRewardView.h"

#include <memory>
#include <string>

namespace Nimbrel::Content {

namespace {

using UiBuild::Picture;
using UiBuild::SizedChild;

// Plain pointers to components that belong to the built objects; the struct just carries them from
// BuildParts to the view that keeps them.
struct ViewParts {
    Engine::Image* icon = nullptr;
    Engine::LocalizedText* name = nullptr;
    Engine::Text* amount = nullptr;
};

// An icon with its name above and its amount below; none of it takes taps.
ViewParts BuildParts(Engine::GameObject& root, Engine::Vector2 iconSize) {
    auto& scene = root.scene();
    UiBuild::Box(root, {0.5f, 0.5f}, {0, 0}, {220, 260});
    ViewParts parts;
    parts.icon = &Picture(SizedChild(scene, root, "Icon", iconSize, {0, 0}), "");
    // The box is 260 high, so it ends 130 above its centre; a name 50 high placed at 105 reaches
    // exactly there, and the amount mirrors it at the bottom.
    auto& name = SizedChild(scene, root, "Name", {220, 50}, {0, 105});
    name.AddComponent<Engine::Text>().raycastTarget = false;
    parts.name = &name.AddComponent<Engine::LocalizedText>();
    auto& amount = SizedChild(scene, root, "Amount", {220, 50}, {0, -105});
    parts.amount = &amount.AddComponent<Engine::Text>();
    parts.amount->raycastTarget = false;
    return parts;
}

// Looked up when a view is built and not when its template is registered, so the table has to be
// in the runtime by the first instantiation.
const ItemDescriptors* Items() {
    return Engine::Runtime::Current().LoadAsset<ItemDescriptors>(ItemDescriptorsAsset);
}

void BuildCurrencyView(Engine::GameObject& root) {
    auto parts = BuildParts(root, {120, 120});
    auto& view = root.AddComponent<Common::CurrencyRewardView>();
    view._icon = parts.icon;
    view._name = parts.name;
    view._amount = parts.amount;
    view._itemDescriptors = Items();
}

void BuildStatisticView(Engine::GameObject& root) {
    auto parts = BuildParts(root, {120, 120});
    auto& view = root.AddComponent<Common::StatisticRewardView>();
    view._icon = parts.icon;
    view._name = parts.name;
    view._amount = parts.amount;
    view._itemDescriptors = Items();
}

void BuildChestView(Engine::GameObject& root) {
    auto parts = BuildParts(root, {200, 180});
    auto& view = root.AddComponent<Common::ChestRewardView>();
    view._imageType = Common::ItemImageType::SMALL;
    view._icon = parts.icon;
    // The label above the icon serves as the arena text here, where the other two views use it for
    // the name.
    view._arena = parts.name;
    view._amount = parts.amount;
    view._chestArenaDescriptor =
        Engine::Runtime::Current().LoadAsset<ChestArenaDescriptors>(ChestArenaDescriptorsAsset);
}

} // namespace

void RegisterRewardTemplates(Engine::Runtime& runtime) {
    // A table that is already registered is kept, so views built earlier and later read the same
    // one.
    if (!runtime.LoadAsset<ItemDescriptors>(ItemDescriptorsAsset))
        runtime.RegisterAsset(ItemDescriptorsAsset,
                              std::make_shared<ItemDescriptors>(DescriptorContent::Items()));
    if (!runtime.LoadAsset<ChestArenaDescriptors>(ChestArenaDescriptorsAsset))
        runtime.RegisterAsset(ChestArenaDescriptorsAsset,
                              std::make_shared<ChestArenaDescriptors>(DescriptorContent::ChestArenas()));
    runtime.RegisterTemplate(CurrencyRewardViewTemplate, BuildCurrencyView);
    runtime.RegisterTemplate(StatisticRewardViewTemplate, BuildStatisticView);
    runtime.RegisterTemplate(ChestRewardViewTemplate, BuildChestView);
}

Common::RewardsHandler& BuildRewardsHandler(Engine::Scene& scene) {
    auto& runtime = Engine::Runtime::Current();
    auto& root = scene.CreateObject("RewardsHandler");
    root.SetTag(Common::RewardsHandler::Tag);
    root.AddComponent<Engine::Canvas>().sortingOrder = RewardViewsSortingOrder;
    auto& content = UiBuild::Child(root, "Content");
    UiBuild::Stretch(content);
    auto& handler = root.AddComponent<Common::RewardsHandler>();
    // Gold and gems share one view, and trophies have the statistic view. A reward type missing
    // from this map has no template to be shown with.
    handler._viewTemplates = {
        {Common::RewardType::GOLD, CurrencyRewardViewTemplate},
        {Common::RewardType::GEM, CurrencyRewardViewTemplate},
        {Common::RewardType::PLAYER_TROPHIES, StatisticRewardViewTemplate},
        {Common::RewardType::CHEST, ChestRewardViewTemplate},
    };
    handler._contentTransfrom = &content;
    handler._playerInfo = runtime.LoadAsset<PlayerInfo>(PlayerInfoAsset);
    return handler;
}

} // namespace Nimbrel::Content
