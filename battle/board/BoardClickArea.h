#pragma once

#include "engine/Component.h"
#include "engine/EventInterfaces.h"

namespace Nimbrel {
class ContainerNimbs;
}

namespace Nimbrel::Board {

class BoardEvents;
class Selection;

// The widget that catches touches on a board and writes the touch state of the board, its
// selection overlay and its nimbrel container: 0 pressed, 1 dragging, 2 released. Each reader sets
// its own state back to -1 (idle) after a release.
class BoardClickArea : public Engine::Component,
                       public Engine::IPointerDownHandler,
                       public Engine::IPointerUpHandler,
                       public Engine::IDragHandler {
public:
    // Parts of the same board template, set when it is built.
    BoardEvents* board = nullptr;
    Selection* selection = nullptr;
    ContainerNimbs* nimbrels = nullptr;

    void OnPointerDown(Engine::PointerEventData& eventData) override;
    void OnDrag(Engine::PointerEventData& eventData) override;
    void OnPointerUp(Engine::PointerEventData& eventData) override;

private:
    void Write(int state);
};

} // namespace Nimbrel::Board
