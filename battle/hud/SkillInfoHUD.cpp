#include "battle/hud/SkillInfoHUD.h"

#include "engine/Animator.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/LocalizedText.h"
#include "engine/Text.h"
#include "shell/common/VFXEventDispatcher.h"

namespace Nimbrel::Scene {

using NimbrelServer::CommandData::SkillType;

namespace {
void SetShown(Engine::Image* image, bool shown) {
    if (image)
        image->gameObject().SetActive(shown);
}
} // namespace

void SkillInfoHUD::Show(const std::string& name, SkillType type, const std::string& description) {
    if (_vfxEventDispatcher)
        _hideComplete = _vfxEventDispatcher->onComplete.Connect([this] { OnHideComplete(); });
    if (_nameLabel)
        _nameLabel->SetTerm(name);
    if (_infoLabel)
        _infoLabel->text = description;
    // One icon per kind: a panel shown again for another skill must not keep the old kind's icon.
    SetShown(_exploreIcon, type == SkillType::exploratory);
    SetShown(_damageIcon, type == SkillType::offensive);
    gameObject().SetActive(true);
    // Back to the entry state: an exit still playing from an earlier Hide must not end this panel.
    if (_animator && _animator->controller()) {
        const auto& controller = *_animator->controller();
        const std::string& entry = controller.defaultState.empty() && !controller.states.empty()
                                       ? controller.states.front().Name
                                       : controller.defaultState;
        if (!entry.empty())
            _animator->Play(entry);
    }
}

void SkillInfoHUD::Hide() {
    if (_animator)
        _animator->SetTrigger("SkillInfoGeralOUT");
}

void SkillInfoHUD::OnHideComplete() {
    SetShown(_damageIcon, false);
    SetShown(_exploreIcon, false);
    gameObject().SetActive(false);
}

} // namespace Nimbrel::Scene
