#pragma once

#include "battle/effects/IBoardShake.h"

#include "battle/effects/CameraShakeDescriptor.h"
#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Routine.h"

#include <memory>
#include <vector>

namespace Nimbrel {

class Shake;

// Shakes every registered camera on hits and destroyed nimbrels, and gives the hit's haptic pulse.
// The first to wake is the instance for the whole run. The shake steps on a fixed time step.
class ShakeManager : public Engine::Component, public IBoardShake {
public:
    static constexpr float FixedDeltaTime = 0.02f;
    static constexpr int DeathVibrationMilliseconds = 3000;

    std::shared_ptr<const CameraShakeDescriptor> _cameraShakeDescriptor; // set on the object

    static ShakeManager* Instance();

    void AddShakeElement(Shake* shake);
    void RemoveShakeElement(Shake* shake);
    // Replaces a running shake; the cameras' rest positions are where they stand now, or where
    // something else moves them during the shake.
    void ShakeCamera(float duration, float strength);
    void HitCameraShake(int tilesHit) override;
    void DeathCameraShake() override;
    // Starts the timed pulse: one medium impact after that many seconds.
    void HitVibration(float time) override;
    void DeathVibration();

    bool shaking() const { return _doShake; }
    float strength() const { return _strengh; }
    float duration() const { return _duration; }
    std::size_t cameraCount() const;

protected:
    void Awake() override;
    void Update() override;
    bool WaitsOnTime() const override { return _doShake; }

private:
    struct RestPosition {
        Engine::Ref<Shake> Camera;
        Engine::Vector3 Position;
        Engine::Vector3 Placed; // where the shake last put it
    };

    // A camera that something else moved since the last step rests where it was moved to, so a
    // camera move during a shake is kept and not undone when the shake ends.
    static Shake* Follow(RestPosition& rest);

    void FixedStep(float step);
    Engine::Routine HitVibrationRoutine(float time);

    std::vector<Engine::Ref<Shake>> _camerasList;
    std::vector<RestPosition> _camerasOriginalPos; // the cameras this shake moves
    bool _doShake = false;
    float _elapsed = 0;
    float _duration = 0;
    float _strengh = 0;
    float _initialStrengh = 0;
    float _fadeOutTime = 0;
    float _totalFadeOutTime = 0;
    float _fixedAccumulator = 0;
    static Engine::Ref<ShakeManager> _instance;
};

} // namespace Nimbrel
