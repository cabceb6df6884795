#pragma once

#include "engine/Component.h"
#include "engine/Signal.h"

#include <string>

namespace Engine {

class Localization;

// Shows a term's translation in the label (Text) on its object, with the named parameters of the
// object's LocalizationParams, and shows it again when the language changes. A term without a
// translation leaves the label as it was.
class LocalizedText final : public Component {
public:
    // The localization every label of this run reads; it must outlive them or be cleared first.
    static void SetLocalization(Localization* localization);
    static Localization* localization();

    const std::string& term() const { return _term; }
    // Sets the term and shows it at once when enabled.
    void SetTerm(std::string term);
    // Shows the current translation now.
    void OnLocalize();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void Listen();

    std::string _term;
    Connection _languageChanged;
    Localization* _listening = nullptr;
};

} // namespace Engine
