/*
 * Builds the battle screen's object trees in code: a builder creates child objects, places them
 * and stores pointers to them in the component that will drive them. Repeated parts such as the
 * skill button are registered as templates, and the bars hold just the template path, a place for
 * the instances or both. BuildBattleScreenView and BuildBattleHUD extend the same root but fill
 * separate handlers. Descriptor data is shared through the runtime's assets, and the animators
 * come from one table of state machines. Parts that start hidden are wired before they are
 * deactivated.
 */
#include "content/templates/battle/BattleHudTemplates.h"

#include "battle/effects/Shake.h"
#include "battle/hud/BattleHUDScreenViewHandler.h"
#include "battle/hud/FormationBar.h"
#include "battle/hud/FormationWidget.h"
#include "battle/hud/NewEnergyBar.h"
#include "battle/hud/PlayerHUD.h"
#include "battle/hud/SkillBar.h"
#include "battle/hud/SkillButton.h"
#include "battle/hud/SkillInfoHUD.h"
#include "battle/hud/Timer.h"
#include "battle/hud/ToggleBoardButton.h"
#include "battle/hud/TurnRibbon.h"
#include "battle/scene/BattleScreenViewHandler.h"
#include "battle/scene/BattleStatistics.h"
#include "content/core/AnimatorTable.h"
#include "content/core/AudioClipTable.h"
#include "content/core/UiBuild.h"
#include "content/templates/battle/BoardContent.h"
#include "data/DescriptorContent.h"
#include "data/Descriptors.h"
#include "engine/Animator.h"
#include "engine/AnimatorController.h"
#include "engine/AudioClip.h"
#include "engine/AudioSource.h"
#include "engine/Button.h"
#include "engine/Camera.h"
#include "engine/Canvas.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/LocalizedText.h"
#include "engine/RectTransform.h"
#include "engine/Runtime.h"
#include "engine/Text.h"
#include "shell/common/VFXEventDispatcher.h"

#include <memory>
#include <string>

namespace Nimbrel::Content {

namespace {
using Engine::AnimatorController;
using Engine::GameObject;
using Engine::RectTransform;
using Engine::Vector2;
using Scene::NewEnergyBar;
using UiBuild::Box;
using UiBuild::Child;
using UiBuild::Picture;
using UiBuild::Stretch;

constexpr int kHudSorting = 5;
constexpr int kBarSlots = 5; // a deck holds five nimbrels, each with one skill
// Wider than the 170 of a skill button, which leaves a gap of 20 between neighbours.
constexpr float kBarSlotSpacing = 190;
// Pieces are 30 wide, so neighbours stand 4 apart, and ten of them span 9 * 34 + 30 = 336 of the
// gauge's 360.
constexpr float kPieceSpacing = 34;

Engine::Text& Label(GameObject& o, int fontSize) {
    auto& text = o.AddComponent<Engine::Text>();
    text.fontSize = fontSize;
    text.alignment = Engine::TextAnchor::MiddleCenter;
    // Labels lie over buttons and panels, so they must not take the pointer from what is beneath
    // them.
    text.raycastTarget = false;
    return text;
}

// Returns the asset registered at path, or makes and registers it on first use. The maker does not
// run when an asset is already there, so content registered earlier wins and later callers share
// that same instance.
template <class T> std::shared_ptr<const T> Asset(const char* path, T (*make)()) {
    auto& rt = Engine::Runtime::Current();
    if (auto asset = rt.LoadAssetShared<T>(path))
        return asset;
    auto asset = std::make_shared<T>(make());
    rt.RegisterAsset<T>(path, asset);
    return asset;
}

std::shared_ptr<const BalloonDescriptors> Balloons() {
    return Asset<BalloonDescriptors>(kBalloonDescriptorsAsset, &DescriptorContent::Balloons);
}

std::shared_ptr<const SpriteMap> FormationIcons() {
    return Asset<SpriteMap>(FormationIconsAsset, &DescriptorContent::FormationIcons);
}

std::shared_ptr<const AnimatorController> HudAnimator(const char* name) {
    return Animator(kBattleHudAnimators, name);
}

// Builds one skill slot's button. The root carries the view, the Button and the Animator, while
// the children are the layers that the view changes. Child order puts the destroyed icon after the
// skill icon and the focus picture.
void BuildSkillButton(GameObject& root) {
    Box(root, {0.5f, 0.5f}, {0, 0}, {170, 200});
    auto& view = root.AddComponent<Scene::SkillButton>();
    view.balloonDescriptors = Balloons();
    view.blueMaterial = "Materials/SkillFrameBlue";
    view.yellowMaterial = "Materials/EnergyYellow";
    view.destroyedMaterial = "Materials/Destroyed";
    view.bulletTemplate = AmmoMarkTemplate;

    auto& frame = Child(root, "Frame");
    Stretch(frame);
    view.skillFrame = &Picture(frame, "Sprites/HUD/skill_frame", true);
    view.button = &root.AddComponent<Engine::Button>();

    auto& icon = Child(root, "Icon");
    Box(icon, {0.5f, 0.5f}, {0, 10}, {130, 130});
    view.skillIcon = &Picture(icon, "");

    auto& energyIcon = Child(root, "EnergyIcon");
    Box(energyIcon, {0, 1}, {20, -20}, {56, 56});
    view.energyIcon = &Picture(energyIcon, "Sprites/HUD/energy_icon");
    // A child of the icon, so the number moves and hides together with it.
    auto& energyLabel = Child(energyIcon, "EnergyLabel");
    Stretch(energyLabel);
    view.energyLabel = &Label(energyLabel, 34);

    auto& focus = Child(root, "Focus");
    Stretch(focus);
    Picture(focus, "Sprites/HUD/skill_focus");
    // The view gets the whole object here rather than its Image, and unlike the destroyed icon it
    // is left active.
    view.focusAnimation = &focus;

    auto& destroyed = Child(root, "DestroyedIcon");
    Box(destroyed, {0.5f, 0.5f}, {0, 10}, {110, 110});
    Picture(destroyed, "Sprites/HUD/skill_destroyed");
    destroyed.SetActive(false);
    view.destroyedIcon = &destroyed;

    auto& bullets = Child(root, "Bullets");
    Box(bullets, {0.5f, 0}, {0, 16}, {150, 24});
    // Starts empty. The ammo marks come from the template path set above, so this object is just
    // their parent.
    view.m_bulletParent = &bullets;

    view.animator = &root.AddComponent<Engine::Animator>(HudAnimator("SkillButton"));
}

void BuildAmmoMark(GameObject& root) {
    Box(root, {0.5f, 0.5f}, {0, 0}, {20, 20});
    Picture(root, "Sprites/HUD/ammo_mark");
    root.AddComponent<Engine::Animator>(HudAnimator("AmmoMark"));
}

// Builds a small card with the formation on top and the skill below. Each icon is a child of its
// own background, so moving or hiding a background takes its icon along.
void BuildFormationWidget(GameObject& root) {
    Box(root, {0.5f, 0.5f}, {0, 0}, {110, 150});
    auto& widget = root.AddComponent<Scene::FormationWidget>();
    widget._balloonDescriptors = Balloons();
    widget.formationIcons = FormationIcons();
    widget.destroyedMaterial = "Materials/Destroyed";

    auto& formationBackground = Child(root, "FormationBackground");
    Box(formationBackground, {0.5f, 1}, {0, -40}, {100, 70});
    widget.formationBackground = &Picture(formationBackground, "Sprites/HUD/formation_background");
    auto& formation = Child(formationBackground, "FormationIcon");
    Box(formation, {0.5f, 0.5f}, {0, 0}, {80, 50});
    widget.formationIcon = &Picture(formation, "");

    auto& skillBackground = Child(root, "SkillBackground");
    Box(skillBackground, {0.5f, 0}, {0, 40}, {70, 70});
    widget.skillBackground = &Picture(skillBackground, "Sprites/HUD/skill_background");
    auto& skill = Child(skillBackground, "SkillIcon");
    Box(skill, {0.5f, 0.5f}, {0, 0}, {60, 60});
    widget.skillIcon = &Picture(skill, "");

    auto& destroyed = Child(root, "DestroyedIcon");
    Box(destroyed, {0.5f, 0.5f}, {0, 0}, {90, 90});
    Picture(destroyed, "Sprites/HUD/formation_destroyed");
    destroyed.SetActive(false);
    widget.destroyedIcon = &destroyed;
}

// Ten pieces over ten slot markers, position 0 at the panel's inner edge.
NewEnergyBar& BuildEnergyGauge(GameObject& parent, bool mirrored) {
    auto& root = Child(parent, "EnergyBar");
    // The gauge hangs from the lower left corner of its parent, or from the lower right when
    // mirrored. Its offset changes sign with the anchor, so it stays inside the panel on both
    // sides.
    Box(root, {mirrored ? 1.0f : 0.0f, 0}, {mirrored ? -200.0f : 200.0f, 40}, {360, 40});
    auto& bar = root.AddComponent<NewEnergyBar>();
    // Slot 0 stays at the origin in both cases. The last of ten slots, i = 9, ends up at 306
    // normally and at -306 when mirrored, so the rival's gauge grows to the left.
    const float direction = mirrored ? -1 : 1;
    auto& slots = Child(root, "Positions");
    auto& pieces = Child(root, "Pieces");
    for (int i = 0; i < NewEnergyBar::kMaxPieces; ++i) {
        auto& slot = Child(slots, "Position" + std::to_string(i));
        slot.transform.localPosition = {direction * kPieceSpacing * static_cast<float>(i), 0, 0};
        bar._piecePositions.push_back(&slot);
        // Pieces are pushed in step with the slots, so index i means the same place in both
        // vectors. Only the markers are spread out here; the pieces are all boxed at one point.
        auto& piece = Child(pieces, "Piece" + std::to_string(i));
        Box(piece, {0.5f, 0.5f}, {0, 0}, {30, 30});
        Picture(piece, "Sprites/HUD/energy_piece");
        piece.AddComponent<Engine::Animator>(HudAnimator("EnergyPiece"));
        bar._energyPieces.push_back(&piece);
    }
    auto& total = Child(root, "Total");
    // The total sits just beyond the edge towards which the pieces grow, and the current value
    // beyond the edge where they begin. Anchor and sign flip together, so the two labels swap
    // sides when mirrored.
    Box(total, {mirrored ? 0.0f : 1.0f, 0.5f}, {direction * 40, 0}, {60, 40});
    bar._totalLabel = &Label(total, 30);
    auto& current = Child(root, "Current");
    Box(current, {mirrored ? 1.0f : 0.0f, 0.5f}, {-direction * 40, 0}, {60, 40});
    bar._currentLabel = &Label(current, 30);
    return bar;
}

// Both sides share this layout. For the rival the panel and avatar anchors move to the right and
// their x offsets are negated; with centred boxes, 280 - 520 / 2 leaves a margin of 20 to the
// screen's edge.
Scene::PlayerHUD& BuildPlayerPanel(GameObject& hud, const std::string& name, bool rival) {
    auto& panel = Child(hud, name);
    Box(panel, {rival ? 1.0f : 0.0f, 1}, {rival ? -280.0f : 280.0f, -90}, {520, 160});
    auto& player = panel.AddComponent<Scene::PlayerHUD>();
    auto& frame = Child(panel, "Frame");
    Stretch(frame);
    // The frame goes in first and the avatar second. The name label is not in the list, so tinting
    // through it leaves the name alone.
    player.tintedImages.push_back(
        &Picture(frame, rival ? "Sprites/HUD/panel_rival" : "Sprites/HUD/panel_local"));
    auto& avatar = Child(panel, "Avatar");
    Box(avatar, {rival ? 1.0f : 0.0f, 0.5f}, {rival ? -70.0f : 70.0f, 0}, {120, 120});
    player.tintedImages.push_back(&Picture(avatar, "Sprites/HUD/avatar"));
    auto& nameLabel = Child(panel, "Name");
    Box(nameLabel, {0.5f, 1}, {0, -30}, {320, 50});
    player.nameLabel = &Label(nameLabel, 36);
    // The gauge sits in a holder of its own, which the first mission hides with the panel still up.
    auto& gauge = Child(panel, "Energy");
    Stretch(gauge);
    player.energyBar = &BuildEnergyGauge(gauge, rival);
    return player;
}

// Prepares places for the skill buttons but creates none. The bar receives the template path, the
// slot markers in left to right order and an empty container.
Scene::SkillBar& BuildSkillBar(GameObject& hud) {
    auto& root = Child(hud, "SkillBar");
    Box(root, {0.5f, 0}, {0, 130}, {kBarSlots * kBarSlotSpacing, 220});
    auto& bar = root.AddComponent<Scene::SkillBar>();
    bar.buttonTemplate = SkillButtonTemplate;
    auto& slots = Child(root, "Positions");
    for (int i = 0; i < kBarSlots; ++i) {
        auto& slot = Child(slots, "Position" + std::to_string(i));
        // Centres the row on the bar: with five slots the middle index is 2, so slot 0 is at (0 -
        // 2) * 190 = -380, slot 2 at 0 and slot 4 at 380. The division by 2.0f keeps an even slot
        // count centred too.
        slot.transform.localPosition = {(static_cast<float>(i) - (kBarSlots - 1) / 2.0f) * kBarSlotSpacing, 0,
                                        0};
        bar.barPositions.push_back(&slot);
    }
    auto& container = Child(root, "Container");
    bar.container = &container;
    return bar;
}

Scene::SkillInfoHUD& BuildSkillInfo(GameObject& hud) {
    auto& root = Child(hud, "SkillInfo");
    Box(root, {0.5f, 0}, {0, 420}, {900, 220});
    auto& info = root.AddComponent<Scene::SkillInfoHUD>();
    Picture(root, "Sprites/HUD/skill_info_panel");
    auto& name = Child(root, "Name");
    Box(name, {0.5f, 1}, {40, -40}, {700, 60});
    Label(name, 42);
    // The name is set through a LocalizedText that shares the object with its Text, while the info
    // field below points at the Text itself.
    info._nameLabel = &name.AddComponent<Engine::LocalizedText>();
    auto& text = Child(root, "Info");
    Box(text, {0.5f, 0.5f}, {0, -30}, {820, 120});
    info._infoLabel = &Label(text, 30);
    // Replaces the centring that Label applies, because this box holds running text rather than a
    // short caption.
    info._infoLabel->alignment = Engine::TextAnchor::UpperLeft;
    auto& damage = Child(root, "DamageIcon");
    Box(damage, {0, 1}, {60, -40}, {60, 60});
    info._damageIcon = &Picture(damage, "Sprites/HUD/skill_damage");
    // Both icons occupy the same spot beside the name and start hidden, so showing one requires
    // the other to be off or they overlap.
    damage.SetActive(false);
    auto& explore = Child(root, "ExploreIcon");
    Box(explore, {0, 1}, {60, -40}, {60, 60});
    info._exploreIcon = &Picture(explore, "Sprites/HUD/skill_explore");
    explore.SetActive(false);
    info._vfxEventDispatcher = &root.AddComponent<VFXEventDispatcher>();
    info._animator = &root.AddComponent<Engine::Animator>(HudAnimator("SkillInfo"));
    root.SetActive(false);
    return info;
}

// Confirm and cancel are taken by the battle controller, which owns the skill choice.
GameObject& BuildConfirmation(GameObject& hud, Scene::BattleHUDScreenViewHandler& handler) {
    auto& root = Child(hud, "SkillConfirmation");
    Box(root, {0.5f, 0}, {0, 640}, {600, 140});
    for (const char* name : {"ConfirmButton", "CancelButton"}) {
        // Compared as a std::string because comparing the two const char pointers would compare
        // addresses. The result picks the position, the sprite and the handler field that receives
        // the button, so confirm lands at x 150 and cancel at -150.
        bool confirm = std::string(name) == "ConfirmButton";
        auto& button = Child(root, name);
        Box(button, {0.5f, 0.5f}, {confirm ? 150.0f : -150.0f, 0}, {260, 120});
        Picture(button, confirm ? "Sprites/HUD/button_confirm" : "Sprites/HUD/button_cancel", true);
        (confirm ? handler._skillConfirmButton : handler._skillCancelButton) =
            &button.AddComponent<Engine::Button>();
    }
    root.SetActive(false);
    return root;
}

Scene::ToggleBoardButton& BuildToggle(GameObject& hud) {
    auto& root = Child(hud, "ToggleBoardButton");
    Box(root, {1, 0}, {-110, 420}, {150, 150});
    auto& toggle = root.AddComponent<Scene::ToggleBoardButton>();
    toggle.frame = &Picture(root, "Sprites/HUD/toggle_frame", true);
    auto& icon = Child(root, "Icon");
    Box(icon, {0.5f, 0.5f}, {0, 0}, {100, 100});
    toggle.icon = &Picture(icon, "Sprites/HUD/toggle_icon");
    toggle.button = &root.AddComponent<Engine::Button>();
    return toggle;
}

Scene::Timer& BuildTimer(GameObject& hud) {
    auto& root = Child(hud, "Timer");
    Box(root, {0.5f, 1}, {0, -90}, {160, 110});
    auto& timer = root.AddComponent<Scene::Timer>();
    auto& label = Child(root, "Countdown");
    Stretch(label);
    timer.m_textCountdown = &Label(label, 72);
    return timer;
}

// Makes an empty bar that knows only the widget's template path. There are no slot markers here,
// unlike in the skill bar.
Scene::FormationBar& BuildFormationBar(GameObject& hud) {
    auto& root = Child(hud, "FormationBar");
    Box(root, {1, 1}, {-300, -260}, {560, 150});
    auto& bar = root.AddComponent<Scene::FormationBar>();
    bar.widgetTemplate = FormationWidgetTemplate;
    return bar;
}
Scene::TurnRibbon& BuildTurnRibbon(GameObject& root) {
    auto& canvas = Child(root, "TurnRibbonCanvas");
    // The ribbon has a canvas of its own, outside the HUD's, sorted at 6 against the HUD's 5. It
    // is therefore drawn above the HUD and can appear while the HUD object is inactive.
    canvas.AddComponent<Engine::Canvas>().sortingOrder = kHudSorting + 1;
    Stretch(canvas);
    auto& object = Child(canvas, "TurnRibbon");
    Stretch(object);
    auto& ribbon = object.AddComponent<Scene::TurnRibbon>();
    auto& blocker = Child(object, "Blocker");
    Stretch(blocker);
    // Fully transparent and stretched over the whole ribbon object, so it covers the screen
    // without being visible.
    Picture(blocker, "", true).color = Engine::Color::Clear();
    blocker.SetActive(false);
    ribbon.blocker = &blocker;
    auto& banner = Child(object, "Ribbon");
    Box(banner, {0.5f, 0.5f}, {0, 0}, {1080, 260});
    ribbon.turnRibbonTransform = &banner;
    // Only the banner's picture is listed, so swapping the player and enemy materials through this
    // list does not touch the labels.
    ribbon.componentsWithMaterial.push_back(&Picture(banner, "Sprites/HUD/turn_ribbon"));
    auto& turnLabel = Child(banner, "TurnLabel");
    Box(turnLabel, {0.5f, 0.5f}, {0, 30}, {900, 90});
    Label(turnLabel, 72);
    ribbon.turnLabelText = &turnLabel.AddComponent<Engine::LocalizedText>();
    auto& typeLabel = Child(banner, "TurnTypeLabel");
    Box(typeLabel, {0.5f, 0.5f}, {0, -60}, {900, 60});
    Label(typeLabel, 40);
    ribbon.turnTypeText = &typeLabel.AddComponent<Engine::LocalizedText>();
    // The banner rests at the top of the screen once it has shown the turn.
    auto& destination = Child(object, "Destination");
    destination.transform.localPosition = {0, 760, 0};
    ribbon.turnRibbonDestination = &destination;
    ribbon.eventDispatcher = &object.AddComponent<VFXEventDispatcher>();
    // In plays the banner in, Idle holds it and reports its name, Out ends it and reports completion.
    ribbon.animator = &object.AddComponent<Engine::Animator>(HudAnimator("TurnRibbon"));
    ribbon.audioSource = &object.AddComponent<Engine::AudioSource>();
    // Otherwise the source would try to play as soon as the ribbon is activated. It has no clip
    // yet; the two turn sounds are kept in separate fields.
    ribbon.audioSource->playOnAwake = false;
    ribbon.sfxPlayerTurn = AudioClipOf("TurnPlayer");
    ribbon.sfxEnemyTurn = AudioClipOf("TurnEnemy");
    object.SetActive(false);
    return ribbon;
}
} // namespace

// The three lengths are read from the animator table rather than written as constants, so timing
// based on them follows a change to the clips. The clip names must match the table's.
float TurnRibbonInSeconds() {
    return ClipLength(kBattleHudAnimators, "TurnRibbon", "InTarjaTurno");
}

float TurnRibbonIdleSeconds() {
    return ClipLength(kBattleHudAnimators, "TurnRibbon", "IdleTarjaTurno");
}

float TurnRibbonOutSeconds() {
    return ClipLength(kBattleHudAnimators, "TurnRibbon", "OutTarjaTurno");
}

void BuildBattleScreenView(GameObject& root) {
    auto& view = root.AddComponent<Scene::BattleScreenViewHandler>();
    // Defaults for both sides. A caller that wants other boards overwrites these fields after this
    // function returns, as BuildBattleObjects does.
    view.playerBoardTemplate = kBoardTemplate;
    view.rivalBoardTemplate = kBoardTemplate;
    view.playerMaterial = TurnRibbonPlayerMaterial;
    view.enemyMaterial = TurnRibbonEnemyMaterial;
    view.audioSource = &root.AddComponent<Engine::AudioSource>();
    view.audioSource->playOnAwake = false;
    view.audioClipTransitionA = AudioClipOf("BoardTransitionA");
    view.audioClipTransitionB = AudioClipOf("BoardTransitionB");

    // The name matters: BuildBattleObjects finds this child by the same constant.
    auto& background = Child(root, BattleBackgroundName);
    auto& bgCamera = Child(background, "BackgroundCamera");
    auto& camera = bgCamera.AddComponent<Engine::Camera>();
    // A camera of lower depth renders earlier, so the background ends up behind what higher
    // cameras draw.
    camera.depth = -1;
    camera.orthographicSize = 10;
    view.bgCamera = &camera;
    // Shaken with the main camera, so the background moves with the boards on a hit.
    bgCamera.AddComponent<Shake>();
    // The background scrolls between these as the main camera moves between the boards.
    auto& dummy1 = Child(background, "Dummy1");
    // Both markers share z = -100, so moving between them shifts the camera only in the plane, by
    // 6 in x and -6 in y.
    dummy1.transform.localPosition = {0, 2, -100};
    view.dummy1 = &dummy1;
    auto& dummy2 = Child(background, "Dummy2");
    dummy2.transform.localPosition = {6, -4, -100};
    view.dummy2 = &dummy2;
    // The camera starts at the second marker, so this copy has to follow the line that positions
    // it.
    bgCamera.transform.localPosition = dummy2.transform.localPosition;
    background.SetActive(false);

    view.turnRibbons = &BuildTurnRibbon(root);
}

void BuildBattleHUD(GameObject& root) {
    // The handler sits on the root and not on the HUD object, so it stays active while the HUD
    // below is hidden.
    auto& handler = root.AddComponent<Scene::BattleHUDScreenViewHandler>();
    auto& hud = Child(root, BattleHUDContainerName);
    hud.AddComponent<Engine::Canvas>().sortingOrder = kHudSorting;
    Stretch(hud);
    handler.localPlayerHUD = &BuildPlayerPanel(hud, "LocalPlayerHUD", false);
    handler.rivalPlayerHUD = &BuildPlayerPanel(hud, "RivalPlayerHUD", true);
    handler.formationsBar = &BuildFormationBar(hud);
    handler._timer = &BuildTimer(hud);
    handler.skillInfoHUD = &BuildSkillInfo(hud);
    // Takes the handler as well, because the two buttons are stored in it directly while the
    // returned object is the panel that holds them.
    handler._skillConfirmationHUD = &BuildConfirmation(hud, handler);
    handler.toggleBoardButton = &BuildToggle(hud);
    handler.skillBar = &BuildSkillBar(hud);
    handler._audioSource = &hud.AddComponent<Engine::AudioSource>();
    handler._audioSource->playOnAwake = false;
    for (const char* clip : {"SkillConfirm1", "SkillConfirm2", "SkillConfirm3"})
        handler._skillConfirmationAudioClips.push_back(AudioClipOf(clip));
    // Shown by the battle controller once the intro is over.
    hud.SetActive(false);
}

// Registering a template stores its builder; the tree is built when the template is instantiated.
// The passed runtime must be the current one, since the asset helpers register with
// Runtime::Current().
void RegisterBattleHudTemplates(Engine::Runtime& runtime) {
    runtime.RegisterTemplate(SkillButtonTemplate, BuildSkillButton);
    runtime.RegisterTemplate(AmmoMarkTemplate, BuildAmmoMark);
    runtime.RegisterTemplate(FormationWidgetTemplate, BuildFormationWidget);
    runtime.RegisterTemplate(BattleScreenTemplate, [](GameObject& root) {
        BuildBattleScreenView(root);
        BuildBattleHUD(root);
        root.AddComponent<Scene::BattleStatistics>();
    });
    // Called for their side effect: both assets are then registered before a template is built,
    // and code that loads them by path finds them.
    Balloons();
    FormationIcons();
}

} // namespace Nimbrel::Content
