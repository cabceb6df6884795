#pragma once

#include "battle/effects/ContainerFx.h"
#include "battle/effects/VFXRepository.h"
#include "data/Descriptors.h"
#include "engine/Grid.h"
#include "engine/Tilemap.h"
#include "tests/support/EngineFixture.h"

#include <map>
#include <string>
#include <vector>

// A board with its effect container, and a repository whose templates are small stand-ins built
// here with known clip lengths, so each test reads exact times.
class BoardFxFixture : public EngineFixture {
protected:
    static constexpr float ExplosionDuration = 1.0f;
    static constexpr float DefaultCompleteAt = 0.4f; // the plain shot's clip events
    static constexpr float DefaultRemoveAt = 0.6f;

    BoardFxFixture();

    Nimbrel::VFXRepository& repository() { return *_repository; }
    ResourcePool& pool(Nimbrel::VFXType kind) {
        return *_repository->fxResourcePoolList[static_cast<std::size_t>(kind)];
    }
    // The animation last lent out of the kind's pool (the top of a fresh batch is numbered 3).
    Engine::GameObject* LatestChild(Engine::GameObject& parent) const;

    Nimbrel::BalloonDescriptors balloons;
    Nimbrel::ContainerFx* fx = nullptr;
    Engine::Tilemap* tilemap = nullptr;

private:
    Nimbrel::VFXRepository* _repository = nullptr;
};

// Times, in scaled game time, at which one dispatcher reported its end.
struct EndTimes {
    int completions = 0;
    int removals = 0;
    double completedAt = -1;
    double removedAt = -1;
};
