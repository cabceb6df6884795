#pragma once

#include "engine/Component.h"

#include <functional>

namespace Platform::Backend {
struct GetTitleNewsResult;
}

namespace Nimbrel::PlayFab {

// The title-news request that the maintenance check and the news popup share.
class PlayFabNews : public Engine::Component {
public:
    // The service's default number of items; the answer as it came, or the error's code.
    void GetTitleNews(std::function<void(const Platform::Backend::GetTitleNewsResult&)> onSuccess,
                      std::function<void(int errorCode)> onError);
};

} // namespace Nimbrel::PlayFab
