#pragma once

#include "engine/Math.h"
#include "engine/Object.h"

#include <functional>
#include <memory>
#include <optional>

namespace Engine {
class RectTransform;
}
namespace Nimbrel::Scene {
class Profile;
}

namespace Nimbrel::Common {

class RewardView;

// What the currency and trophy fly-ins share: wait for the top bar to come in, fly the view into one
// of its icons, squash the icon, report; the counter counts meanwhile. Kept alive only by the
// callbacks it hands out; reports through onFinish exactly once unless its fly-in is stopped.
class ProfileRewardController : public std::enable_shared_from_this<ProfileRewardController> {
public:
    struct Flight {
        Engine::Vector3 offset;         // subtracted from the icon's position
        Engine::Vector3 scale;          // the view's size on arrival
        std::optional<float> rotationZ; // the view's turn on the way, when it turns
    };

    virtual ~ProfileRewardController() = default;

protected:
    ProfileRewardController(float startDelay, Scene::Profile& profile, RewardView* view,
                            std::function<void()> onFinish, std::weak_ptr<void> flyIn, const void* owner);

    // Asks the bar to come in and raises it over the views; the flight starts when it is in.
    void Start();
    void OnProfileAnimationFinished();

    virtual Engine::RectTransform* Target() const = 0;
    virtual Flight GetFlight() const = 0;
    // Starts the bar's counter.
    virtual void AnimateDisplay(Scene::Profile& profile) = 0;

private:
    void Finish();

    std::function<void()> _onFinish;
    float _startDelay = 0;
    Engine::Ref<RewardView> _rewardView;
    Engine::Ref<Scene::Profile> _profile;
    std::weak_ptr<void> _flyIn; // gone once the queue stops this fly-in
    const void* _owner = nullptr;
};

} // namespace Nimbrel::Common
