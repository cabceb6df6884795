/*
 * Opens the banner for a quest id and closes it again through its handler, leaving the final
 * hiding to a callback that runs when the closing animation is done.
 */
#include "shell/tutorial/Quest.h"

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Object.h"
#include "shell/tutorial/QuestHandler.h"

#include <cassert>

namespace Nimbrel::Scene {

void Quest::ShowQuest(const std::string& questID) {
    assert(viewHandler && "the banner's handler is set on the template");
    const QuestDescriptor* found = descriptors ? descriptors->Find(questID) : nullptr;
    if (!found) {
        // The tutorial servers only ask for authored quests; an unknown one shows nothing.
        Engine::Log::Error("[Quest] No quest with id " + questID);
        return;
    }
    gameObject().SetActive(true);
    // A copy, so the shown quest does not depend on the table staying unchanged.
    descriptor = *found;
    viewHandler->ShowMessage(descriptor);
}

void Quest::CloseQuest() {
    assert(viewHandler && "the banner's handler is set on the template");
    // The callback may outlive this banner, so it holds a Ref and checks it instead of capturing
    // this.
    Engine::Ref<Quest> self(this);
    viewHandler->HideMessage([self] {
        auto* quest = self.get();
        if (!quest)
            return;
        // Hidden before OnClose runs, so a listener that shows the next quest does not have it
        // hidden again.
        quest->gameObject().SetActive(false);
        if (quest->OnClose)
            quest->OnClose();
    });
}

} // namespace Nimbrel::Scene
