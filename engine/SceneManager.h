#pragma once

#include <functional>
#include <memory>
#include <string>

namespace Engine {

class Scene;

// A scene load or unload under way. Loads stop at progress 0.9 until activation is
// allowed, as the phone's engine does, so several scenes can be revealed together.
struct AsyncOperation {
    float progress = 0;
    bool isDone = false;
    bool allowSceneActivation = true;
    std::function<void()> completed; // called once when isDone becomes true
};

// One entry of the build's scene table: how to build the scene's objects.
struct SceneBuilder {
    int buildIndex = 0;
    std::string name;
    std::function<void(Scene&)> build;
};

} // namespace Engine
