#pragma once

#include "backend/LevelsInfo.h"
#include "engine/Component.h"

#include <functional>
#include <optional>

namespace Engine {
class GameObject;
class Image;
class RectTransform;
class Text;
} // namespace Engine
namespace Nimbrel {
struct BalloonDescriptors;
struct ItemDescriptors;
struct ModDescriptors;
struct ShapeDescriptors;
} // namespace Nimbrel
namespace Nimbrel::PlayFab {
class PlayFabInventory;
}

namespace Nimbrel::Arena {

// The home screen's experience bar: the level, the next level and its reward, the filled share.
class LevelBar : public Engine::Component {
public:
    using LevelInfo = PlayFab::LevelInfo;

    // Set on the template.
    Engine::GameObject* _rewardContainer = nullptr;
    Engine::GameObject* _xpBarContainer = nullptr;
    Engine::RectTransform* _xpBarFill = nullptr;
    Engine::Text* _xpLabel = nullptr;
    Engine::Text* _levelLabel = nullptr;
    Engine::Text* _nextLevelLabel = nullptr;
    Engine::Image* _rewardImage = nullptr;
    const ItemDescriptors* _itemDescriptors = nullptr;
    const BalloonDescriptors* _skillDescriptor = nullptr;
    const ShapeDescriptors* _hullDescriptors = nullptr;
    const ModDescriptors* _modDescriptors = nullptr;

    void Populate(int currentXp, const LevelInfo& current, const std::optional<LevelInfo>& next);
    void UpdateXpBar(int currentXp, const LevelInfo& current, const std::optional<LevelInfo>& next);
    void AnimateXpBar(int from, int to, const LevelInfo& current, const std::optional<LevelInfo>& next,
                      std::function<void()> onComplete);
    // Fills the old level's bar, then shows the new level empty.
    void PlayLevelUpAnimation(int startXp, const LevelInfo& previous, const LevelInfo& current,
                              const std::optional<LevelInfo>& next, std::function<void()> onComplete);

protected:
    void Awake() override;

private:
    PlayFab::PlayFabInventory* _playfabInventory = nullptr;
};

} // namespace Nimbrel::Arena
