#pragma once

#include "engine/AudioClip.h"
#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/TweenHandle.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Engine {
class AudioSource;
class Button;
class GameObject;
class Image;
class LocalizedText;
class Sequence;
class Text;
} // namespace Engine

namespace Nimbrel::Crafting {
class StatsItem;
}

namespace Nimbrel::Workshop {

// The details of one item with one action button (craft, upgrade or use) and a price. The owner
// shows and hides it by activating its object and decides what the button does.
class PopupPart : public Engine::Component {
public:
    std::function<void(PopupPart&)> OnHide;
    // The instance id and item id of the last Populate.
    std::function<void(const std::string&, const std::string&)> OnUse;

    // Set on the template.
    Engine::LocalizedText* labelTitle = nullptr;
    Engine::Text* labelLevel = nullptr;
    Engine::Image* iconImage = nullptr;
    Engine::Button* buttonClose = nullptr;
    Engine::Button* buttonUse = nullptr;
    std::vector<Engine::Image*> tintables;
    Engine::GameObject* _gold = nullptr;
    Engine::Text* _goldAmount = nullptr;
    Engine::GameObject* _buttonObject = nullptr;
    Engine::LocalizedText* _buttonLabel = nullptr;
    Engine::Image* _buttonBg = nullptr;
    std::string _statRowTemplate; // a StatsItem
    Engine::GameObject* _containerStats = nullptr;
    Engine::AudioSource* _popupAudioSource = nullptr;

    void ClosePopup();
    virtual void UsePart();
    void Tint(Engine::Color color);
    void DisableUseButton();

    const std::string& itemInstanceId() const { return _itemInstanceId; }
    const std::string& itemId() const { return _itemId; }
    int level() const { return _level; }

protected:
    void Start() override;
    void OnEnable() override;
    void OnDestroy() override;

    // The steps every Populate shares: the stored ids, button, level, price, labels and tint.
    void PopulateCommon(const std::string& itemInstanceId, const std::string& itemId, int level,
                        bool isMaxLevel, bool hasEnoughGold, bool hasEnoughParts, int gold, bool hasDiff,
                        Engine::Color baseColor);
    Nimbrel::Crafting::StatsItem* AddRow(const std::string& rowTemplate);
    // A new animation sequence, kept so the popup can stop it, that starts with the level step.
    Engine::Sequence& BeginAnimation();
    // Hide the difference, write the new value and play the sound, then pulse the amount.
    void AppendValueStep(Engine::Sequence& sequence, Engine::Text* diffLabel, Engine::Text* amountLabel,
                         std::string newValue, std::shared_ptr<const Engine::AudioClip> sound);
    void AppendPulse(Engine::Sequence& sequence, Engine::Text* amountLabel);
    void PlaySound(const std::shared_ptr<const Engine::AudioClip>& sound);

    std::string _itemInstanceId;
    std::string _itemId;
    int _level = 0;
    Engine::TweenHandle _seq;

private:
    Engine::TweenHandle _popIn;
};

// Shows a difference: "+2" for a rise, the plain number otherwise; visible only for a given,
// non-zero difference.
void SetDiffLabel(Engine::Text* label, bool hasDiff, int diff);

} // namespace Nimbrel::Workshop
