#pragma once

#include "backend/ChestRecords.h"
#include "engine/Component.h"

#include <functional>
#include <string>

namespace Engine {
class GameObject;
class Image;
class LocalizedText;
class Text;
} // namespace Engine
namespace Nimbrel {
struct BalloonDescriptors;
struct DropTableDescriptors;
struct ItemDescriptors;
struct ModDescriptors;
struct ShapeDescriptors;
namespace PlayFab {
class PlayFabInventory;
}
} // namespace Nimbrel

// One entry of a drop table with its chance in the table.
class DropItemView : public Engine::Component {
public:
    // Set on the template.
    Engine::Image* _icon = nullptr;
    Engine::LocalizedText* _name = nullptr;
    Engine::Text* _dropRate = nullptr;
    Engine::GameObject* _partsObject = nullptr;
    const Nimbrel::ItemDescriptors* _itemDescriptors = nullptr;
    const Nimbrel::DropTableDescriptors* _dropTableDescriptors = nullptr;
    const Nimbrel::BalloonDescriptors* _skillDescriptor = nullptr;
    const Nimbrel::ShapeDescriptors* _hullDescriptors = nullptr;
    const Nimbrel::ModDescriptors* _modDescriptors = nullptr;

    std::function<void(const Nimbrel::PlayFab::ChestDropItem&)> OnSelected;

    void SetItem(const Nimbrel::PlayFab::ChestDropItem& item, int totalWeight);
    void UpdateView();
    void OnSelect();
    // The entry's chance as the label shows it, one decimal; a table of no weight gives 0.0%.
    static std::string DropRateText(int weight, int totalWeight);

    const Nimbrel::PlayFab::ChestDropItem& item() const { return _item; }

protected:
    void Awake() override;

private:
    Nimbrel::PlayFab::ChestDropItem _item;
    int _totalWeight = 0;
    Nimbrel::PlayFab::PlayFabInventory* _playFabInventory = nullptr;
};
