/*
 * Turns descriptor data into named templates that the runtime instantiates later. Registration
 * puts the descriptor tables into the runtime as assets and stores one builder per template; a
 * builder runs at each instantiation, creates the child objects and stores pointers between their
 * components. Two templates share the board builder, and the battle one then adds an effect
 * container to a child that the board builder made. Nimbs, hulls and balloons are separate
 * templates, tied together by path strings, so a path must be spelt alike where it is registered
 * and where it is used.
 */
#include "content/templates/battle/BoardContent.h"

#include "content/core/AnimatorTable.h"

#include "battle/board/BoardClickArea.h"
#include "battle/board/BoardEvents.h"
#include "battle/board/ContainerNimbs.h"
#include "battle/board/HarmonyCollider.h"
#include "battle/board/Nimb.h"
#include "battle/board/Selection.h"
#include "battle/effects/ContainerFx.h"
#include "battle/effects/ShellInfo.h"
#include "content/core/AnimatorTable.h"
#include "content/core/AudioClipTable.h"
#include "data/DescriptorContent.h"
#include "engine/Animator.h"
#include "engine/AudioSource.h"
#include "engine/BoxCollider2D.h"
#include "engine/Canvas.h"
#include "engine/Grid.h"
#include "engine/Image.h"
#include "engine/RectTransform.h"
#include "engine/Runtime.h"
#include "engine/SpriteRenderer.h"
#include "engine/Tilemap.h"

#include <memory>
#include <string>

namespace Nimbrel::Content {

namespace {

// Looks the tile up by path first, so repeated requests for a name yield one shared tile. Only the
// first request creates and registers it; later boards and other layers then reuse the same
// object.
std::shared_ptr<const Engine::TileBase> Tile(Engine::Runtime& runtime, const std::string& name) {
    const std::string path = "Tiles/" + name;
    if (auto tile = runtime.LoadAssetShared<Engine::TileBase>(path))
        return tile;
    auto tile = std::make_shared<Engine::TileBase>(name);
    runtime.RegisterAsset<Engine::TileBase>(path, tile);
    return tile;
}

// Works like Tile, but a clip not yet registered comes from the audio clip table, so a hundred
// nimbs still share one clip per sound.
std::shared_ptr<const Engine::AudioClip> Clip(Engine::Runtime& runtime, const std::string& name) {
    const std::string path = "Audio/" + name;
    if (auto clip = runtime.LoadAssetShared<Engine::AudioClip>(path))
        return clip;
    auto clip = AudioClipOf(name);
    runtime.RegisterAsset<Engine::AudioClip>(path, clip);
    return clip;
}

Board::TileStates GridTiles(Engine::Runtime& runtime, Engine::Tilemap& map) {
    Board::TileStates layer;
    layer.tileMap = &map;
    layer.m_TileHit = Tile(runtime, "TileHit");
    layer.m_TileRevealed = Tile(runtime, "TileRevealed");
    layer.m_TileDestroyed = Tile(runtime, "TileDestroyed");
    layer.m_TileClosed = Tile(runtime, "TileClosed");
    layer.m_TileOpen = Tile(runtime, "TileOpenA");
    layer.m_TileNimb = Tile(runtime, "TileClosedNimb");
    layer.m_TileEnabled = Tile(runtime, "TileEnabled");
    return layer;
}

// Clouds hang over closed tiles only; every other state clears them.
Board::TileStates CloudTiles(Engine::Runtime& runtime, Engine::Tilemap& map) {
    Board::TileStates layer;
    layer.tileMap = &map;
    layer.m_TileClosed = Tile(runtime, "CloudClosed");
    // Finds the tile registered by the line above, so closed cells with and without a nimb show
    // the identical cloud and the cloud layer doesn't give a nimb away.
    layer.m_TileNimb = Tile(runtime, "CloudClosed");
    return layer;
}

// Builds children in dependency order: the tilemaps come first because the selection, the nimb
// container and the click area all take pointers to what was made before them. The wiring holds
// raw pointers, so these objects must live as long as the board that refers to them.
void BuildBoard(Engine::Runtime& runtime, Engine::GameObject& root) {
    root.AddComponent<Engine::Grid>();
    auto& board = root.AddComponent<Board::BoardEvents>();
    auto& grid = runtime.CreateObject("Grid", &root).AddComponent<Engine::Tilemap>();
    auto& clouds = runtime.CreateObject("Clouds", &root).AddComponent<Engine::Tilemap>();
    auto& signs = runtime.CreateObject("Signs", &root).AddComponent<Engine::Tilemap>();
    board.m_GridStates = GridTiles(runtime, grid);
    board.m_CloudStates = CloudTiles(runtime, clouds);
    board.m_SignStates.tileMap = &signs;
    board.m_SelectionMap = &grid;

    auto& selectionObject = runtime.CreateObject("Selection", &root);
    selectionObject.AddComponent<Engine::Tilemap>();
    auto& selection = selectionObject.AddComponent<Board::Selection>();
    selection.map = &grid;
    selection.selectionTile = Tile(runtime, "TileSelection");
    selection.invalidTile = Tile(runtime, "TileInvalid");
    auto& icon = runtime.CreateObject("RotMovAnimation", &selectionObject);
    auto& iconSprite = icon.AddComponent<Engine::SpriteRenderer>();
    iconSprite.sprite = "Sprites/Board/rotate-move";
    iconSprite.sortingLayerName = "fx";
    icon.SetActive(false);
    selection.rotMovAnimation = &icon;
    selectionObject.SetActive(false);

    auto& nimbrels = runtime.CreateObject("Nimbrels", &root).AddComponent<ContainerNimbs>();
    // Only the path is stored here, so the nimb template has to be registered before the container
    // creates its first nimb.
    nimbrels.nimbTemplate = kNimbTemplate;
    nimbrels.m_RefTilemap = &grid;
    board.m_NimbrelsContainer = &nimbrels;
    // The board's effect container goes on this object; the board finds it when it wakes.
    runtime.CreateObject("Fx", &root);

    auto& clickArea = runtime.CreateObject("ClickArea", &root);
    clickArea.AddComponent<Engine::Canvas>().sortingOrder = -100; // under every screen's own UI
    auto& catcher = runtime.CreateObject("Catcher", &clickArea);
    auto& rect = Engine::RectTransform::Ensure(catcher);
    // With the anchors at opposite corners, the size is the parent's plus the delta. For a parent
    // 1080 wide that gives 1080 * (1 - 0) + 0 = 1080, so the catcher covers the canvas at every
    // screen size.
    rect.SetAnchors({0, 0}, {1, 1});
    rect.SetSizeDelta({0, 0});
    // Alpha 0 keeps the image invisible while it still gives the catcher an area to touch.
    catcher.AddComponent<Engine::Image>().color = Engine::Color{1, 1, 1, 0};
    auto& touches = catcher.AddComponent<Board::BoardClickArea>();
    touches.board = &board;
    touches.selection = &selection;
    touches.nimbrels = &nimbrels;
    board.m_ClickAreaContainer = &clickArea;
}

void BuildNimb(Engine::Runtime& runtime, Engine::GameObject& root) {
    auto& audio = root.AddComponent<Engine::AudioSource>();
    audio.playOnAwake = false;
    auto& harmony = root.AddComponent<HarmonyCollider>();
    auto& nimb = root.AddComponent<Nimb>();
    // Both tables are fetched by path at each instantiation, which is why RegisterBoardContent
    // must have registered them by then.
    nimb._shapeDescriptor = runtime.LoadAsset<ShapeDescriptors>(kShapeDescriptorsAsset);
    nimb._balloonDescriptor = runtime.LoadAsset<BalloonDescriptors>(kBalloonDescriptorsAsset);
    nimb._shapeContainer = &runtime.CreateObject("Shape", &root);
    nimb._balloonContainer = &runtime.CreateObject("Balloon", &root);
    auto& collider = runtime.CreateObject("Collider", &root);
    collider.AddComponent<Engine::BoxCollider2D>().size = {0.8f, 0.8f};
    // The collider sits on a child object, while the component that manages it stays on the root
    // beside the nimb.
    harmony.colliderObject = &collider;
    nimb._currentBalloonCollider = &harmony;
    nimb._vfxBackContainer = &runtime.CreateObject("VfxBack", &root);
    nimb._vfxFrontContainer = &runtime.CreateObject("VfxFront", &root);
    nimb._audioSource = &audio;
    nimb._sfxExplosion = Clip(runtime, "nimb-explosion");
    nimb._sfxTurn = Clip(runtime, "nimb-turn");
    nimb._sfxMove1 = Clip(runtime, "nimb-move-1");
    nimb._sfxMove2 = Clip(runtime, "nimb-move-2");
}

// Takes the controller by value: the registered builder keeps its own reference and hands over a
// copy each time, so moving it here leaves the next instantiation unaffected.
void BuildPart(Engine::GameObject& root, const std::string& sprite,
               std::shared_ptr<const Engine::AnimatorController> controller) {
    auto& renderer = root.AddComponent<Engine::SpriteRenderer>();
    renderer.sprite = sprite;
    renderer.sortingLayerName = "nimbrels";
    root.AddComponent<Engine::Animator>(std::move(controller));
}

} // namespace

// Reads the length from the same animator data that the hulls play, so code that waits for the
// clip follows a change in the content.
float HitClipLength() {
    return ClipLength(kBoardAnimators, "Hull", "Hit");
}

float DeathClipLength() {
    return ClipLength(kBoardAnimators, "Hull", "Death");
}

void RegisterBoardContent(Engine::Runtime& runtime) {
    runtime.RegisterAsset(kShapeDescriptorsAsset,
                          std::make_shared<ShapeDescriptors>(DescriptorContent::Shapes()));
    runtime.RegisterAsset(kBalloonDescriptorsAsset,
                          std::make_shared<BalloonDescriptors>(DescriptorContent::Balloons()));
    // The builders keep this pointer and use it at each instantiation, so the runtime must outlive
    // them.
    Engine::Runtime* rt = &runtime;
    runtime.RegisterTemplate(kBoardTemplate, [rt](Engine::GameObject& root) { BuildBoard(*rt, root); });
    // The effects look skills up by balloon; the plain shot's "default" has an entry of its own.
    auto effects = std::make_shared<BalloonDescriptors>(DescriptorContent::Balloons());
    // Changes a separate table made for the effects. The balloon asset registered above keeps its
    // own content, so nimbs don't see this entry.
    effects->map["default"].vfxType = VFXType::SKILL_DEFAULT;
    runtime.RegisterTemplate(kBattleBoardTemplate, [rt, effects](Engine::GameObject& root) {
        BuildBoard(*rt, root);
        // A battle shows its shots and skills through the board's own effect container.
        auto& fx = root.FindChild("Fx")->AddComponent<ContainerFx>();
        // The child names "Fx" and "Grid" must match those given in BuildBoard, and BuildBoard
        // must have run first.
        fx.m_RefTilemap = root.FindChild("Grid")->GetComponent<Engine::Tilemap>();
        // A raw pointer: the table stays alive because this builder's capture shares its
        // ownership, and it is the same table for each battle board.
        fx._balloonDescriptors = effects.get();
    });
    runtime.RegisterTemplate(kNimbTemplate, [rt](Engine::GameObject& root) { BuildNimb(*rt, root); });

    // Hull and balloon state machines: "Reset" back to idle, "Death" to the wreck (held), and on hulls
    // "Hit", which plays once and returns to idle.
    std::shared_ptr<const Engine::AnimatorController> hull = Animator(kBoardAnimators, "Hull");
    std::shared_ptr<const Engine::AnimatorController> balloon = Animator(kBoardAnimators, "Balloon");
    // One template per descriptor id. An id "abc" gives the template "Nimbrels/Hulls/abc" with the
    // sprite "Sprites/Hulls/abc-board", so a new shape also needs a picture of that name. The
    // controller is loaded once and shared by them.
    for (const auto& [id, descriptor] : DescriptorContent::Shapes().map) {
        // Every hull the game ships has six shape directions, the triangle included.
        runtime.RegisterTemplate("Nimbrels/Hulls/" + id, [hull, id](Engine::GameObject& root) {
            BuildPart(root, "Sprites/Hulls/" + id + "-board", hull);
            root.AddComponent<ShellInfo>().isTriangule = false;
        });
    }
    for (const auto& [id, descriptor] : DescriptorContent::Balloons().map)
        runtime.RegisterTemplate("Nimbrels/Balloons/" + id, [balloon, id](Engine::GameObject& root) {
            BuildPart(root, "Sprites/Balloons/" + id + "-board", balloon);
        });
}

} // namespace Nimbrel::Content
