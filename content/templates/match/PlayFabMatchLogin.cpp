/*
 * Reads the session ticket and title id for a match connection from the object tagged PlayFab,
 * looked up afresh on each call.
 */
#include "content/templates/match/PlayFabMatchLogin.h"

#include "backend/PlayFabConfig.h"
#include "backend/PlayFabLogin.h"
#include "engine/Runtime.h"

namespace Nimbrel::Content {

NimbrelServer::MatchLoginInfo PlayFabMatchLogin::GetMatchLoginInfo() const {
    NimbrelServer::MatchLoginInfo info;
    auto* playFab = Engine::Runtime::Current().FindWithTag("PlayFab");
    auto* login = playFab ? playFab->GetComponent<PlayFab::PlayFabLogin>() : nullptr;
    if (!login)
        return info;
    // Ticket and title id are filled independently, so before a sign-in the info can hold the
    // title alone.
    if (const auto& kept = login->GetLoginInfo())
        info.SessionTicket = kept->SessionTicket;
    if (const auto* config = login->GetConfig())
        info.TitleId = config->GetSettings().TitleId;
    return info;
}

} // namespace Nimbrel::Content
