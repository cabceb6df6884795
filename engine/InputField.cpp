/*
 * Holds one line of UTF-8 text, measures it in code points rather than bytes, and reports edits
 * through events. Changes from callers, typing and deleting all pass through Set, which applies
 * the character limit and stays silent when the result equals the current text. Focus follows the
 * EventSystem's selection: activating the field selects its object, and losing the selection ends
 * the edit.
 */
#include "engine/InputField.h"

#include "engine/EventSystem.h"
#include "engine/GameObject.h"

#include <cassert>

namespace Engine {

namespace {
// Byte length of the first limit code points.
std::size_t PrefixBytes(const std::string& s, int limit) {
    if (limit <= 0)
        return s.size();
    int count = 0;
    for (std::size_t i = 0; i < s.size(); ++i) {
        // A byte of the form 10xxxxxx continues a code point, so only the other bytes are counted.
        // With limit 2, "aéb" (4 bytes) is cut at index 3, where the third code point starts.
        if ((static_cast<unsigned char>(s[i]) & 0xC0) != 0x80) {
            if (count == limit)
                return i;
            ++count;
        }
    }
    return s.size();
}
std::size_t CodePointCount(const std::string& s) {
    std::size_t n = 0;
    for (unsigned char c : s)
        if ((c & 0xC0) != 0x80)
            ++n;
    return n;
}
std::size_t CodePointLength(const std::string& s, std::size_t i) {
    std::size_t n = 1;
    while (i + n < s.size() && (static_cast<unsigned char>(s[i + n]) & 0xC0) == 0x80)
        ++n;
    return n;
}
} // namespace

void InputField::Set(std::string text, bool notify) {
    text.resize(PrefixBytes(text, _characterLimit));
    if (text == _text)
        return;
    _text = std::move(text);
    if (notify)
        onValueChanged.Invoke(_text);
}

void InputField::SetText(const std::string& text) {
    Set(text, true);
}

void InputField::SetTextWithoutNotify(const std::string& text) {
    Set(text, false);
}

void InputField::SetCharacterLimit(int limit) {
    assert(limit >= 0);
    _characterLimit = limit;
    // Applies the new limit to the text already held: a limit of 3 turns "hello" into "hel" and
    // raises onValueChanged, while a wider limit changes nothing and raises nothing.
    Set(_text, true);
}

void InputField::ActivateInputField() {
    if (!IsInteractable())
        return;
    if (EventSystem::Current().selectedGameObject() != &gameObject())
        EventSystem::Current().SetSelectedGameObject(&gameObject());
    _focused = true;
}

bool InputField::TypeText(const std::string& typed) {
    if (!IsInteractable())
        return false;
    ActivateInputField();
    for (std::size_t i = 0; i < typed.size();) {
        std::size_t n = CodePointLength(typed, i);
        if (_characterLimit > 0 && CodePointCount(_text) >= static_cast<std::size_t>(_characterLimit))
            break; // full: the keyboard's further characters are dropped
        Set(_text + typed.substr(i, n), true);
        i += n;
    }
    return true;
}

bool InputField::Backspace() {
    if (!IsInteractable() || !_focused || _text.empty())
        return false;
    // Walks back over continuation bytes to the lead byte, so a multi-byte character goes as a
    // whole and the text stays valid UTF-8.
    std::size_t i = _text.size() - 1;
    while (i > 0 && (static_cast<unsigned char>(_text[i]) & 0xC0) == 0x80)
        --i;
    Set(_text.substr(0, i), true);
    return true;
}

void InputField::EndEdit() {
    if (!_focused)
        return;
    // Focus is dropped before the selection is cleared: if that leads back here through
    // OnDeselect, the check above returns and onEndEdit is raised only once.
    _focused = false;
    if (EventSystem::Current().selectedGameObject() == &gameObject())
        EventSystem::Current().SetSelectedGameObject(nullptr);
    onEndEdit.Invoke(_text);
}

void InputField::OnPointerClick(PointerEventData& /*eventData*/) {
    ActivateInputField();
}

void InputField::OnSelect() {
    if (IsInteractable())
        _focused = true;
}

void InputField::OnDeselect() {
    EndEdit();
}

} // namespace Engine
