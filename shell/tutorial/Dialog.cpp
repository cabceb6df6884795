/*
 * Walks a dialogue asset on two levels: the messages of an entry, then the next entry. SetParts
 * and SetDialogDescriptor must come before ShowDialog, which fills the box through DialogHandler
 * and starts the slide through DialogAnimation. An accepted tap advances the indices and shows
 * again, until the last message of the last entry closes the dialogue and raises OnClick.
 */
#include "shell/tutorial/Dialog.h"

#include "engine/Button.h"
#include "engine/GameObject.h"
#include "engine/Runtime.h"
#include "shell/tutorial/DialogAnimation.h"
#include "shell/tutorial/DialogHandler.h"

#include <cassert>

namespace Nimbrel::Scene {

namespace {
double Now() {
    return Engine::Runtime::Current().time().time;
}
} // namespace

void Dialog::Awake() {
    if (_viewHandler && _viewHandler->clickButton)
        _viewHandler->clickButton->onClick.AddListener([this] { OnClickDialog(); }, this);
}

void Dialog::SetParts(DialogHandler* viewHandler, DialogAnimation* dialogAnimation) {
    _viewHandler = viewHandler;
    _dialogAnimation = dialogAnimation;
}

void Dialog::SetDialogDescriptor(std::shared_ptr<BaseMessagesDescriptor> descriptor) {
    _dialogIndex = 0;
    _messageDescriptor = std::move(descriptor);
}

int Dialog::EntryCount() const {
    return _messageDescriptor ? static_cast<int>(_messageDescriptor->descriptors.size()) : 0;
}

const MessageDescriptor& Dialog::CurrentEntry() const {
    assert(_dialogIndex < EntryCount() && "a dialogue is shown without an entry");
    return _messageDescriptor->descriptors[static_cast<std::size_t>(_dialogIndex)];
}

void Dialog::ShowDialog() {
    assert(_viewHandler && _dialogAnimation && "the dialogue's parts are set on its template");
    _lastDialogStartedAt = Now();
    gameObject().SetActive(true);

    const MessageDescriptor& md = CurrentEntry();
    assert(_messageIndex < static_cast<int>(md.messages.size()) && "an entry without that message");
    // _lastDialogIndex starts at 0, so the first show of entry 0 keeps the body.
    const bool useSameBody = _dialogIndex == _lastDialogIndex;
    // Stored after the comparison, so further messages of the same entry leave the name tag and
    // the box in place.
    _lastDialogIndex = _dialogIndex;

    _viewHandler->ShowDialog(md, _messageIndex);
    // With three messages the arrow shows at index 0 and 1 and is hidden at 2, even if another
    // entry follows.
    const bool showArrow = _messageIndex < static_cast<int>(md.messages.size()) - 1;
    const bool vibrate = md.messages[static_cast<std::size_t>(_messageIndex)].vibrate;
    DialogHandler* handler = _viewHandler;
    // The callback can run after the slide, when the handler may be gone, so it checks this Ref
    // first.
    Engine::Ref<DialogHandler> alive(handler);
    _dialogAnimation->Animate(
        [alive, vibrate] {
            if (vibrate && alive)
                alive->ShakeCharacter();
        },
        useSameBody, showArrow);
}

void Dialog::OnClickDialog() {
    if (Now() - _lastDialogStartedAt <= 1.0)
        return;
    _lastDialogStartedAt = Now();
    NextMessageOrClose();
}

// Needs an asset with at least one entry. Entries of two and one messages play as (entry 0,
// message 0), (0, 1), (1, 0), then close.
void Dialog::NextMessageOrClose() {
    if (_messageIndex < static_cast<int>(CurrentEntry().messages.size()) - 1) {
        _messageIndex += 1;
        ShowDialog();
        return;
    }
    _messageIndex = 0;
    if (_dialogIndex < EntryCount() - 1) {
        _dialogIndex += 1;
        ShowDialog();
    } else {
        _dialogIndex = 0;
        CloseDialog();
    }
}

void Dialog::CloseDialog() {
    if (_dialogAnimation)
        _dialogAnimation->KillAnimations();
    // Hidden before the event, so a handler that shows the dialogue again is not undone.
    gameObject().SetActive(false);
    // Reports the entry at _dialogIndex, which the close has already put back to the first one.
    const std::string id = EntryCount() > 0 ? CurrentEntry().id : std::string();
    OnClick.Invoke(id);
}

} // namespace Nimbrel::Scene
