#pragma once

#include "engine/Routine.h"
#include "engine/Signal.h"
#include "home/chests/ChestContext.h"
#include "shell/scenes/SceneBase.h"

#include <memory>
#include <string>

class ChestItem;
class VFXEventDispatcher;
struct ChestItemTemplateDescriptor;
namespace Engine {
class AudioSource;
class GameObject;
} // namespace Engine
namespace Nimbrel::PlayFab {
class PlayFabInventory;
}
namespace Nimbrel::Scene {
class HandHelper;
class MAPsDescriptor;
} // namespace Nimbrel::Scene

namespace Nimbrel::Scene {

// CHEST_UNLOCK: plays the chest's opening, then pops in a tile per granted item and currency, two
// to a line, and offers the collect button. The opening has already reached the caches; the popup
// only presents it.
class ChestUnlockHangar : public Talvex::SceneManagement::SceneBase<ChestContext> {
public:
    static constexpr const char* kHandCanvas = "HandCanvasHangar";
    static constexpr float kPopInterval = 0.12f;

    // Set on the template.
    Engine::GameObject* _contentContainer = nullptr;
    std::string _lineItem; // the template of one line
    Engine::GameObject* _buttonCollect = nullptr;
    VFXEventDispatcher* _eventDispatcher = nullptr;
    Engine::AudioSource* _chestAudioSource = nullptr;
    const ChestItemTemplateDescriptor* _chestItemDescriptor = nullptr;
    std::shared_ptr<MAPsDescriptor> _tutorChestCollectSequence;

    void OnSceneContext(std::shared_ptr<ChestContext> given) override;
    Engine::Routine LoadHelpers();
    // Lays the tiles out; the seconds until the collect button shows.
    float Populate();
    void CollectAll();
    void OnCloseDialog(int id);

    HandHelper* hand() const { return _hand; }

protected:
    void Awake() override;

private:
    void ShowCollectButton();
    ChestItem* CreateTile(const std::string& templatePath, std::size_t index);
    void PopIn(ChestItem& tile, float delay);

    PlayFab::PlayFabInventory* _playFabInventory = nullptr;
    HandHelper* _hand = nullptr;
    Engine::AudioSource* _audioSourceBGM = nullptr;
    std::vector<Engine::GameObject*> _lines;
    Engine::Connection _effectEnded;
};

} // namespace Nimbrel::Scene
