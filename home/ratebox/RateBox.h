#pragma once

#include "shell/scenes/SceneBase.h"
#include "shell/scenes/SceneContext.h"

#include <functional>
#include <memory>
#include <string>

class PlayerInfo;
class RateBoxScreenViewHandler;

namespace Platform {
class HttpClient;
}

namespace Nimbrel::PlayFab {
class PlayFabLogin;
}

namespace Nimbrel::Scene {

struct FeedbackSettings;

// The RATE_BOX popup: records the player's answer in "rate_box_status" and carries it out, by the
// store page or by a feedback post to the chat service's webhook.
class RateBox : public Talvex::SceneManagement::SceneBase<Talvex::SceneManagement::SceneContext> {
public:
    static constexpr const char* StatusKey = "rate_box_status";
    static constexpr int StatusRated = 1;
    static constexpr int StatusFeedbackSent = 2;

    // Set in the template.
    PlayerInfo* _playerInfo = nullptr;
    RateBoxScreenViewHandler* _viewHandler = nullptr;
    const FeedbackSettings* _settings = nullptr;
    // Found on the object tagged "PlayFab" when the popup is created.
    PlayFab::PlayFabLogin* _plaFabLogin = nullptr;

    RateBox();
    ~RateBox() override;

    // Stores "rated", opens the store page and closes the popup.
    void Rate();
    // Posts the feedback; exactly one of the callbacks runs, on the main thread, unless the popup
    // goes first. "Feedback sent" is stored only once the webhook took the post, so a failed one
    // leaves the box to be offered again. A call while a post runs is ignored.
    void SendFeedback(const std::string& content, std::function<void()> onSuccess,
                      std::function<void()> onFailure);
    void Close();

    // Without a webhook address there is nowhere to send feedback to.
    bool CanSendFeedback() const;
    bool isPosting() const { return _posting; }
    // Rate or Close asked for the unload; the popup goes at the scene step.
    bool isUnloading() const { return _unloading; }

protected:
    void Awake() override;
    void Start() override;

private:
    std::unique_ptr<Platform::HttpClient> _http; // its completions die with it, and with this popup
    bool _posting = false;
    bool _unloading = false;
};

} // namespace Nimbrel::Scene
