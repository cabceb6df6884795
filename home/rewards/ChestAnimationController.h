#pragma once

#include "engine/Object.h"

#include <functional>
#include <memory>

class ChestContainer;
namespace Nimbrel::Chest {
class ChestView;
}

namespace Nimbrel::Common {

class RewardView;
struct Reward;

// Flies a chest reward into its slot of the chest rack, pops the panel, then brings the keys in.
// Kept alive only by the callbacks it hands out; reports through onFinish exactly once unless its
// fly-in is stopped, also when the rack or the chest's slot is not there to fly into.
class ChestAnimationController final : public std::enable_shared_from_this<ChestAnimationController> {
public:
    // Starts at once; the queue keeps nothing of it.
    static void Start(float startDelay, const Reward& reward, ChestContainer* chestContainer,
                      RewardView* view, std::function<void()> onFinish, std::weak_ptr<void> flyIn,
                      const void* owner);

    ChestAnimationController(float startDelay, ChestContainer* chestContainer, RewardView* view,
                             std::function<void()> onFinish, std::weak_ptr<void> flyIn, const void* owner);

private:
    void Begin(const Reward& reward);
    void OnChestContainerInAnimationFinish();
    void Finish();

    std::function<void()> _onFinish;
    float _startDelay = 0;
    Engine::Ref<RewardView> _rewardView;
    Engine::Ref<ChestContainer> _chestContainer;
    Engine::Ref<Chest::ChestView> _chestDisplay;
    std::weak_ptr<void> _flyIn;
    const void* _owner = nullptr;
};

} // namespace Nimbrel::Common
