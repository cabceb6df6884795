#pragma once

namespace Engine {
class Runtime;
}

namespace Nimbrel::Content {

// The quest banner's canvas in the resource folder, loaded by the mission scene.
inline constexpr const char* kQuestCanvas = "QuestCanvas";
// The quests the tutorial servers ask for.
inline constexpr const char* kQuestDescriptorsPath = "Missions/QuestDescriptors";
// Seconds of the banner's clips; the closing one reports its completion at its end.
inline constexpr const char* kQuestAnimators = "quest.json";
float QuestShowClipLength();
float QuestCompleteClipLength();

// Registers the quest asset and the "QuestCanvas" template that references it.
void RegisterQuestTemplate(Engine::Runtime& runtime);

} // namespace Nimbrel::Content
