/*
 * Fills one list entry with a mission's text, icon and click handler. SetContent does the work,
 * with the mission name as the key for the label term, the icon lookup and the argument given to
 * the click callback. Awake checks the template references by name, and SetContent tests them
 * again, so a null one leaves just its own part of the entry unfilled.
 */
#include "onboarding/MissionItemView.h"

#include "engine/Button.h"
#include "engine/Image.h"
#include "engine/Localization.h"
#include "engine/LocalizedText.h"
#include "engine/Log.h"
#include "engine/RequiredReference.h"
#include "engine/Text.h"
#include "onboarding/IconMissionDescriptors.h"
#include "shell/tutorial/MissionDescriptors.h"

#include <cctype>

namespace Nimbrel::Scene {

void MissionItemView::Awake() {
    Engine::RequireReference(*this, _label, "_label");
    Engine::RequireReference(*this, _image, "_image");
    Engine::RequireReference(*this, _missionButton, "_missionButton");
    Engine::RequireReference(*this, _iconDescriptor.get(), "_iconDescriptor");
}

std::string MissionItemView::LabelTerm(const std::string& missionName) {
    std::string upper = missionName;
    // The cast to unsigned char is needed because std::toupper is undefined for the negative
    // values a plain char can hold. "first_run" ends up as "MISSION_FIRST_RUN_LABEL".
    for (char& c : upper)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return "MISSION_" + upper + "_LABEL";
}

void MissionItemView::SetContent(const std::string& missionName, std::shared_ptr<MissionDescriptors> missions,
                                 std::function<void(const std::string&)> onClick) {
    _missions = std::move(missions);
    if (_missionButton)
        _missionButton->onClick.AddListener(
            [missionName, onClick = std::move(onClick)] {
                if (onClick)
                    onClick(missionName);
            },
            this);
    if (_label) {
        const auto term = LabelTerm(missionName);
        auto* localization = Engine::LocalizedText::localization();
        // A missing localization and a missing translation both give an empty optional, and the
        // label then shows the term itself.
        auto translated = localization ? localization->TryGetTranslation(term) : std::nullopt;
        _label->text = translated ? *translated : term;
    }
    if (_image && _iconDescriptor) {
        // The icon table is authored with the mission table; a gap there is a content fault.
        auto icon = _iconDescriptor->map.find(missionName);
        if (icon != _iconDescriptor->map.end())
            _image->sprite = icon->second;
        else
            Engine::Log::Error("MissionItemView: no icon for the mission " + missionName);
    }
}

} // namespace Nimbrel::Scene
