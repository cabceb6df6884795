#pragma once

#include "match/TutorialServerBase.h"

namespace NimbrelServer {

// The first tutorial mission ("basic_shot"): a match over the local core in which the script says
// where the player may shoot and where the bot shoots, between the mission scene's helpers.
class BattleTutorialServer : public TutorialServerBase {
public:
    enum class OnboardingState {
        BEGINNING = 0,
        FIRST_FIRE = 1,
        FIRST_RIVAL_FIRE = 2,
        WIN_MATCH = 3,
        LEFT_HEX_FIRE = 4,
        RIGHT_HEX_FIRE = 5,
        FIND_AND_DESTROY = 6,
    };

    BattleTutorialServer();

    void Connect() override;
    void Fire(const Hexagon::Hex& hex) override;
    void UseSkill(const std::string& skillInstanceId,
                  const CommandData::Outgoing::SelectAreaParams& params) override;
    void OnCommandsReceived(const Answer& answer) override;
    void CreateAndPushHelperCommand(int index, bool shouldActivateBoard = false, bool blockClick = false);

    OnboardingState state() const { return _state; }

private:
    OnboardingState _state = OnboardingState::BEGINNING;
};

} // namespace NimbrelServer
