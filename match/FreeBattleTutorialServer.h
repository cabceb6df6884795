#pragma once

#include "data/ItemStats.h"
#include "engine/Result.h"
#include "match/MatchRecords.h"
#include "match/NimbrelInstanceInfo.h"
#include "match/TutorialServerBase.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace Nimbrel::Scene {
class HelperDescriptor;
}

namespace NimbrelServer {

// A free mission: a whole match against the rules' bot on the device, with optional random
// fleets and the mission context's helpers at the start and the end. No move is checked.
class FreeBattleTutorialServer : public TutorialServerBase {
public:
    enum class OnboardingState { BEGINNING = 0, START_BATTLE = 1 };
    using Shapes = std::map<std::string, ::Nimbrel::DataModels::GameShapeInfo>;
    using NimbrelInstanceInfo = CommandData::Incoming::NimbrelInstanceInfo;

    FreeBattleTutorialServer() : TutorialServerBase({}) {}

    void Connect() override;
    void Fire(const Hexagon::Hex& hex) override;
    void UseSkill(const std::string& skillInstanceId,
                  const CommandData::Outgoing::SelectAreaParams& params) override;
    void OnCommandsReceived(const Answer& answer) override;

    // The hull shapes of the core's hulls text (hull id to its "directions").
    static Engine::Result<Shapes> ReadShapes(const std::string& hullsText);
    // The fleet placed at random on the board, nimbrel by nimbrel; one without room stays as it was.
    static Engine::Result<std::vector<NimbrelInstanceInfo>>
    RandomizeNimbrels(const std::string& boardText, const std::string& fleetText, const Shapes& shapes);
    void CreateHelperCommandsFromList(
        const std::vector<std::shared_ptr<::Nimbrel::Scene::HelperDescriptor>>& helpers, int helperType);
    void HandleEndGame(int winnerId);

    OnboardingState state() const { return _state; }
    const CommandData::Incoming::MatchInfo& currentMatchInfo() const { return _currentMatchInfo; }

private:
    Engine::Result<void> SetUpGame();

    OnboardingState _state = OnboardingState::BEGINNING;
    CommandData::Incoming::MatchInfo _currentMatchInfo;
};

} // namespace NimbrelServer
