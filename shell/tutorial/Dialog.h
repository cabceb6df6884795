#pragma once

#include "engine/Component.h"
#include "engine/UIEvent.h"
#include "shell/tutorial/BaseMessagesDescriptor.h"

#include <memory>
#include <string>

namespace Nimbrel::Scene {

class DialogAnimation;
class DialogHandler;

// The tutorial's talking character: plays a dialogue asset one message per tap and reports the
// close with the id of the asset's first entry.
class Dialog : public Engine::Component {
public:
    // The closing entry's id; screens combine handlers and may clear them all.
    Engine::UIEvent<const std::string&> OnClick;

    // Its parts on the template.
    void SetParts(DialogHandler* viewHandler, DialogAnimation* dialogAnimation);

    // Back to the first entry of the new asset.
    void SetDialogDescriptor(std::shared_ptr<BaseMessagesDescriptor> descriptor);
    void ShowDialog();
    // The click area's tap: ignored within 1 s of scaled game time of the last show or accepted tap.
    void OnClickDialog();
    void NextMessageOrClose();
    void CloseDialog();

    const std::shared_ptr<BaseMessagesDescriptor>& messageDescriptor() const { return _messageDescriptor; }
    int messageIndex() const { return _messageIndex; }
    int dialogIndex() const { return _dialogIndex; }

protected:
    void Awake() override;

private:
    int EntryCount() const;
    const MessageDescriptor& CurrentEntry() const;

    DialogHandler* _viewHandler = nullptr;
    DialogAnimation* _dialogAnimation = nullptr;
    std::shared_ptr<BaseMessagesDescriptor> _messageDescriptor;
    int _messageIndex = 0;
    int _dialogIndex = 0;
    int _lastDialogIndex = 0;
    double _lastDialogStartedAt = 0;
};

} // namespace Nimbrel::Scene
