#pragma once

#include "battle/effects/ISkill.h"
#include "engine/Component.h"
#include "engine/Runtime.h"

#include <functional>
#include <string>

namespace Engine {
class GameObject;
class SpriteRenderer;
} // namespace Engine

namespace Nimbrel {

// What every skill animation shares: the dispatcher on its object, the video delay, timed calls
// that die with the animation, and the end reports. An animation given no tiles shows nothing
// and reports its end on the next frame, so the battle never waits for it.
class SkillBase : public Engine::Component, public ISkill {
public:
    static constexpr const char* FxLayer = "fx";

    VFXEventDispatcher* eventDispatcher() const override;
    void SetupVFX(const std::vector<Hexagon::Hex>& tiles) final;
    void SetPosition(Engine::Vector3 hexPosition, const std::vector<Engine::Vector3>& hexesPositions) final;
    void Play() final;

    bool completed() const { return _completed; }
    bool removalRequested() const { return _removalRequested; }

protected:
    virtual void OnSetupVFX(const std::vector<Hexagon::Hex>& tiles) = 0;
    virtual void OnSetPosition(Engine::Vector3 hexPosition,
                               const std::vector<Engine::Vector3>& hexesPositions) = 0;
    virtual void OnPlay() = 0;

    // Set up with no tiles or no positions: nothing is shown.
    bool emptyArea() const { return _empty; }
    // AudioVideoSync.videoDelay when the object has one above 0, else 0.
    float VideoDelay() const;
    // Runs action after that many seconds (at once for 0 or less); dropped if the animation dies first.
    void Later(double seconds, std::function<void()> action,
               Engine::TimeBase base = Engine::TimeBase::Scaled);
    // Later's wait as a routine step, on scaled time: nothing for 0 or less.
    static Engine::Routine Pause(double seconds);
    // A part made from a template as a child of the animation, drawn on "fx".
    Engine::GameObject* CreatePart(const std::string& templatePath, Engine::GameObject* parent = nullptr);
    static void DrawOnFx(Engine::SpriteRenderer* sprite);

    // Each is raised once, the completion first.
    void RaiseCompletion();
    void RaiseRemoval();
    void Finish() {
        RaiseCompletion();
        RaiseRemoval();
    }

private:
    bool _empty = false;
    bool _completed = false;
    bool _removalRequested = false;
};

} // namespace Nimbrel
