/*
 * Shows the skill of a nimbrel as a picture on a coloured slot and passes the whole nimbrel on to
 * the stats view. Populate also stores the nimbrel, and a later tap hands its skill to OnClick.
 */
#include "hangar/slot/HangarSkillView.h"

#include "engine/Button.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "hangar/slot/HangarSkillStats.h"

namespace Nimbrel::Hangar {

void HangarSkillView::Awake() {
    if (_button)
        _button->onClick.AddListener([this] { OnSkillClick(); }, this);
}

void HangarSkillView::Populate(const DataModels::MetaNimbrelInstance& n) {
    // A copy, so a tap doesn't depend on how long the caller keeps its record.
    _nimbrelInstance = n;
    if (n.SkillInstance.IsNull()) {
        if (_skillImage) {
            _skillImage->gameObject().SetActive(false);
            _skillImage->sprite = std::string();
        }
        if (_skillSlot)
            _skillSlot->color = Engine::Color::FromBytes(87, 96, 123, 255);
    } else {
        if (_skillSlot)
            _skillSlot->color = Engine::Color::White();
        if (_skillImage) {
            // Starts from the default picture, so an id that the descriptors lack still shows
            // something; without descriptors the sprite is an empty string.
            std::string sprite = _balloonDescriptors ? _balloonDescriptors->balloonDefaultSprite : "";
            if (_balloonDescriptors)
                if (auto it = _balloonDescriptors->map.find(n.SkillInstance.ItemId);
                    it != _balloonDescriptors->map.end())
                    sprite = it->second.icon;
            _skillImage->sprite = sprite;
            _skillImage->gameObject().SetActive(true);
        }
    }
    if (_skillStats)
        _skillStats->Populate(n);
}

void HangarSkillView::OnSkillClick() {
    if (OnClick)
        OnClick(_nimbrelInstance.SkillInstance);
}

} // namespace Nimbrel::Hangar
