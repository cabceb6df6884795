#pragma once

#include <map>
#include <string>

namespace Nimbrel {

// The fixed analytics step numbers of the tutorials, as text.
class NimbrelTutorialSteps {
public:
    using Table = std::map<std::string, std::string>;

    static const Table StartSteps;         // a mission or home tutorial starts
    static const Table OnQuestSteps;       // a quest is shown
    static const Table OnFreeBattles;      // the free part of a mission begins
    static const Table CompletedSteps;     // a mission or the whole first-time flow is completed
    static const Table QuestIDTranslation; // quest id to the analytics subtype
};

} // namespace Nimbrel
