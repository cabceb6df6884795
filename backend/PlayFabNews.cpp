/*
 * Sends an empty title-news request through the connection's client and reduces a failure to its
 * numeric code.
 */
#include "backend/PlayFabNews.h"

#include "backend/PlayFabConnection.h"
#include "platform/backend/BackendClient.h"

namespace Nimbrel::PlayFab {

void PlayFabNews::GetTitleNews(std::function<void(const Platform::Backend::GetTitleNewsResult&)> onSuccess,
                               std::function<void(int errorCode)> onError) {
    Sibling<PlayFabConnection>(*this).client().GetTitleNews(
        {}, std::move(onSuccess),
        [onError = std::move(onError)](const Platform::Backend::ServiceError& error) {
            // Either callback may be empty; this one is checked here, while onSuccess goes to the
            // client as it is.
            if (onError)
                onError(error.ErrorCode);
        });
}

} // namespace Nimbrel::PlayFab
