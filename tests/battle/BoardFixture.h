/*
 * Puts a board from the content template under a camera, with recorded effects and two known hull
 * shapes, so tests can work it by pointer and read what it asked for. Ship and Tiles make the data
 * a match server would send, and ScreenOf turns a hex into the point to press. Down, MoveTo and Up
 * run a frame after each pointer event, so the board has reacted before the next one. The board
 * gets its effects and shapes by address from the fixture, which has to keep them alive.
 */
#pragma once

#include "battle/board/BoardCells.h"
#include "battle/board/BoardEvents.h"
#include "battle/board/ContainerNimbs.h"
#include "battle/board/IBoardEffects.h"
#include "battle/board/Nimb.h"
#include "battle/board/Selection.h"
#include "battle/effects/IBoardShake.h"
#include "content/templates/battle/BoardContent.h"
#include "engine/Camera.h"
#include "engine/EventSystem.h"
#include "engine/ParticleSystem.h"
#include "engine/Routine.h"
#include "match/Util.h"
#include "tests/support/EngineFixture.h"

#include <string>
#include <utility>
#include <vector>

// Stands in for the board's effect container and the shake manager, which other code provides:
// every plain effect is a particle system that completes when it stops playing.
class RecordingEffects : public Engine::Component,
                         public Nimbrel::IBoardEffects,
                         public Nimbrel::IBoardShake {
public:
    using Hex = Hexagon::Hex;

    // Read when an effect is shown, so a change applies to later effects and not to running ones.
    float duration = 0.5f;
    // A log in order of the calls: removing an effect doesn't take its entry out.
    std::vector<std::pair<Hex, Nimbrel::VFXType>> shown;
    std::vector<std::string> skills;
    std::vector<int> hitShakes;
    int deathShakes = 0;
    std::vector<float> vibrations;

    // Returns at once with the running effect. The completion comes later from Watch, even if the
    // caller removes the effect before its end.
    Engine::GameObject* ShowEffect(const Hex& hex, Nimbrel::VFXType kind,
                                   std::function<void()> onComplete) override {
        auto& fx = Engine::Runtime::Current().CreateObject("fx", &gameObject());
        auto& particles = fx.AddComponent<Engine::ParticleSystem>(duration);
        shown.emplace_back(hex, kind);
        StartRoutine(Watch(&particles, std::move(onComplete)));
        return &fx;
    }
    void RemoveEffect(Engine::GameObject* effect) override { Engine::Runtime::Current().Destroy(effect); }
    void ClearVFX(const Hex&) override {}
    void ShowSkillFx(const std::string& skillID, const Hex&, const std::vector<Hex>&,
                     std::function<void()> onComplete) override {
        // Completes inside the call, unlike a plain effect, so the caller's callback runs before
        // ShowSkillFx returns.
        skills.push_back(skillID);
        if (onComplete)
            onComplete();
    }
    void HitCameraShake(int tilesHit) override { hitShakes.push_back(tilesHit); }
    void DeathCameraShake() override { ++deathShakes; }
    void HitVibration(float seconds) override { vibrations.push_back(seconds); }

private:
    // Takes the callback by value because the routine lives on long after ShowEffect has returned.
    Engine::Routine Watch(Engine::ParticleSystem* particles, std::function<void()> onComplete) {
        // RemoveEffect may destroy the particles between two frames. The Ref then turns false, the
        // loop ends, the destroy is skipped and the callback still runs.
        Engine::Ref<Engine::ParticleSystem> ref = particles;
        // Gives the particles a frame to start, since an effect not yet playing would look
        // finished.
        co_await Engine::NextFrame();
        while (ref && ref->isPlaying())
            co_await Engine::NextFrame();
        if (ref)
            Engine::Runtime::Current().Destroy(&ref->gameObject());
        if (onComplete)
            onComplete();
    }
};

// A board from the content template under a main camera, driven by pointer input at screen points.
class BoardFixture : public EngineFixture {
protected:
    using Hex = Hexagon::Hex;
    using HexInfo = NimbrelServer::CommandData::Incoming::HexInfo;
    using NimbrelInstanceInfo = NimbrelServer::CommandData::Incoming::NimbrelInstanceInfo;

    BoardFixture() {
        // The templates must be registered before the board can be instantiated from one.
        Nimbrel::Content::RegisterBoardContent(rt());
        auto& cameraObject = Make("Main Camera");
        cameraObject.SetTag("MainCamera");
        camera = &cameraObject.AddComponent<Engine::Camera>();
        camera->orthographicSize = 5;
        board =
            rt().Instantiate(Nimbrel::Content::kBoardTemplate)->GetComponent<Nimbrel::Board::BoardEvents>();
        // Sits on the template's own Fx object and takes the place of the board's effect
        // container.
        effects = &board->gameObject().Find("Fx")->AddComponent<RecordingEffects>();
        board->m_FxContainer = effects;
        // The mini hull covers two hexes and the line hull three, in each of the six directions.
        shapes.map["hull-mini"].directions = Directions(2);
        shapes.map["hull-line"].directions = Directions(3);
        board->SetShapeInfo(&shapes);
        cameraObject.SetPosition(board->GetCameraInitPosition());
    }

    // A straight hull of that length, pointing along each of the six directions in turn (right,
    // up right, up left, left, down left, down right), as the game's hulls are authored.
    static std::vector<std::vector<Hex>> Directions(int length) {
        // The position in the outer list is the direction number that Ship takes. For length 3 and
        // a step s the offsets are 0, s and 2s, so the anchor is part of the hull.
        std::vector<std::vector<Hex>> directions;
        for (const Hex& step : Hex::directions()) {
            std::vector<Hex> offsets;
            for (int i = 0; i < length; ++i)
                offsets.push_back(step * i);
            directions.push_back(offsets);
        }
        return directions;
    }

    Nimbrel::ContainerNimbs& container() { return *board->m_NimbrelsContainer; }
    Nimbrel::Board::Selection& selection() {
        return *board->gameObject().Find("Selection")->GetComponent<Nimbrel::Board::Selection>();
    }

    // The hull must be a key of shapes, or at() throws, and the direction must be 0 to 5, as its
    // index isn't checked. A hull-mini at q 1, r 2 gets the uid "hull-mini12", and the same call
    // again gives the same uid.
    NimbrelInstanceInfo Ship(const std::string& hull, Hex anchor, int direction) {
        NimbrelInstanceInfo info;
        info.hullId = hull;
        info.shapeInstanceId = hull + "-instance";
        info.balloonInstanceId = "balloon-instance";
        info.uid = hull + std::to_string(anchor.q) + std::to_string(anchor.r);
        info.direction = direction;
        info.hex = anchor;
        info.hexes = Hexagon::Util::HexesFromOffsets(
            anchor, shapes.map.at(hull).directions[static_cast<std::size_t>(direction)]);
        return info;
    }

    static std::vector<HexInfo> Tiles(const std::vector<Hex>& hexes) {
        std::vector<HexInfo> tiles;
        for (const Hex& hex : hexes)
            tiles.push_back({hex, NimbrelServer::CommandData::HexState::Open});
        return tiles;
    }

    // Uses the camera as it stands now, so a point worked out before the camera moves is out of
    // date afterwards.
    Engine::Vector2 ScreenOf(const Hex& hex) const {
        Engine::Vector3 p = camera->WorldToScreenPoint(board->GetHexWorldPosition(hex));
        return {p.x, p.y};
    }

    Engine::EventSystem& events() { return Engine::EventSystem::Current(); }
    void Down(Engine::Vector2 p) {
        events().PointerDown(p);
        rt().RunFrames(1);
    }
    // Moves in small steps, a frame each, as a finger does.
    void MoveTo(Engine::Vector2 to, int steps = 8) {
        // With 8 steps from x 0 to 80 the pointer visits 10, 20 and so on up to 80. The last
        // factor is 8 / 8, so it ends exactly on the target.
        Engine::Vector2 from = events().pointerPosition();
        for (int i = 1; i <= steps; ++i) {
            events().PointerMove(Engine::Lerp(from, to, static_cast<float>(i) / static_cast<float>(steps)));
            rt().RunFrames(1);
        }
    }
    void Up() {
        // Releases wherever the pointer is, so a drag ends where MoveTo left it.
        events().PointerUp(events().pointerPosition());
        rt().RunFrames(1);
    }
    void Tap(Engine::Vector2 p) {
        Down(p);
        Up();
    }

    Engine::Camera* camera = nullptr;
    Nimbrel::Board::BoardEvents* board = nullptr;
    RecordingEffects* effects = nullptr;
    Nimbrel::LevelGameShapeInfoDictionary shapes;
};
