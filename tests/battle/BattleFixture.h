/*
 * Builds the surroundings a battle screen expects and gives tests the means to act as the player.
 * The constructor registers the content, then makes the camera, server, message box, music source
 * and shake manager, so a derived fixture can build the battle itself on top. Taps go through the
 * event system at screen points worked out from a hex or a UI object, and what the battle sends in
 * return ends up in the lists of the recording back end. That back end answers nothing; a test
 * pushes the server's replies itself.
 */
#pragma once

#include "battle/board/BoardEvents.h"
#include "battle/hud/BattleHUDScreenViewHandler.h"
#include "battle/hud/PlayerHUD.h"
#include "battle/hud/SkillBar.h"
#include "battle/hud/SkillButton.h"
#include "battle/scene/Battle.h"
#include "battle/scene/BattleEvents.h"
#include "battle/scene/BattleScreenViewHandler.h"
#include "content/templates/battle/BattleHudTemplates.h"
#include "content/templates/battle/BattleScene.h"
#include "content/templates/battle/SkillEffectTemplates.h"
#include "content/templates/shell/ShellContent.h"
#include "data/PlayerInfo.h"
#include "engine/AudioClip.h"
#include "engine/AudioSource.h"
#include "engine/Camera.h"
#include "engine/EventSystem.h"
#include "engine/RectTransform.h"
#include "engine/Screen.h"
#include "engine/Text.h"
#include "engine/Tilemap.h"
#include "match/Server.h"
#include "match/Util.h"
#include "shell/common/CachedParts.h"
#include "shell/common/CameraState.h"
#include "shell/ui/FeedbackView.h"
#include "tests/support/EngineFixture.h"

#include <string>
#include <vector>

// A match back end that only records what the battle sends.
class RecordingBackEnd : public NimbrelServer::IServer {
public:
    void Setup(NimbrelServer::IServerEventHandler&, NimbrelServer::Core*, const Nimbrel::MissionConfig*,
               PlayerInfo*) override {}
    void PlayNow() override {}
    void Connect() override {}
    void Disconnect() override { ++disconnects; }
    void Fire(const Hexagon::Hex& hex) override { shots.push_back(hex); }
    // Keeps its own copy of the id and parameters, so a test can look at them many frames after
    // the call.
    void UseSkill(const std::string& id,
                  const NimbrelServer::CommandData::Outgoing::SelectAreaParams& params) override {
        skills.push_back({id, params});
    }

    struct SkillUse {
        std::string Id;
        NimbrelServer::CommandData::Outgoing::SelectAreaParams Params;
        // Defaulted comparison goes member by member, so it is usable only as long as
        // SelectAreaParams can be compared with == too.
        bool operator==(const SkillUse&) const = default;
    };
    // In the order sent and not emptied between steps, so tests compare sizes before and after a
    // tap.
    std::vector<Hexagon::Hex> shots;
    std::vector<SkillUse> skills;
    int disconnects = 0;
};

// What the root scene holds for a battle: the main camera with its camera state, the server (tag
// "Server"), the message box, the music source (tag "BGM") and the shake manager; with the player
// data the battle screen references.
class BattleRootFixture : public EngineFixture {
protected:
    BattleRootFixture() {
        Engine::Screen::SetSize(1080, 1920);
        // Both registrations come before the Instantiate calls below, which ask for templates by
        // name.
        Nimbrel::Content::RegisterBattleSceneContent(rt());
        Nimbrel::Content::RegisterShellTemplates(rt());

        auto& cameraObject = Make("MainCamera");
        cameraObject.SetTag("MainCamera");
        camera = &cameraObject.AddComponent<Engine::Camera>();
        cameraObject.AddComponent<CameraState>();
        cameraObject.SetPosition({0, 0, -100});

        auto& serverObject = Make("Server");
        serverObject.SetTag("Server");
        server = &serverObject.AddComponent<NimbrelServer::Server>();

        feedback = rt().Instantiate(Nimbrel::Content::FeedbackTemplate)
                       ->GetComponent<Nimbrel::Feedback::FeedbackView>();

        auto& music = Make("Music");
        music.SetTag("BGM");
        bgm = &music.AddComponent<Engine::AudioSource>();
        // Playing and looping before the battle exists, so a test can see the battle's clip take
        // its place on this same source.
        bgm->clip = std::make_shared<Engine::AudioClip>("MenuMusic", 120);
        bgm->loop = true;
        bgm->Play();

        rt().Instantiate(Nimbrel::Content::ShakeManagerTemplate);
        player.SetPlayerName("Wren");
    }

    Engine::EventSystem& events() { return Engine::EventSystem::Current(); }
    // A finger's tap: down, a frame, up, a frame.
    void Tap(Engine::Vector2 point) {
        // The frame between down and up lets the press be processed before the release arrives;
        // the last frame lets its effects settle before the test checks them.
        events().PointerDown(point);
        rt().RunFrames(1);
        events().PointerUp(point);
        rt().RunFrames(1);
    }
    static Engine::Vector2 CenterOf(Engine::GameObject& object) {
        return Engine::RectTransform::Ensure(object).screenRect().center();
    }
    Engine::Vector2 ScreenOf(const Nimbrel::Board::BoardEvents& board, const Hexagon::Hex& hex) const {
        // Depends on where the camera is now, and turns move it. Work the point out right before
        // tapping, not ahead of a turn change.
        Engine::Vector3 p = camera->WorldToScreenPoint(board.GetHexWorldPosition(hex));
        return {p.x, p.y};
    }
    // The name of the tile the hex shows on the board's grid layer ("TileOpenA", "TileHit", ...).
    static std::string TileName(const Nimbrel::Board::BoardEvents& board, const Hexagon::Hex& hex) {
        const Engine::TileBase* tile = board.m_GridStates.tileMap->GetTile(Hexagon::Util::HexToCell(hex));
        // A cell without a tile gives an empty name, so comparing it with an expected name fails
        // plainly instead of reading through null.
        return tile ? tile->name() : "";
    }
    // Real time, which the time scale does not stretch; presentation lengths are measured with it.
    double Now() const { return runtime->time().realtimeSinceStartup; }

    Engine::Camera* camera = nullptr;
    NimbrelServer::Server* server = nullptr;
    Nimbrel::Feedback::FeedbackView* feedback = nullptr;
    Engine::AudioSource* bgm = nullptr;
    // The battle is built with the addresses of player and parts, so both live in the fixture and
    // not in a test's local scope.
    PlayerInfo player;
    CachedParts parts;
};
