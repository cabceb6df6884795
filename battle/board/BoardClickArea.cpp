/*
 * Turns pointer events on the board into one state number, copied to the board, selection and
 * nimbrel container alike so that all three follow the same touch; a missing receiver is skipped.
 */
#include "battle/board/BoardClickArea.h"

#include "battle/board/BoardEvents.h"
#include "battle/board/ContainerNimbs.h"
#include "battle/board/Selection.h"

namespace Nimbrel::Board {

void BoardClickArea::Write(int state) {
    if (board)
        board->SetInputState(state);
    if (selection)
        selection->SetInputState(state);
    if (nimbrels)
        nimbrels->SetInputState(state);
}

void BoardClickArea::OnPointerDown(Engine::PointerEventData&) {
    Write(0);
}

void BoardClickArea::OnDrag(Engine::PointerEventData&) {
    Write(1);
}

void BoardClickArea::OnPointerUp(Engine::PointerEventData&) {
    Write(2);
}

} // namespace Nimbrel::Board
