#pragma once

#include "engine/Object.h"
#include "engine/Routine.h"
#include "engine/Signal.h"
#include "shell/scenes/ArenaContext.h"
#include "shell/scenes/SceneBase.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

class CachedParts;
class ChestContainer;
class LeagueDetails;
class PlayerInfo;
namespace Engine {
class Button;
class GameObject;
} // namespace Engine
namespace Nimbrel {
class LevelUpView;
struct BalloonDescriptors;
struct UserDeck;
} // namespace Nimbrel
namespace Nimbrel::Arena {
class LevelBar;
}
namespace Nimbrel::Common {
class ChainedCalls;
class RewardsHandler;
} // namespace Nimbrel::Common
namespace Nimbrel::PlayFab {
class PlayFabInventory;
struct LevelUpRewardResult;
struct LevelsInfo;
} // namespace Nimbrel::PlayFab

namespace Nimbrel::Scene {

class BaseMessagesDescriptor;
class Dialog;
class HandHelper;
class MAPsDescriptor;
class Profile;

// The home screen: the top bar, the league, the chest rack, the play button. It holds its showing
// while the queued rewards fly in, runs the chest-opening tutorial, offers the change of a guest
// name once per launch and warms the deck's parts up for the screens that show them.
class Arena : public Talvex::SceneManagement::SceneBase<ArenaContext> {
public:
    static constexpr const char* kHandCanvas = "HandCanvasHangar";
    static constexpr const char* kDialogCanvas = "DialogCanvasHangar";

    // Each time a visit's fly-in has ended, with how many rewards it flew (0: there were none).
    static inline Engine::Signal<int> OnRewardsLanded;

    // Set on the template.
    PlayerInfo* _playerInfo = nullptr;
    LeagueDetails* _leagueDetails = nullptr;
    ChestContainer* _chestContainer = nullptr;
    UserDeck* _userDeck = nullptr;
    CachedParts* _cachedParts = nullptr;
    const BalloonDescriptors* _balloonDescriptor = nullptr;
    // The chest steps (hands 0 and 1, dialogue 0), then the crafting step (hand 2, dialogue 1) when
    // the build's hangar carries the tutorial on.
    std::vector<std::shared_ptr<MAPsDescriptor>> _tutorHandDescriptors;           // 0 to 2
    std::vector<std::shared_ptr<BaseMessagesDescriptor>> _tutorDialogDescriptors; // 0 and 1
    Profile* _profile = nullptr;
    const PlayFab::LevelsInfo* _levelsInfo = nullptr;
    ::Nimbrel::Arena::LevelBar* _levelBar = nullptr;
    LevelUpView* _levelUpView = nullptr;
    Engine::Button* _battleButton = nullptr;
    Engine::Button* _settingsButton = nullptr;
    Engine::Button* _newsButton = nullptr;
    Engine::Button* _feedbackButton = nullptr;
    std::string _communityUrl;

    Arena();
    ~Arena() override;

    void OnSceneContext(std::shared_ptr<ArenaContext> context) override;
    std::map<SceneManagement::SceneName, Talvex::SceneManagement::SceneContextPtr> AddonContexts() override;
    bool ShouldHoldSceneShow() override { return _isRewardAnimationPlaying; }
    void OnSceneTransitionOutFinish() override;

    void OnBattleButtonClick();
    void OnSettingsButtonClicked();
    void OnNewsButtonClicked();
    void OnFeedbackAccept();
    void ShowChangeNameScreen();
    void CallToChangeName();
    void OnPlayerNameChange(const std::string& name);
    void OnChestDetails();
    void OnChestDetailsError();
    void OnChestOpenError();
    void OnChestUnlockClose();
    void OnCloseDialog(const std::string& id);
    void OnRewardsAnimationFinished();
    void AnimateProfileRewards(Common::ChainedCalls& chain);
    // Queues one level-up's presentation (or the bar's fill without one); nothing in the game calls it.
    void AnimateXpAndLevelRewards(Common::ChainedCalls& chain,
                                  const std::optional<PlayFab::LevelUpRewardResult>& reward);

    bool isRewardAnimationPlaying() const { return _isRewardAnimationPlaying; }
    // Revealed: the revealing transition has finished and taps are on.
    bool isShown() const { return _isShown; }
    Dialog* dialog() const { return _dialog; }
    HandHelper* hand() const { return _hand; }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    Engine::Routine LoadHelpers();
    Engine::Routine PointAtTheChest();
    bool HasCompleted(const std::string& tutorial) const;
    // The tutorial's dialogue and hand that lead from the opened chest into the hangar.
    bool CraftStepAuthored() const;
    std::shared_ptr<MAPsDescriptor> HandSteps(std::size_t index) const;
    std::shared_ptr<BaseMessagesDescriptor> DialogEntry(std::size_t index) const;
    void ShowHand(std::size_t index);
    void ShowDialogEntry(std::size_t index);
    const ArenaContext& Context() const;

    Engine::GameObject* _handCanvas = nullptr;
    Engine::GameObject* _dialogCanvas = nullptr;
    PlayFab::PlayFabInventory* _playFabInventory = nullptr;
    Dialog* _dialog = nullptr;
    HandHelper* _hand = nullptr;
    Common::RewardsHandler* _rewardsHandler = nullptr;
    bool _isRewardAnimationPlaying = false;
    bool _isShown = false;
    int _rewardsInFlight = 0;
    // The counters' chain after a chest opening; a new opening starts a new one.
    std::unique_ptr<Common::ChainedCalls> _profileChain;
    Engine::Connection _nameChange;
    Engine::Ref<ChestContainer> _rack; // for its handlers' removal, when it still exists
};

} // namespace Nimbrel::Scene
