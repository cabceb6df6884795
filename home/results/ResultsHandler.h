#pragma once

#include "engine/Component.h"

#include <memory>

struct ResultMessages;

namespace Engine {
class AudioClip;
class Button;
class GameObject;
class LocalizedText;
class Text;
} // namespace Engine

namespace NimbrelServer::CommandData::Incoming {
struct RewardInfo;
struct MatchInfo;
} // namespace NimbrelServer::CommandData::Incoming

namespace Nimbrel::PlayFab {
class PlayFabInventory;
}
namespace Nimbrel::Chest {
class ChestView;
}

// The results popup's view: who won, the trophy and gold deltas, the granted chest, the music.
class ResultsHandler : public Engine::Component {
public:
    // Set in the template; the groups and the chest start hidden.
    Engine::Button* _okButton = nullptr;
    Nimbrel::Chest::ChestView* _chestDisplay = nullptr;
    Engine::GameObject* _trophiesObject = nullptr;
    Engine::GameObject* _goldObject = nullptr;
    Engine::GameObject* _winAvatar = nullptr;
    Engine::GameObject* _loseAvatar = nullptr;
    Engine::GameObject* _winLabel = nullptr;
    Engine::GameObject* _loseLabel = nullptr;
    Engine::Text* _trophies = nullptr;
    Engine::Text* _gold = nullptr;
    Engine::Text* _localPlayerWin = nullptr;
    Engine::Text* _rivalPlayerWin = nullptr;
    Engine::Text* _localPlayerDefeat = nullptr;
    Engine::Text* _rivalPlayerDefeat = nullptr;
    Engine::LocalizedText* _localPlayerVictorySentence = nullptr;
    Engine::LocalizedText* _rivalPlayerVictorySentence = nullptr;
    const ResultMessages* resultMessages = nullptr;
    std::shared_ptr<const Engine::AudioClip> audioClipLose;
    std::shared_ptr<const Engine::AudioClip> audioClipWin;
    // Found on the object tagged "PlayFab" when the view is created.
    Nimbrel::PlayFab::PlayFabInventory* _playfabInventory = nullptr;

    void SetResult(bool isWinner, const NimbrelServer::CommandData::Incoming::RewardInfo& rewardInfo,
                   const NimbrelServer::CommandData::Incoming::MatchInfo& matchInfo);
    // A term of the "result_victory" category, drawn at random; an empty category keeps the label's.
    void SetVictorySentence(Engine::LocalizedText* label);

protected:
    void Awake() override;
};
