#pragma once

namespace Engine {
class Runtime;
class Scene;
} // namespace Engine
namespace Nimbrel::Common {
class RewardsHandler;
}

namespace Nimbrel::Content {

// Template paths of the reward views and the data asset they read.
inline constexpr const char* CurrencyRewardViewTemplate = "Rewards/CurrencyRewardView";
inline constexpr const char* StatisticRewardViewTemplate = "Rewards/StatisticRewardView";
inline constexpr const char* ChestRewardViewTemplate = "Rewards/ChestRewardView";
inline constexpr const char* ItemDescriptorsAsset = "Descriptors/Items";
// Over the covering transition, under the top bar and the rack while they take the rewards.
inline constexpr int RewardViewsSortingOrder = 12;

// The reward view templates and their assets; once per runtime, before the queue is built.
void RegisterRewardTemplates(Engine::Runtime& runtime);

// The object tagged "RewardsHandler" with the queue and the container of its views, in the root scene.
Common::RewardsHandler& BuildRewardsHandler(Engine::Scene& scene);

} // namespace Nimbrel::Content
