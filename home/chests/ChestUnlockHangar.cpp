/*
 * Presents what an opened chest granted: once the opening effect completes, tiles pop in one after
 * another, then the collect button appears and the background music fades back up. Awake mutes the
 * music and hides the button, OnSceneContext waits for the effect, and Populate builds the tiles
 * and returns how long the button has to wait. In the tutorial, LoadHelpers loads a pointing hand
 * alongside, which ShowCollectButton then shows. Delayed steps hold Refs, because the player can
 * close the popup while they are pending.
 */
#include "home/chests/ChestUnlockHangar.h"

#include "backend/PlayFabInventory.h"
#include "engine/AudioSource.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/RequiredReference.h"
#include "engine/Runtime.h"
#include "home/chests/ChestItem.h"
#include "home/chests/ChestItemTemplateDescriptor.h"
#include "shell/analytics/EventBroadcaster.h"
#include "shell/common/VFXEventDispatcher.h"
#include "shell/scenes/SceneControl.h"
#include "shell/tutorial/HandHelper.h"

#include <cmath>

namespace Nimbrel::Scene {

namespace {
using SceneManagement::SceneName;

constexpr const char* kMusicTag = "BGM";
constexpr float kMusicVolume = 0.3f;
constexpr float kMusicFadeSeconds = 3;
// The home road's delayed screen work runs on unscaled time, whatever the time scale.
constexpr bool kUnscaled = true;
} // namespace

void ChestUnlockHangar::Awake() {
    Engine::RequireReference(*this, _contentContainer, "_contentContainer");
    Engine::RequireReference(*this, _buttonCollect, "_buttonCollect");
    Engine::RequireReference(*this, _eventDispatcher, "_eventDispatcher");
    Engine::RequireReference(*this, _chestItemDescriptor, "_chestItemDescriptor");
    auto& rt = Engine::Runtime::Current();
    if (auto* playFab = rt.FindWithTag("PlayFab"))
        _playFabInventory = playFab->GetComponent<PlayFab::PlayFabInventory>();
    if (auto* music = rt.FindWithTag(kMusicTag))
        _audioSourceBGM = music->GetComponent<Engine::AudioSource>();
    // Silenced for the opening effect; the fade set up at the end of Populate raises it again.
    if (_audioSourceBGM)
        _audioSourceBGM->volume = 0;
    if (_chestAudioSource)
        _chestAudioSource->PlayDelayed(0.05f);
    // Hidden until the tiles have had their turn, so the player cannot collect before seeing them.
    if (_buttonCollect)
        _buttonCollect->SetActive(false);
}

void ChestUnlockHangar::OnSceneContext(std::shared_ptr<ChestContext> /*given*/) {
    if (_eventDispatcher) {
        Engine::Ref<ChestUnlockHangar> self(this);
        // Tiles wait for the effect's completion, not for a fixed time, so a change to the
        // effect's length needs no change here.
        _effectEnded = _eventDispatcher->onComplete.Connect([self] {
            auto* popup = self.get();
            if (!popup)
                return;
            // Dropped before the tiles are built, so a repeated completion does not fill the popup
            // twice.
            popup->_effectEnded = {};
            const float delay = popup->Populate();
            Engine::Runtime::Current().tweens().DelayedCall(
                delay,
                [self] {
                    if (auto* p = self.get())
                        p->ShowCollectButton();
                },
                kUnscaled);
        });
    }
    StartRoutine(LoadHelpers());
}

void ChestUnlockHangar::ShowCollectButton() {
    auto* button = _buttonCollect;
    if (!button)
        return;
    // Scaled to zero before it is activated, otherwise the button would flash at full size before
    // growing.
    button->transform.localScale = {0, 0, 0};
    button->SetActive(true);
    Engine::Runtime::Current()
        .tweens()
        .To<Engine::Vector3>([button] { return button->transform.localScale; },
                             [button](Engine::Vector3 s) { button->transform.localScale = s; },
                             Engine::Vector3::One(), 0.3f)
        .SetEase(Engine::Ease::OutBack)
        .SetTarget(button);
    // The hand exists only in the tutorial, and only after LoadHelpers has instantiated it.
    if (context && context->isTutorial && _hand)
        _hand->ShowHelper(true);
}

// Ends at once outside the tutorial. Otherwise it waits for the template to load before
// instantiating it, so the opening effect is not held up by the load. _hand stays null when the
// template or its HandHelper is missing, and ShowCollectButton tests for that.
Engine::Routine ChestUnlockHangar::LoadHelpers() {
    if (!context || !context->isTutorial)
        co_return;
    auto request = Engine::Runtime::Current().LoadAsync(kHandCanvas);
    Engine::WaitUntil loaded([request] { return request->isDone; });
    co_await loaded;
    if (!request->found) {
        Engine::Log::Error(std::string("Missing template: ") + kHandCanvas);
        co_return;
    }
    auto* canvas = Engine::Runtime::Current().Instantiate(kHandCanvas, &gameObject());
    _hand = canvas ? canvas->GetComponentInChildren<HandHelper>(true) : nullptr;
    if (!_hand)
        co_return;
    _hand->SetSequenceDescriptor(_tutorChestCollectSequence, 0);
    Engine::Ref<ChestUnlockHangar> self(this);
    _hand->OnClick.AddListener(
        [self](int id) {
            if (self)
                self->OnCloseDialog(id);
        },
        this);
}

ChestItem* ChestUnlockHangar::CreateTile(const std::string& templatePath, std::size_t index) {
    // Past the last line (never with the lines sized by the tiles), a tile goes on the last one.
    auto* line = _lines.empty() ? _contentContainer : _lines[std::min(index / 2, _lines.size() - 1)];
    auto* object = Engine::Runtime::Current().Instantiate(templatePath, line);
    auto* tile = object ? object->GetComponent<ChestItem>() : nullptr;
    if (!tile) {
        Engine::Log::Error("No chest item template: " + templatePath);
        // An object without a ChestItem is removed, so it does not stay behind visible in the
        // line.
        if (object)
            Engine::Runtime::Current().Destroy(object);
        return nullptr;
    }
    // Stays inactive until PopIn's delay has passed, which is what makes the tiles appear one by
    // one.
    object->SetActive(false);
    return tile;
}

// The tile may be destroyed during the delay, so it is held by a Ref and looked up again when the
// call fires.
void ChestUnlockHangar::PopIn(ChestItem& tile, float delay) {
    Engine::Ref<ChestItem> ref(&tile);
    auto& tweens = Engine::Runtime::Current().tweens();
    tweens.DelayedCall(
        delay,
        [ref] {
            auto* item = ref.get();
            if (!item)
                return;
            auto* object = &item->gameObject();
            // Starts wide and flat. The width then shrinks from 1.5 to 0.8 while the height grows
            // from 0 to 0.8, which gives the squash effect.
            object->transform.localScale = {1.5f, 0, 0};
            object->SetActive(true);
            auto& t = Engine::Runtime::Current().tweens();
            // Two tweens run at once with different easing, so each writes only its own axis;
            // setting the whole vector would overwrite the other's progress.
            t.To<float>([object] { return object->transform.localScale->x; },
                        [object](float x) { object->transform.localScale.Set(&Engine::Vector3::x, x); }, 0.8f,
                        0.3f)
                .SetEase(Engine::Ease::OutBounce)
                .SetTarget(object);
            t.To<float>([object] { return object->transform.localScale->y; },
                        [object](float y) { object->transform.localScale.Set(&Engine::Vector3::y, y); }, 0.8f,
                        0.3f)
                .SetEase(Engine::Ease::OutBack)
                .SetTarget(object);
        },
        kUnscaled);
}

// Builds the lines and tiles, reports each granted item and schedules the music. Returns the
// seconds until the collect button is due, or 0 without a context.
float ChestUnlockHangar::Populate() {
    if (!context)
        return 0;
    const auto& granted = context->unlockResult.GrantedItems;
    const auto& currencies = context->unlockResult.VirtualCurrency;
    const std::size_t c = currencies ? currencies->size() : 0;
    // Sized by what was granted: a chest may grant stacks the server does not list as modified.
    const std::size_t tiles = granted.size() + c;
    auto& rt = Engine::Runtime::Current();
    _lines.clear();
    // Rounds up so that an odd last tile gets a line: 5 tiles make 3 lines. A line that fails to
    // instantiate is not added, and CreateTile then falls back to the last line, or to the
    // container when there is none.
    for (std::size_t i = 0; i < (tiles + 1) / 2; ++i)
        if (auto* line = rt.Instantiate(_lineItem, _contentContainer))
            _lines.push_back(line);

    // Running place of a grant across items and then currencies. It sets the line, the offset and
    // the delay, and advances even when a tile cannot be made, so later tiles keep their place and
    // timing.
    std::size_t k = 0;
    for (const auto& item : granted) {
        // Counts as one unless the modified list has the same instance. With a Count of 5 and 12
        // RemainingUses the tile shows 5 and the event reports 5 with a new total of 12; without
        // RemainingUses the total is the amount itself.
        int amount = 1;
        for (const auto& modified : context->itemsModified)
            if (modified.ItemInstanceId == item.ItemInstanceId) {
                amount = modified.Count;
                break;
            }
        const int newTotal = item.RemainingUses.value_or(amount);
        auto found = _chestItemDescriptor->map.find(item.ItemClass);
        const std::string& path =
            found != _chestItemDescriptor->map.end() ? found->second : _chestItemDescriptor->chestItemDefault;
        if (auto* tile = CreateTile(path, k)) {
            // The template is chosen by the granted item's class, but the picture and name follow
            // the catalog's class. The callback captures locals by reference, so it has to run
            // before GetItemById returns.
            if (_playFabInventory)
                _playFabInventory->GetItemById(
                    item.ItemId,
                    [&](const CatalogItem& catalogItem) {
                        tile->Populate(item.ItemId, amount, catalogItem.ItemClass);
                    },
                    nullptr);
            // Odd places are the second tile of a line and sit lower than the first.
            if (k % 2 == 1)
                tile->SetOffset();
            PopIn(*tile, static_cast<float>(k) * kPopInterval);
        }
        ++k;
        EventBroadcaster::Broadcast("game_resource_update", {{"name", item.ItemId},
                                                             {"type", "material"},
                                                             {"subtype", item.ItemClass},
                                                             {"amount", std::to_string(amount)},
                                                             {"new_total", std::to_string(newTotal)},
                                                             {"context", "undefined"},
                                                             {"location", "undefined"},
                                                             {"value", "null"}});
    }
    if (currencies)
        for (const auto& [code, amount] : *currencies) {
            // Currencies have no default template, unlike item classes: a code without an entry is
            // logged and skipped, though its place is still counted.
            auto found = _chestItemDescriptor->map.find(code);
            if (found == _chestItemDescriptor->map.end()) {
                Engine::Log::Error("No chest item template for the currency " + code);
                ++k;
                continue;
            }
            if (auto* tile = CreateTile(found->second, k)) {
                tile->Populate(code, static_cast<int>(amount), std::nullopt);
                if (k % 2 == 1)
                    tile->SetOffset();
                PopIn(*tile, static_cast<float>(k) * kPopInterval);
            }
            ++k;
        }

    // Not tied to the popup: the music comes back even when the player collects first.
    if (auto* music = _audioSourceBGM) {
        Engine::Ref<Engine::AudioSource> ref(music);
        // Starts 0.8 seconds after the collect button is due, then takes kMusicFadeSeconds to
        // reach kMusicVolume.
        rt.tweens().DelayedCall(
            static_cast<float>(tiles) * kPopInterval + 0.8f,
            [ref] {
                if (auto* source = ref.get())
                    Engine::Runtime::Current()
                        .tweens()
                        .To<float>([source] { return source->volume; },
                                   [source](float v) { source->volume = v; }, kMusicVolume, kMusicFadeSeconds)
                        .SetTarget(source);
            },
            kUnscaled);
    }
    // The last tile starts at (tiles - 1) intervals, so the button follows one interval later.
    // Skipped tiles count too, which keeps this in step with the delays above.
    return static_cast<float>(tiles) * kPopInterval;
}

// The unload is requested before onClose runs, so the opener continues with this popup already on
// its way out. An opener that set no onClose is simply not called.
void ChestUnlockHangar::CollectAll() {
    if (auto* control = Talvex::SceneManagement::SceneControl::Instance())
        control->UnloadPopupScene(SceneName::CHEST_UNLOCK);
    if (context && context->onClose)
        context->onClose();
}

void ChestUnlockHangar::OnCloseDialog(int /*id*/) {}

} // namespace Nimbrel::Scene
