#pragma once

#include "app/Trace.h"
#include "engine/Signal.h"

#include <string>
#include <vector>

namespace Nimbrel::App {

// Listens at the game's own seams and writes what it hears to the trace: screens loaded
// (SceneControl), messages shown (FeedbackView), broadcasts (EventBroadcaster), commands run and
// matches ended (Server), backend calls answered (BackendClient) and error log lines; and, from the
// login on, what the player holds each time it changes (a purchase, a craft, a chest, an equip).
class GameObserver {
public:
    explicit GameObserver(Trace& trace);
    ~GameObserver();
    GameObserver(const GameObserver&) = delete;
    GameObserver& operator=(const GameObserver&) = delete;

    // Once a frame: picks up the scene controller when the root scene has made it, and traces the
    // player's holdings when they changed.
    void Frame();

private:
    void TracePlayer();
    // The fleet of a NIMBS command, so that a run shows what the match server made of the deck.
    void TraceFleet(const std::string& data);

    Trace& _trace;
    std::vector<Engine::Connection> _connections;
    Engine::Connection _scenes;
    bool _scenesConnected = false;
    bool _signedIn = false; // the login's holdings are traced
    std::string _holdings;  // as last traced
    int _lastLocal = 0;     // from the latest match information
};

} // namespace Nimbrel::App
