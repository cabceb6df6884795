/*
 * Subscribes enabled labels to the run's shared localization and copies translations into the Text
 * beside them. Enabling, setting a term, changing the source and a language change all end in
 * OnLocalize, which reads the source afresh.
 */
#include "engine/LocalizedText.h"

#include "engine/GameObject.h"
#include "engine/Localization.h"
#include "engine/LocalizationParams.h"
#include "engine/PerRuntime.h"
#include "engine/Text.h"

namespace Engine {

namespace {
struct Source {
    Localization* localization = nullptr;
};
} // namespace

void LocalizedText::SetLocalization(Localization* localization) {
    // Stored before the loop because Listen and OnLocalize read it back through localization().
    PerRuntime<Source>().localization = localization;
    for (auto* label : Runtime::Current().FindObjectsOfType<LocalizedText>()) {
        label->Listen();
        label->OnLocalize();
    }
}

Localization* LocalizedText::localization() {
    return PerRuntime<Source>().localization;
}

void LocalizedText::Listen() {
    Localization* source = isActiveAndEnabled() ? localization() : nullptr;
    // An unchanged source keeps its existing connection, so repeated calls don't subscribe twice.
    if (source == _listening)
        return;
    _languageChanged.Disconnect();
    _listening = source;
    if (source)
        _languageChanged = source->OnLanguageChanged.Connect([this] { OnLocalize(); });
}

void LocalizedText::SetTerm(std::string term) {
    _term = std::move(term);
    OnLocalize();
}

void LocalizedText::OnLocalize() {
    if (!isActiveAndEnabled() || _term.empty())
        return;
    Localization* source = localization();
    Text* label = gameObject().GetComponent<Text>();
    if (!source || !label)
        return;
    auto* params = gameObject().GetComponent<LocalizationParams>();
    auto translation =
        params ? source->TryGetTranslation(_term, params->parameters()) : source->TryGetTranslation(_term);
    if (translation)
        label->text = *translation;
}

void LocalizedText::OnEnable() {
    Listen();
    OnLocalize();
}

void LocalizedText::OnDisable() {
    _languageChanged.Disconnect();
    // Must be cleared with the connection: otherwise Listen on the next enable would see the same
    // source, return early and leave the label unsubscribed.
    _listening = nullptr;
}

} // namespace Engine
