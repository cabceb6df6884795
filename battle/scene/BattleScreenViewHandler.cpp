/*
 * Builds the two boards, moves the main and background cameras between them, runs the turn ribbon
 * and passes rival board taps to the owner's OnBoardClicked. CreateBoard has to succeed for a side
 * before that side can show anything; until then its pointer stays null, and the calls for it do
 * nothing but finish. Methods that take an onComplete hand it to the board or the camera tween
 * that does the work, and call it themselves at once when there is nothing to wait for, so a
 * caller holding up the match is not left waiting. ShowBoard and FocusOnHex both move the main
 * camera through MoveCamera, and ShowBoard also records which side is in view for ChangeBoard.
 */
#include "battle/scene/BattleScreenViewHandler.h"

#include "battle/board/BoardEvents.h"
#include "battle/hud/TurnRibbon.h"
#include "engine/Animator.h"
#include "engine/AudioSource.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/LocalizedText.h"
#include "engine/Log.h"
#include "engine/RequiredReference.h"
#include "engine/Runtime.h"
#include "engine/Screen.h"
#include "shell/common/VFXEventDispatcher.h"

namespace Nimbrel::Scene {

namespace {
constexpr float kCameraSeconds = 0.3f;
constexpr float kTurnSoundDelay = 0.4f;
constexpr float kRibbonRestSeconds = 0.5f;
// The z that FocusOnHex gives the main camera, whatever z the board returns with its valid
// position.
constexpr float kCameraZ = -100;

// One row per turn type: Type is compared with the string given to ShowTurnRibbon, and State is
// the animator state to play.
struct RibbonLook {
    const char* Type;
    const char* Label;     // null: the local or rival turn's name
    const char* TypeLabel; // null: unchanged
    const char* State;
};

// The first row is also the starting value of the lookup in ShowTurnRibbon. A row without a
// TypeLabel leaves the type text as the previous ribbon set it.
constexpr RibbonLook kRibbonLooks[] = {
    {"new", nullptr, nullptr, "InTarjaTurno"},
    {"extra_exploration", "EXTRA_TURN", "EXTRA_TURN_EXPLORATORY_SKILL", "InTarjaTurnoExtra"},
    {"extra_skill_hit", "EXTRA_TURN", "EXTRA_TURN_SKILL_HIT", "InTarjaTurnoExtra"},
    {"extra_shot_hit", "EXTRA_TURN", nullptr, "InTarjaTurno"},
};

Engine::GameObject* MainCamera() {
    auto* camera = Engine::Camera::main();
    return camera ? &camera->gameObject() : nullptr;
}
} // namespace

void BattleScreenViewHandler::Awake() {
    // The ribbon's end hides its input blocker: without it the player could never tap again.
    if (!Engine::RequireReference(*this, turnRibbons, "turnRibbons") ||
        !Engine::RequireReference(*this, turnRibbons->eventDispatcher, "turnRibbons.eventDispatcher"))
        return;
    // The two events have separate jobs: the end of an idle animation moves the banner to its
    // resting place, while onComplete gives input back by hiding the blocker.
    _ribbonIdle = turnRibbons->eventDispatcher->onAnimationComplete.Connect(
        [this](const std::string& animation) { OnRibbonIdleComplete(animation); });
    _ribbonComplete = turnRibbons->eventDispatcher->onComplete.Connect([this] {
        if (turnRibbons->blocker)
            turnRibbons->blocker->SetActive(false);
    });
}

// Slides the banner to its resting height once one of the two idle animations has ended. Other
// animations also report here and are ignored, so the banner stays where it is during them.
void BattleScreenViewHandler::OnRibbonIdleComplete(const std::string& animation) {
    if (animation != "IdleTarjaTurno" && animation != "IdleTarjaTurnoExtra")
        return;
    Engine::GameObject* banner = turnRibbons->turnRibbonTransform;
    Engine::GameObject* destination = turnRibbons->turnRibbonDestination;
    if (!banner || !destination)
        return;
    // Only y is animated; x and z keep their values. The banner is set as the tween's target
    // because ShowTurnRibbon kills by that same object when the next ribbon starts.
    Engine::Runtime::Current()
        .tweens()
        .To<float>([banner] { return banner->transform.localPosition->y; },
                   [banner](float y) { banner->transform.localPosition.Set(&Engine::Vector3::y, y); },
                   destination->transform.localPosition->y, kRibbonRestSeconds)
        .SetEase(Engine::Ease::OutCirc)
        .SetTarget(banner);
}

// Returns null while that side has no board, so the result must be tested before use.
Board::BoardEvents* BattleScreenViewHandler::BoardFor(bool isLocalBoard) const {
    return isLocalBoard ? playerBoard : opponentBoard;
}

void BattleScreenViewHandler::CreateBoard(const std::vector<HexInfo>& boardData,
                                          const std::vector<NimbrelInstanceInfo>& nimbsInfo,
                                          bool isLocalBoard) {
    auto& rt = Engine::Runtime::Current();
    const std::string& path = isLocalBoard ? playerBoardTemplate : rivalBoardTemplate;
    auto* object =
        rt.Instantiate(path, isLocalBoard ? kPlayerBoardPosition : kRivalBoardPosition, &gameObject());
    auto* board = object ? object->GetComponent<Board::BoardEvents>() : nullptr;
    if (!board) {
        // An object without a board component is destroyed again, so that a useless copy doesn't
        // stay in the scene, and the board pointer isn't touched.
        Engine::Log::Error("BattleScreenViewHandler: the template " + path + " holds no board");
        if (object)
            rt.Destroy(object);
        return;
    }
    if (isLocalBoard) {
        playerBoard = board;
        // The battle opens on the player's own board: the main camera is put there without a
        // tween, and the background camera goes to the matching place, dummy2.
        if (auto* camera = MainCamera())
            camera->SetPosition(board->GetCameraInitPosition());
        if (bgCamera && dummy2)
            bgCamera->gameObject().SetPosition(dummy2->position());
        // The nimbrels can only be added once the tiles have been created, so they wait for
        // Create's callback. The callback holds its own copy of the list, since the caller's may
        // be gone by then, and a Ref that yields null if the board was destroyed in the meantime.
        Engine::Ref<Board::BoardEvents> alive(board);
        board->Create(boardData, true, false, true, [alive, nimbsInfo] {
            if (auto* created = alive.get())
                created->AddNimbrels(nimbsInfo, false, true, false);
        });
        board->DisableInteraction();
    } else {
        opponentBoard = board;
        // Taps go through OnOpponentBoardClicked, which reads the handler's OnBoardClicked at the
        // time of the tap, so the owner may set or replace that function after the board exists.
        // The rival's nimbrels are not placed here; the second UpdateBoard adds them when they are
        // destroyed.
        board->OnBoardClicked = [this](HexCoord hex, const std::string& tileType) {
            OnOpponentBoardClicked(hex, tileType);
        };
        board->Create(boardData, false, true, true, nullptr);
    }
}

void BattleScreenViewHandler::UpdateBoard(const std::vector<HexInfo>& tiles, bool isLocalBoard,
                                          std::function<void()> onComplete) {
    if (auto* board = BoardFor(isLocalBoard)) {
        board->UpdateBoard(tiles, std::move(onComplete), true);
        return;
    }
    // Without its board there is nothing to show, and the match must not wait for it.
    Engine::Log::Warning("BattleScreenViewHandler: board update before the board exists");
    if (onComplete)
        onComplete();
}

void BattleScreenViewHandler::UpdateBoard(const std::vector<NimbrelInstanceInfo>& destroyedNimbs) {
    if (opponentBoard)
        opponentBoard->AddNimbrels(destroyedNimbs, false, false, false);
}

// ShowBoard passes the same delay here and to the cameras, so the sound starts together with the
// movement.
void BattleScreenViewHandler::PlayTransition(bool soundB, float delay) {
    if (!audioSource)
        return;
    audioSource->clip = soundB ? audioClipTransitionB : audioClipTransitionA;
    if (delay > 0)
        audioSource->PlayDelayed(delay);
    else
        audioSource->Play();
}

// Moves a camera from where it stands to the target. The callback comes after the delay plus the
// tween's length: with a delay of 0.5 it runs after 0.5 + 0.3 = 0.8 seconds.
void BattleScreenViewHandler::MoveCamera(Engine::GameObject& camera, Engine::Vector3 target, float delay,
                                         std::function<void()> arrived) {
    Engine::GameObject* moved = &camera;
    auto& tween = Engine::Runtime::Current()
                      .tweens()
                      .To<Engine::Vector3>([moved] { return moved->position(); },
                                           [moved](Engine::Vector3 p) { moved->SetPosition(p); }, target,
                                           kCameraSeconds)
                      .SetEase(Engine::Ease::InOutQuint)
                      .SetDelay(delay)
                      .SetTarget(moved);
    if (arrived)
        tween.OnComplete(std::move(arrived));
}

void BattleScreenViewHandler::ShowBoard(bool isLocalBoard, bool useSavedPosition, float delay,
                                        std::function<void()> onComplete) {
    // The sound marks a change of side only. Asking for the side already in view still moves the
    // cameras, for example back from a dragged position.
    if (isLocalBoard != currentBoardIsLocal)
        PlayTransition(isLocalBoard, delay);
    auto* camera = MainCamera();
    // The current position is the fallback: if the wanted board is absent, the camera tweens to
    // where it already is, and onComplete still comes after the usual time.
    Engine::Vector3 target = camera ? camera->position() : Engine::Vector3{};
    Engine::GameObject* bgTarget = nullptr;
    if (isLocalBoard) {
        // The local player aims at the rival board, from where the last shot was aimed if any.
        if (useSavedPosition && hasSavedCameraPosition)
            target = savedCameraPosition;
        else if (opponentBoard)
            target = opponentBoard->GetCameraInitPosition();
        bgTarget = dummy1;
    } else {
        if (playerBoard)
            target = playerBoard->GetCameraInitPosition();
        bgTarget = dummy2;
    }
    // Only the main camera's move carries onComplete; the background camera gets none, so the
    // callback doesn't run twice.
    if (camera)
        MoveCamera(*camera, target, delay, std::move(onComplete));
    else if (onComplete)
        onComplete();
    if (bgCamera && bgTarget)
        MoveCamera(bgCamera->gameObject(), bgTarget->position(), delay, nullptr);
    // Set as soon as the move is ordered, not on arrival, so a ChangeBoard during the move turns
    // back from the side the camera is heading for.
    currentBoardIsLocal = isLocalBoard;
}

void BattleScreenViewHandler::ChangeBoard() {
    ShowBoard(!currentBoardIsLocal, false, 0, nullptr);
}

float BattleScreenViewHandler::HalfViewWidth(float orthographicSize, float screenWidth, float screenHeight) {
    // The half width in pixels is a whole number, as the view measures it.
    const int halfPixels = static_cast<int>(screenWidth) / 2;
    // World units per pixel times half the width in pixels. With size 5 on a 1921 x 1080 screen,
    // halfPixels is 960 and the result is 5 / 540 * 960, about 8.89.
    return orthographicSize / (screenHeight * 0.5f) * static_cast<float>(halfPixels);
}

// Brings a hex into view only if it lies outside the safe area around the current camera position.
// With focusing switched off, or without a board or camera, it finishes at once.
void BattleScreenViewHandler::FocusOnHex(const Hex& hex, bool isLocalBoard,
                                         std::function<void()> onComplete) {
    auto* board = BoardFor(isLocalBoard);
    auto* camera = Engine::Camera::main();
    if (!_cameraFocusOnPlayersActionsEnabled || !board || !camera) {
        if (onComplete)
            onComplete();
        return;
    }
    PlayTransition(isLocalBoard, 0);
    const Engine::Vector3 p = board->GetHexWorldPosition(hex);
    const Engine::Vector3 c = camera->gameObject().position();
    const float h = camera->orthographicSize;
    const float w = HalfViewWidth(h, Engine::Screen::width(), Engine::Screen::height());
    // The differences run from hex to camera, so a hex to the right of or above the camera gives a
    // negative value and is checked against the right or top margin. With h = 10 and the default
    // margins, a hex may lie up to 5.8 above the camera or 6.5 below it before the camera moves.
    const float dx = c.x - p.x;
    const float dy = c.y - p.y;
    const float left = cameraSafeAreaLeftRight.x, right = cameraSafeAreaLeftRight.y;
    const float top = cameraSafeAreaTopDown.x, bottom = cameraSafeAreaTopDown.y;
    const bool outside = dx < -(w - right) || dx > w - left || dy < -(h - top) || dy > h - bottom;
    if (!outside) {
        if (onComplete)
            onComplete();
        return;
    }
    const Engine::Vector3 valid = board->GetValidCameraPosition(p);
    MoveCamera(camera->gameObject(), {valid.x, valid.y, kCameraZ}, 0, std::move(onComplete));
}

// Keeps the present view for a later ShowBoard with useSavedPosition; a further call replaces it.
void BattleScreenViewHandler::SaveCameraPosition() {
    hasSavedCameraPosition = true;
    if (auto* camera = MainCamera())
        savedCameraPosition = camera->position();
}

// Places both cameras at once, without tween or sound. The background goes to dummy2, so the
// position is expected to show the player's own board.
void BattleScreenViewHandler::SetBoardPosition(Engine::Vector3 position) {
    if (auto* camera = MainCamera())
        camera->SetPosition(position);
    if (bgCamera && dummy2)
        bgCamera->gameObject().SetPosition(dummy2->position());
}

void BattleScreenViewHandler::ShowShotFeedback(const Hex& hex) {
    if (opponentBoard)
        opponentBoard->ShowShotFeedback(hex);
}

void BattleScreenViewHandler::HideShotFeedback() {
    if (opponentBoard)
        opponentBoard->HideShotFeedback();
}

// Here isLocalBoard tells whose turn begins: true gives the player's material, sound and
// YOUR_TURN. The blocker stays on until the dispatcher's onComplete hides it.
void BattleScreenViewHandler::ShowTurnRibbon(bool isLocalBoard, const std::string& type) {
    TurnRibbon* ribbon = turnRibbons;
    if (!ribbon)
        return;
    ribbon->gameObject().SetActive(true);
    if (ribbon->blocker)
        ribbon->blocker->SetActive(true);
    for (auto* image : ribbon->componentsWithMaterial)
        if (image)
            image->materialName = isLocalBoard ? playerMaterial : enemyMaterial;
    // Puts the banner back at its origin for the new animation. Without the kill, a resting tween
    // left from the previous ribbon would go on pulling it towards its destination.
    if (ribbon->turnRibbonTransform) {
        ribbon->turnRibbonTransform->transform.localPosition = Engine::Vector3::Zero();
        Engine::Runtime::Current().tweens().Kill(ribbon->turnRibbonTransform);
    }
    if (ribbon->audioSource) {
        ribbon->audioSource->clip = isLocalBoard ? ribbon->sfxPlayerTurn : ribbon->sfxEnemyTurn;
        ribbon->audioSource->PlayDelayed(kTurnSoundDelay);
    }
    const RibbonLook* look = &kRibbonLooks[0];
    bool known = false;
    for (const auto& candidate : kRibbonLooks)
        if (type == candidate.Type) {
            look = &candidate;
            known = true;
        }
    // An extra turn's label wins over the side's name. "extra_shot_hit" shows EXTRA_TURN with the
    // plain InTarjaTurno state, while an unknown type on the rival's turn shows RIVAL_TURN with
    // that same state.
    const char* label = known && look->Label ? look->Label : (isLocalBoard ? "YOUR_TURN" : "RIVAL_TURN");
    if (ribbon->turnLabelText)
        ribbon->turnLabelText->SetTerm(label);
    if (known && look->TypeLabel && ribbon->turnTypeText)
        ribbon->turnTypeText->SetTerm(look->TypeLabel);
    if (ribbon->animator)
        ribbon->animator->Play(known ? look->State : "InTarjaTurno");
}

void BattleScreenViewHandler::ShowSkillVFX(const std::string& skillID, const Hex& hex,
                                           const std::vector<Hex>& tiles, bool isLocalBoard,
                                           std::function<void()> onComplete) {
    if (auto* board = BoardFor(isLocalBoard)) {
        board->ShowSkillVFX(skillID, hex, tiles, std::move(onComplete));
        return;
    }
    Engine::Log::Warning("BattleScreenViewHandler: skill effect before the board exists");
    if (onComplete)
        onComplete();
}

// This and the drag and click switches below act on the rival board alone, as that is where the
// player aims; CreateBoard has already disabled interaction on the player's own board.
void BattleScreenViewHandler::EnableInteraction() {
    if (opponentBoard)
        opponentBoard->EnableInteraction();
}

void BattleScreenViewHandler::DisableInteraction() {
    if (opponentBoard)
        opponentBoard->DisableInteraction();
}

void BattleScreenViewHandler::EnableDrag() {
    if (opponentBoard)
        opponentBoard->EnableDrag();
}

void BattleScreenViewHandler::DisableDrag() {
    if (opponentBoard)
        opponentBoard->DisableDrag();
}

void BattleScreenViewHandler::EnableClick() {
    if (opponentBoard)
        opponentBoard->EnableClick();
}

void BattleScreenViewHandler::DisableClick() {
    if (opponentBoard)
        opponentBoard->DisableClick();
}

void BattleScreenViewHandler::OnOpponentBoardClicked(HexCoord hex, const std::string& tileType) {
    if (OnBoardClicked)
        OnBoardClicked(hex, tileType);
}

} // namespace Nimbrel::Scene
