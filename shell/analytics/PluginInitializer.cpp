/*
 * Sets the tween default, then activates the social SDK: at once if it is already initialized,
 * otherwise from the callback of its initialization.
 */
#include "shell/analytics/PluginInitializer.h"

#include "engine/Log.h"
#include "engine/Runtime.h"
#include "platform/SocialSdk.h"

void PluginInitializer::Start() {
    // Every tween that names no easing is linear.
    Engine::Runtime::Current().tweens().SetDefaultEase(Engine::Ease::Linear);

    auto sdk = Platform::SocialSdk::Instance();
    if (sdk->IsInitialized()) {
        sdk->ActivateApp();
        return;
    }
    sdk->Init(
        [sdk] {
            // The callback tests the state again because its being called does not prove success;
            // a failure is logged and activation is skipped.
            if (sdk->IsInitialized())
                sdk->ActivateApp();
            else
                Engine::Log::Error("Failed to Initialize the social-network SDK");
        },
        [](bool /*gameShown*/) {});
}
