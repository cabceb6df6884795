#pragma once

#include "shell/scenes/ResultsContext.h"
#include "shell/scenes/SceneContext.h"
#include "shell/tutorial/HelperDescriptorType.h"
#include "shell/tutorial/SavingProgressMode.h"

#include <memory>
#include <string>
#include <vector>

namespace Nimbrel::Scene {

// The context of the MISSION scene, an authored asset shared for the whole run.
class MissionContext : public Talvex::SceneManagement::SceneContext {
public:
    // Addressed by index by "tutorial_helper" of helper type 0 (on init), 1 (on win) and 2 (on lose).
    std::vector<HelperDescriptorPtr> helpersOnInit;
    std::vector<HelperDescriptorPtr> helpersOnWin;
    std::vector<HelperDescriptorPtr> helpersOnLose;
    bool useDialogHelper = false;    // loads "DialogCanvas"
    bool useHandHelper = false;      // loads "HandCanvas"
    bool useHighlightHelper = false; // loads "HighlightCanvas"
    bool useQuestHelper = false;     // loads "QuestCanvas"
    bool ftue = false;               // a first-time battle
    std::string missionName;
    bool willShowVersus = false;
    bool onboardingAtStartUp = false; // started by the intro
    bool hideSkip = false;
    std::shared_ptr<ResultsContext> resultsContextOnWin; // none: no results popup
    std::shared_ptr<ResultsContext> resultsContextOnLose;
    SavingProgressMode savingProgressMode = SavingProgressMode::Always;
};

} // namespace Nimbrel::Scene
