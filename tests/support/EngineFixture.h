#pragma once

#include "engine/Log.h"
#include "engine/Runtime.h"

#include <gtest/gtest.h>

#include <memory>

// A runtime on a manual clock at 30 frames a second, with an empty root scene open and
// the log captured. Tests advance it frame by frame.
class EngineFixture : public ::testing::Test {
protected:
    EngineFixture() {
        auto clock = std::make_unique<Engine::ManualClock>(1.0 / 30);
        clockRef = clock.get();
        runtime = std::make_unique<Engine::Runtime>(std::move(clock));
        runtime->RegisterScene({0, "Root", nullptr});
        runtime->OpenRootScene(0);
    }

    Engine::Runtime& rt() { return *runtime; }
    Engine::GameObject& Make(const std::string& name, Engine::GameObject* parent = nullptr) {
        return runtime->CreateObject(name, parent);
    }

    Engine::CapturedLog log;
    Engine::ManualClock* clockRef = nullptr;
    std::unique_ptr<Engine::Runtime> runtime;
};
