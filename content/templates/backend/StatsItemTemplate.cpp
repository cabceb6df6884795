/*
 * Builds the statistics row as a small tree of UI objects and registers that builder with the
 * runtime. The builder creates the picture and label children first, then adds the StatsItem
 * component and hands it pointers to them, so the finished row needs no lookup by name.
 */
#include "content/templates/backend/StatsItemTemplate.h"

#include "backend/StatsItem.h"
#include "content/core/UiBuild.h"
#include "engine/Image.h"
#include "engine/LocalizedText.h"
#include "engine/RectTransform.h"
#include "engine/Runtime.h"
#include "engine/Text.h"

namespace Nimbrel::Content {

namespace {
Engine::Text& Label(Engine::Scene& scene, Engine::GameObject& row, const char* name, Engine::Vector2 size,
                    Engine::Vector2 position) {
    auto& text = UiBuild::SizedChild(scene, row, name, size, position).AddComponent<Engine::Text>();
    text.raycastTarget = false;
    return text;
}

void BuildStatsItem(Engine::GameObject& row) {
    auto& scene = row.scene();
    // Taken as offsets between centres, the children fit the 600 width without overlap: the title
    // covers -200 to 60, the amount 90 to 190 and the new amount 200 to 300, the row's right edge.
    Engine::RectTransform::Ensure(row).SetSizeDelta({600, 90});
    auto& background = row.AddComponent<Engine::Image>();
    background.sprite = "stats_row";
    background.raycastTarget = false;
    auto& icon = UiBuild::SizedChild(scene, row, "Icon", {70, 70}, {-250, 0}).AddComponent<Engine::Image>();
    icon.raycastTarget = false;
    auto& title = Label(scene, row, "Title", {260, 80}, {-70, 0});
    auto& amount = Label(scene, row, "Amount", {100, 80}, {140, 0});
    auto& newAmount = Label(scene, row, "NewAmount", {100, 80}, {250, 0});

    auto& item = row.AddComponent<Crafting::StatsItem>();
    item.labelTitle = &title.gameObject().AddComponent<Engine::LocalizedText>();
    item.labelAmount = &amount;
    item.labelNewAmount = &newAmount;
    item.bgImage = &background;
    item.iconImage = &icon;
}
} // namespace

void RegisterStatsItemTemplate(Engine::Runtime& runtime) {
    runtime.RegisterTemplate(StatsItemTemplate, BuildStatsItem);
}

} // namespace Nimbrel::Content
