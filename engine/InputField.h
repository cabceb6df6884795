#pragma once

#include "engine/EventInterfaces.h"
#include "engine/Selectable.h"
#include "engine/UIEvent.h"

#include <string>

namespace Engine {

// A one-line text entry. A tap focuses it; the play driver types into it; tapping elsewhere or
// EndEdit ends the edit.
class InputField final : public Selectable,
                         public IPointerClickHandler,
                         public ISelectHandler,
                         public IDeselectHandler {
public:
    UIEvent<const std::string&> onValueChanged;
    UIEvent<const std::string&> onEndEdit;

    const std::string& text() const { return _text; }
    // Cut to the character limit; raises onValueChanged when the text changes.
    void SetText(const std::string& text);
    void SetTextWithoutNotify(const std::string& text);
    // Characters (code points) allowed; 0 for no limit.
    int characterLimit() const { return _characterLimit; }
    void SetCharacterLimit(int limit);
    bool isFocused() const { return _focused; }

    // What a player's keyboard sends: focuses the field, then adds the characters one by one up to
    // the limit, raising onValueChanged for each. Ignored (false) when the field takes no input.
    bool TypeText(const std::string& typed);
    // Removes the last character, as the keyboard's delete key.
    bool Backspace();
    // Ends the edit: onEndEdit with the text, when the field was focused.
    void EndEdit();
    void ActivateInputField();

    void OnPointerClick(PointerEventData& eventData) override;
    void OnSelect() override;
    void OnDeselect() override;

private:
    void Set(std::string text, bool notify);

    std::string _text;
    int _characterLimit = 0;
    bool _focused = false;
};

} // namespace Engine
