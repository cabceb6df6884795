#pragma once

#include "engine/Component.h"
#include "shell/tutorial/QuestDescriptors.h"

#include <functional>
#include <memory>
#include <string>

namespace Nimbrel::Scene {

class QuestHandler;

// The mission's quest banner: shown by quest id, hidden once its closing animation has played.
class Quest : public Engine::Component {
public:
    std::function<void()> OnClose;
    QuestHandler* viewHandler = nullptr; // set on the template
    std::shared_ptr<QuestDescriptors> descriptors;
    QuestDescriptor descriptor; // the quest shown

    void ShowQuest(const std::string& questID);
    // The banner stays up until the closing animation completes; then it hides and runs OnClose.
    void CloseQuest();
};

} // namespace Nimbrel::Scene
