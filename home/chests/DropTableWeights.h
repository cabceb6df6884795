#pragma once

#include "home/chests/DropTableWeightsContext.h"
#include "shell/scenes/SceneBase.h"

#include <string>
#include <vector>

class DropItemView;
namespace Engine {
class GameObject;
}

// DROP_TABLE_WEIGHTS: one drop table's entries with their chances; a nested table replaces the rows.
class DropTableWeights : public Talvex::SceneManagement::SceneBase<DropTableWeightsContext> {
public:
    // Set on the template.
    std::string _rowTemplate;
    Engine::GameObject* _container = nullptr;

    void OnSceneContext(std::shared_ptr<DropTableWeightsContext> given) override;
    void SetItems(const std::vector<Nimbrel::PlayFab::ChestDropItem>& items);
    void OnItemSelected(const Nimbrel::PlayFab::ChestDropItem& item);
    void OnCloseClick();

    const std::vector<DropItemView*>& views() const { return _views; }

protected:
    void Awake() override;

private:
    std::vector<DropItemView*> _views;
};
