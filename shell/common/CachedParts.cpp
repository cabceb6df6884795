/*
 * Loads a template over several frames, then keeps a hidden instance that is deactivated after a
 * delay. The path list prevents repeated loads, while the instance list serves destruction.
 */
#include "shell/common/CachedParts.h"

#include "engine/GameObject.h"
#include "engine/Runtime.h"

#include <algorithm>

Engine::Routine CachedParts::PreloadNimbrelPart(std::string path) {
    if (std::find(loadedParts.begin(), loadedParts.end(), path) != loadedParts.end())
        co_return;
    // Recorded before the first wait, so a second call for the same path during loading returns at
    // once.
    loadedParts.push_back(path);
    auto& runtime = Engine::Runtime::Current();
    auto request = runtime.LoadAsync(path);
    while (!request->isDone)
        co_await Engine::NextFrame();
    if (!request->found)
        co_return;
    Engine::GameObject* instance = runtime.Instantiate(path);
    if (!instance)
        co_return;
    // Invisible until a screen shows its own copy; kept warm across scene changes.
    instance->transform.localScale = Engine::Vector3::Zero();
    loadedGOs.emplace_back(instance);
    runtime.DontDestroyOnLoad(*instance);
    // The callback holds a Ref because DestroyParts may destroy the instance before the two
    // seconds are over.
    Engine::Ref<Engine::GameObject> kept(instance);
    runtime.DelayedCall(DeactivateAfterSeconds, Engine::TimeBase::Real, [kept] {
        if (auto* o = kept.get())
            o->SetActive(false);
    });
}

void CachedParts::DestroyParts() {
    auto& runtime = Engine::Runtime::Current();
    for (auto& part : loadedGOs)
        if (auto* o = part.get())
            runtime.Destroy(o);
    loadedGOs.clear();
}

void CachedParts::Clear() {
    loadedParts.clear();
    loadedGOs.clear();
}
