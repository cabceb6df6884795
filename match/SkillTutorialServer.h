#pragma once

#include "match/MatchRecords.h"
#include "match/TutorialServerBase.h"

namespace NimbrelServer {

// The skill tutorial mission: a skill first, then two given shots, then a second skill, then the
// match is played out freely.
class SkillTutorialServer : public TutorialServerBase {
public:
    enum class OnboardingState {
        BEGINNING = 0,
        USE_SKILL = 1,
        LOSE_SKILL = 2, // never entered
        WIN_MATCH = 3,
        TOP_NIMB_BOTTOM_HEX_FIRE = 4,
        TOP_NIMB_UP_HEX_FIRE = 5,
        TAP_SECOND_SKILL = 6,
        BOTTOM_NIMB_USE_SKILL = 7,
        BOTTOM_NIMB_HEX_FIRE = 8, // never entered
        HIGHLIGHT_LAST_ENEMY = 9,
    };

    SkillTutorialServer();

    void Connect() override;
    void Fire(const Hexagon::Hex& hex) override;
    void UseSkill(const std::string& skillInstanceId,
                  const CommandData::Outgoing::SelectAreaParams& params) override;
    void OnCommandsReceived(const Answer& answer) override;
    void CreateAndPushHelperCommand(int index, bool shouldActivateBoard = false, bool blockClick = false);

    OnboardingState state() const { return _state; }
    const CommandData::Incoming::MatchInfo& currentMatchInfo() const { return _currentMatchInfo; }

private:
    CommandData::Incoming::MatchInfo _currentMatchInfo;
    OnboardingState _state = OnboardingState::BEGINNING;
    // Set while a skill use waits for its answer: a refusal puts the script back where it was.
    std::optional<OnboardingState> _stateBeforeSkill;
};

} // namespace NimbrelServer
