/*
 * Carries out the answers given in the rate popup. Rating stores the answer, opens the store page
 * if one is set and closes; feedback goes through FeedbackPost into an HTTP post whose completion
 * stores the answer and calls back to the view. One flag blocks a second post while the first
 * runs, another a second unload. The stored status is what the results screen reads before it
 * offers the popup again.
 */
#include "home/ratebox/RateBox.h"

#include "backend/PlayFabLogin.h"
#include "data/PlayerInfo.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/RequiredReference.h"
#include "engine/Runtime.h"
#include "engine/SettingsStore.h"
#include "home/ratebox/FeedbackPost.h"
#include "home/ratebox/FeedbackSettings.h"
#include "home/ratebox/RateBoxScreenViewHandler.h"
#include "platform/HttpClient.h"
#include "shell/scenes/SceneControl.h"
#include "shell/scenes/SceneName.h"

#include <utility>

namespace Nimbrel::Scene {

namespace {
// A failed write is logged and the flow goes on; the old status then stays, so the box can be
// offered again.
void StoreStatus(int status) {
    auto& settings = Engine::Runtime::Current().settings();
    if (auto stored = settings.SetInt(RateBox::StatusKey, status); !stored)
        Engine::Log::Error(std::string("RateBox: could not store the answer: ") + stored.error().Message);
}
} // namespace

// Defined here, where HttpClient is a complete type: the header only declares it, and unique_ptr
// needs the full type to delete it.
RateBox::RateBox() = default;
RateBox::~RateBox() = default;

void RateBox::Awake() {
    if (auto* playFab = Engine::Runtime::Current().FindWithTag("PlayFab"))
        _plaFabLogin = playFab->GetComponent<PlayFab::PlayFabLogin>();
}

void RateBox::Start() {
    Engine::RequireReference(*this, _viewHandler, "_viewHandler");
    Engine::RequireReference(*this, _playerInfo, "_playerInfo");
}

void RateBox::Rate() {
    // The press itself counts as the answer. It is stored before the page opens, and also when
    // there is no page to open.
    StoreStatus(StatusRated);
    if (_settings && !_settings->storePageUrl.empty())
        Engine::Runtime::Current().application().OpenURL(_settings->storePageUrl);
    Close();
}

bool RateBox::CanSendFeedback() const {
    return _settings && !_settings->webhookUrl.empty();
}

void RateBox::SendFeedback(const std::string& content, std::function<void()> onSuccess,
                           std::function<void()> onFailure) {
    if (_posting)
        return;
    // This failure is reported before the call returns, so a caller must set up its own state
    // before calling.
    if (!CanSendFeedback()) {
        if (onFailure)
            onFailure();
        return;
    }
    auto& runtime = Engine::Runtime::Current();
    std::string playFabId;
    // Without a login the id stays empty and the post still goes out.
    if (_plaFabLogin && _plaFabLogin->GetLoginInfo())
        playFabId = _plaFabLogin->GetLoginInfo()->PlayFabId;
    const std::string body = FeedbackPost::Body(FeedbackPost::Collect(
        runtime, std::move(playFabId), _playerInfo ? _playerInfo->PlayerName : std::string(), content));
    // Made on the first post and kept for a retry.
    if (!_http)
        _http = std::make_unique<Platform::HttpClient>(runtime.mainThread());
    _posting = true;
    // The client is this popup's: when the popup goes first, the completion is dropped with it.
    _http->Post(_settings->webhookUrl, {{"Content-Type", "application/json"}}, body,
                [this, onSuccess = std::move(onSuccess),
                 onFailure = std::move(onFailure)](const Platform::HttpResult& result) {
                    // Cleared before the callbacks run, so that a callback can start another post.
                    _posting = false;
                    // A completed exchange is not enough: a 404 or even a 204 takes the failure
                    // path and leaves the status unstored.
                    if (result.ok() && result.response().Status == 200) {
                        StoreStatus(StatusFeedbackSent);
                        if (onSuccess)
                            onSuccess();
                        return;
                    }
                    // Neither the address nor the client's message (which may quote it) is logged.
                    if (result.ok())
                        Engine::Log::Warning("RateBox: the feedback post was refused with status " +
                                             std::to_string(result.response().Status));
                    else
                        Engine::Log::Warning(std::string("RateBox: the feedback post failed: ") +
                                             Platform::HttpFailureKindName(result.failure().Kind));
                    if (onFailure)
                        onFailure();
                });
}

void RateBox::Close() {
    if (_unloading)
        return;
    _unloading = true;
    if (auto* control = Talvex::SceneManagement::SceneControl::Instance())
        control->UnloadPopupScene(SceneManagement::SceneName::RATE_BOX);
}

} // namespace Nimbrel::Scene
