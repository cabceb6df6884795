#pragma once

#include "data/Hex.h"
#include "engine/Component.h"
#include "engine/HexCoord.h"
#include "engine/Math.h"
#include "engine/Signal.h"
#include "match/BoardRecords.h"
#include "match/NimbrelInstanceInfo.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Engine {
class AudioClip;
class AudioSource;
class Camera;
class GameObject;
} // namespace Engine

namespace Nimbrel::Board {
class BoardEvents;
}

namespace Nimbrel::Scene {

class TurnRibbon;

// The world side of the battle screen: both boards, the main and background cameras between them,
// the turn banner, and the rival board's taps. In ShowBoard isLocalBoard true means the local player
// acts, so the camera goes to the rival board; everywhere else it names the player's own board.
class BattleScreenViewHandler : public Engine::Component {
public:
    using Hex = Hexagon::Hex;
    using HexCoord = Engine::HexCoord;
    using HexInfo = NimbrelServer::CommandData::Incoming::HexInfo;
    using NimbrelInstanceInfo = NimbrelServer::CommandData::Incoming::NimbrelInstanceInfo;

    static constexpr Engine::Vector3 kPlayerBoardPosition{15, -15, 0};
    static constexpr Engine::Vector3 kRivalBoardPosition{0, 0, 0};

    std::function<void(HexCoord, const std::string& tileType)> OnBoardClicked; // taps on the rival board

    // ---- set on the template
    std::string playerBoardTemplate;
    std::string rivalBoardTemplate;
    TurnRibbon* turnRibbons = nullptr;
    Engine::AudioSource* audioSource = nullptr;
    std::shared_ptr<const Engine::AudioClip> audioClipTransitionA;
    std::shared_ptr<const Engine::AudioClip> audioClipTransitionB;
    std::string playerMaterial;
    std::string enemyMaterial;
    Engine::Vector2 cameraSafeAreaTopDown{4.2f, 3.5f};   // top (x) and bottom (y) margins, world units
    Engine::Vector2 cameraSafeAreaLeftRight{1.5f, 1.5f}; // left (x) and right (y)

    Board::BoardEvents* opponentBoard = nullptr;
    Board::BoardEvents* playerBoard = nullptr;
    bool currentBoardIsLocal = false; // false while the camera shows the player's own board
    bool hasSavedCameraPosition = false;
    Engine::Vector3 savedCameraPosition;
    bool _cameraFocusOnPlayersActionsEnabled = true;
    Engine::Camera* bgCamera = nullptr;
    Engine::GameObject* dummy1 = nullptr; // the background camera's place while the rival board shows
    Engine::GameObject* dummy2 = nullptr; // and while the player's board shows

    void CreateBoard(const std::vector<HexInfo>& boardData, const std::vector<NimbrelInstanceInfo>& nimbsInfo,
                     bool isLocalBoard);
    void UpdateBoard(const std::vector<HexInfo>& tiles, bool isLocalBoard, std::function<void()> onComplete);
    // The destroyed rival nimbrels appear on the rival board.
    void UpdateBoard(const std::vector<NimbrelInstanceInfo>& destroyedNimbs);
    void ShowBoard(bool isLocalBoard, bool useSavedPosition, float delay, std::function<void()> onComplete);
    void ChangeBoard();
    void FocusOnHex(const Hex& hex, bool isLocalBoard, std::function<void()> onComplete);
    void SaveCameraPosition();
    void SetBoardPosition(Engine::Vector3 position);
    void ShowShotFeedback(const Hex& hex);
    void HideShotFeedback();
    void ShowTurnRibbon(bool isLocalBoard, const std::string& type);
    void ShowSkillVFX(const std::string& skillID, const Hex& hex, const std::vector<Hex>& tiles,
                      bool isLocalBoard, std::function<void()> onComplete);
    void EnableInteraction();
    void DisableInteraction();
    void EnableDrag();
    void DisableDrag();
    void EnableClick();
    void DisableClick();
    void EnableCameraFocusOnPlayersActions() { _cameraFocusOnPlayersActionsEnabled = true; }
    void DisableCameraFocusOnPlayersActions() { _cameraFocusOnPlayersActionsEnabled = false; }
    void OnOpponentBoardClicked(HexCoord hex, const std::string& tileType);

    // Half the view's width in world units, as the hex focus measures it.
    static float HalfViewWidth(float orthographicSize, float screenWidth, float screenHeight);

protected:
    void Awake() override;

private:
    Board::BoardEvents* BoardFor(bool isLocalBoard) const;
    void MoveCamera(Engine::GameObject& camera, Engine::Vector3 target, float delay,
                    std::function<void()> arrived);
    void PlayTransition(bool playerBoardSound, float delay);
    void OnRibbonIdleComplete(const std::string& animation);

    Engine::Connection _ribbonIdle;
    Engine::Connection _ribbonComplete;
};

} // namespace Nimbrel::Scene
