// Moving the cursor through the tree, with the board kept in step move by move.
#include "notation/game/notation.h"

PBaum TNotation::Parent(const TBaum* node) {
    // The first move of a variation starts where the move it replaces starts.
    while (node != nullptr && StartsVariation(node)) node = node->Prev;
    return node != nullptr ? node->Prev : nullptr;
}

void TNotation::StepForward(PBaum node) {
    CurrentZug = node->Zug;
    MakeZug();
    CurrentNode = node;
}

void TNotation::StepBack() {
    if (CurrentNode == nullptr) return;
    UnmakeZug(CurrentZug);
    CurrentNode = Parent(CurrentNode);
    CurrentZug = CurrentNode != nullptr ? CurrentNode->Zug : StartZug;
}

void TNotation::GoToMainLineEnd() {
    CurrentBoard = StartPosition;
    CurrentZug = StartZug;
    CurrentNode = nullptr;
    if (RootLine != nullptr)
        for (PBaum node = RootLine->First; node != nullptr; node = node->Next) StepForward(node);
    CurrentInMainLine = true;
    if (OnMoveChange) OnMoveChange(*this, CurrentZug, CurrentBoard, false);
}

std::int32_t TNotation::MainLineLength() const {
    std::int32_t count = 0;
    if (RootLine != nullptr)
        for (PBaum node = RootLine->First; node != nullptr; node = node->Next) ++count;
    return count;
}
