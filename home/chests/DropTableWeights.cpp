/*
 * Lists a drop table's entries as rows and lets a tap on a nested table swap the whole list for
 * that table's own entries. The scene context supplies the first list; each row reports its tap to
 * OnItemSelected, which calls SetItems again. Chances are therefore relative to the table on show,
 * not to the one it was opened from.
 */
#include "home/chests/DropTableWeights.h"

#include "engine/GameObject.h"
#include "engine/RequiredReference.h"
#include "engine/Runtime.h"
#include "home/chests/DropItemView.h"
#include "shell/scenes/SceneControl.h"

#include <algorithm>
#include <limits>

using Nimbrel::PlayFab::ChestDropItem;
using Nimbrel::PlayFab::ChestDropItemIdType;

void DropTableWeights::Awake() {
    Engine::RequireReference(*this, _container, "_container");
}

void DropTableWeights::OnSceneContext(std::shared_ptr<DropTableWeightsContext> given) {
    if (given)
        SetItems(given->item.Items);
}

void DropTableWeights::SetItems(const std::vector<ChestDropItem>& items) {
    auto& rt = Engine::Runtime::Current();
    for (auto* view : _views)
        rt.Destroy(&view->gameObject());
    _views.clear();
    // Summed wide: weights come from the backend and must not overflow a table's total.
    long long sum = 0;
    // Weights 3, 1 and -2 sum to 4, so their rows read 75.0%, 25.0% and 0.0%.
    for (const auto& entry : items)
        sum += std::max(0, entry.Weight);
    // The rows take an int, so a larger sum is capped first; casting it unchecked would give a
    // wrong, possibly negative total.
    const int total = static_cast<int>(std::min<long long>(sum, std::numeric_limits<int>::max()));
    Engine::Ref<DropTableWeights> self(this);
    for (const auto& entry : items) {
        auto* row = rt.Instantiate(_rowTemplate, _container);
        auto* view = row ? row->GetComponent<DropItemView>() : nullptr;
        if (!view)
            continue;
        view->SetItem(entry, total);
        view->OnSelected = [self](const ChestDropItem& item) {
            if (auto* popup = self.get())
                popup->OnItemSelected(item);
        };
        _views.push_back(view);
    }
}

void DropTableWeights::OnItemSelected(const ChestDropItem& item) {
    if (item.Type != ChestDropItemIdType::TableId)
        return;
    // Copied first: the rows, and the entry this refers to, go with the old table.
    const std::vector<ChestDropItem> nested = item.Items;
    SetItems(nested);
}

void DropTableWeights::OnCloseClick() {
    Talvex::SceneManagement::SceneControl::Instance()->UnloadPopupScene(
        Nimbrel::SceneManagement::SceneName::DROP_TABLE_WEIGHTS);
}
