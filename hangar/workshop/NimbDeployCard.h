#pragma once

#include "engine/Component.h"

#include <string>
#include <vector>

namespace Engine {
class Image;
class Text;
} // namespace Engine

namespace Nimbrel::Workshop {

// A deck nimbrel's card, or the hidden card that records what a creation has chosen.
class NimbDeployCard : public Engine::Component {
public:
    Engine::Image* _shapeImage = nullptr;
    Engine::Image* _skillImage = nullptr;
    Engine::Text* _nameLabel = nullptr;

    void SetName(const std::string& name);
    // Records the id; a sprite, when given, shows in the image.
    void SetShape(const std::string& instanceId, const std::string* sprite);
    void SetBalloon(const std::string& instanceId, const std::string* sprite);
    void AddMod(const std::string& instanceId);
    // Removes the first equal id.
    void RemoveMod(const std::string& instanceId);
    void AddModifiers(const std::vector<std::string>& instanceIds);
    void ClearModifiers() { _modifiers.clear(); }

    const std::string& shapeInstanceId() const { return _shapeInstanceId; }
    const std::string& balloonInstanceId() const { return _balloonInstanceId; }
    const std::vector<std::string>& modifiers() const { return _modifiers; }

private:
    std::string _shapeInstanceId;
    std::string _balloonInstanceId;
    std::vector<std::string> _modifiers;
};

} // namespace Nimbrel::Workshop
