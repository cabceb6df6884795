/*
 * Holds the constant tables that turn mission and quest ids into analytics steps. The four
 * numbered tables share one sequence: each number from 1 to 30 occurs exactly once across them.
 * For cycle_A, the start is 18, the free battle 19 and the completion 20. A new step therefore
 * needs a number that none of the four uses.
 */
#include "shell/tutorial/NimbrelTutorialSteps.h"

namespace Nimbrel {

const NimbrelTutorialSteps::Table NimbrelTutorialSteps::StartSteps = {
    {"basic_shot", "1"}, {"shoot_shapes", "6"}, {"skill_tease", "9"}, {"basic_skill", "12"},
    {"cycle_A", "18"},   {"cycle_B", "21"},     {"cycle_C", "24"},    {"open_chest", "27"},
    {"crafting", "28"},  {"equiping", "29"},
};

const NimbrelTutorialSteps::Table NimbrelTutorialSteps::OnQuestSteps = {
    {"shoot_center", "2"},   {"destroy_the_enemy", "3"}, {"find_and_destroy", "4"},  {"find_the_rest", "13"},
    {"destroy_found", "14"}, {"destroy_other", "15"},    {"destroy_triangle", "16"},
};

const NimbrelTutorialSteps::Table NimbrelTutorialSteps::OnFreeBattles = {
    {"shoot_shapes", "7"}, {"skill_tease", "10"}, {"cycle_A", "19"}, {"cycle_B", "22"}, {"cycle_C", "25"},
};

const NimbrelTutorialSteps::Table NimbrelTutorialSteps::CompletedSteps = {
    {"basic_shot", "5"}, {"shoot_shapes", "8"}, {"skill_tease", "11"}, {"basic_skill", "17"},
    {"cycle_A", "20"},   {"cycle_B", "23"},     {"cycle_C", "26"},     {"FTUE_completed", "30"},
};

// Some ids translate to themselves, while others change: find_the_rest becomes use_skill_reveal.
// The tables are const, so they are read with find or at, not with operator[].
const NimbrelTutorialSteps::Table NimbrelTutorialSteps::QuestIDTranslation = {
    {"shoot_center", "shoot_center"},         {"destroy_the_enemy", "destroy_the_enemy"},
    {"find_and_destroy", "find_and_destroy"}, {"find_the_rest", "use_skill_reveal"},
    {"destroy_found", "destroy_revealed"},    {"destroy_other", "use_skill_damage"},
};

} // namespace Nimbrel
