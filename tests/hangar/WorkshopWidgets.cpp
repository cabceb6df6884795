#include "tests/hangar/WorkshopWidgets.h"

#include "engine/Button.h"
#include "engine/Image.h"
#include "engine/LocalizedText.h"
#include "engine/RectTransform.h"
#include "engine/Text.h"
#include "hangar/workshop/ItemInstanceCard.h"
#include "hangar/workshop/ItemInstanceGroup.h"

namespace WorkshopTest {

using namespace Nimbrel;

namespace {
Engine::GameObject& Part(Engine::Runtime& rt, const std::string& name, Engine::GameObject& parent) {
    auto& o = rt.CreateObject(name, &parent);
    Engine::RectTransform::Ensure(o);
    return o;
}
} // namespace

void RegisterCardTemplate(Engine::Runtime& runtime) {
    Engine::Runtime* rt = &runtime;
    runtime.RegisterTemplate(kCardTemplate, [rt](Engine::GameObject& root) {
        Engine::RectTransform::Ensure(root);
        auto& card = root.AddComponent<Workshop::ItemInstanceCard>();
        auto& title = Part(*rt, "Title", root);
        card._titleContainer = &title;
        card._titleLabel = &Part(*rt, "Label", title).AddComponent<Engine::Text>();
        card._background = &root.AddComponent<Engine::Image>();
        card._slotSprite = "slot";
        card._emptySlotSprite = "empty-slot";
        auto& icon = Part(*rt, "Icon", root);
        card._icon = &icon.AddComponent<Engine::Image>();
        icon.SetActive(false);
        card._plusIcon = &Part(*rt, "Plus", root);
        auto& craft = Part(*rt, "Craft", root);
        card._craftObjects = &craft;
        auto& craftButton = Part(*rt, "CraftButton", craft);
        craftButton.AddComponent<Engine::Image>();
        card._craftButton = &craftButton.AddComponent<Engine::Button>();
        auto& pieces = Part(*rt, "Pieces", root);
        card._pieces = &pieces;
        card._piecesLabel = &Part(*rt, "Label", pieces).AddComponent<Engine::Text>();
        card._upgradeArrow = &Part(*rt, "Arrow", root);
        auto& upgrade = Part(*rt, "UpgradeButton", root);
        upgrade.AddComponent<Engine::Image>();
        card._upgradeButton = &upgrade.AddComponent<Engine::Button>();
        auto& use = Part(*rt, "UseButton", root);
        use.AddComponent<Engine::Image>();
        card._useButton = &use.AddComponent<Engine::Button>();
    });
}

Engine::GameObject& MakeGroup(Engine::Runtime& runtime, const std::string& name, Engine::GameObject* parent,
                              const ShapeDescriptors* shapes, const BalloonDescriptors* balloons,
                              const ModDescriptors* mods) {
    auto& root = runtime.CreateObject(name, parent);
    Engine::RectTransform::Ensure(root).SetSizeDelta({500, 190});
    auto& group = root.AddComponent<Workshop::ItemInstanceGroup>();
    auto& parts = Part(runtime, "Parts", root);
    group._partsInfo = &parts;
    group._partsCountLabel = &Part(runtime, "Count", parts).AddComponent<Engine::Text>();
    auto& title = Part(runtime, "Title", root);
    group._titleLabel = &title.AddComponent<Engine::Text>();
    group._titleLocalization = &title.AddComponent<Engine::LocalizedText>();
    group._titleImage = &Part(runtime, "TitleImage", root).AddComponent<Engine::Image>();
    group._formationImage = &Part(runtime, "Formation", root).AddComponent<Engine::Image>();
    group._cardsContainer = &Part(runtime, "Cards", root);
    group._cardTemplate = kCardTemplate;
    group._plusIcon = &Part(runtime, "Plus", root);
    group._minusIcon = &Part(runtime, "Minus", root);
    group._tintables = {&root.AddComponent<Engine::Image>()};
    group._shapeDescriptors = shapes;
    group._balloonDescriptors = balloons;
    group._modDescriptors = mods;
    return root;
}

ShapeDescriptors Shapes() {
    ShapeDescriptors shapes;
    shapes.map["hull-a"] = {{"hull-a-1", "hull-a-2"}, {"formation-a-1", "formation-a-2"}, {}, {}};
    return shapes;
}

BalloonDescriptors Balloons() {
    BalloonDescriptors balloons;
    BalloonDescriptor balloon;
    balloon.icon = "skill-a-icon";
    balloon.balloonImage = {"skill-a-1", "skill-a-2"};
    balloons.map["skill-a"] = balloon;
    return balloons;
}

ModDescriptors Mods() {
    ModDescriptors mods;
    mods.map["mod-speed"] = {"mod-speed-image", "mod-speed-clean", "mod-speed-big", {}};
    mods.map["mod-tiles"] = {"mod-tiles-image", "mod-tiles-clean", "mod-tiles-big", {}};
    return mods;
}

} // namespace WorkshopTest
