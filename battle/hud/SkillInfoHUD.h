#pragma once

#include "data/CommandDataTypes.h"
#include "engine/Component.h"
#include "engine/Signal.h"

#include <string>

namespace Engine {
class Animator;
class Image;
class LocalizedText;
class Text;
} // namespace Engine

class VFXEventDispatcher;

namespace Nimbrel::Scene {

// The selected skill's name, description and kind, above the skill bar.
class SkillInfoHUD : public Engine::Component {
public:
    Engine::LocalizedText* _nameLabel = nullptr; // shows a term
    Engine::Text* _infoLabel = nullptr;          // shows the text as given
    Engine::Image* _damageIcon = nullptr;
    Engine::Image* _exploreIcon = nullptr;
    Engine::Animator* _animator = nullptr;
    VFXEventDispatcher* _vfxEventDispatcher = nullptr; // relays the exit animation's end

    void Show(const std::string& name, NimbrelServer::CommandData::SkillType type,
              const std::string& description);
    // The exit animation's end hides the panel.
    void Hide();
    void OnHideComplete();

private:
    Engine::Connection _hideComplete;
};

} // namespace Nimbrel::Scene
