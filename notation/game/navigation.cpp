// Moving the current move by the view's keys: back and forth with the choice among
// continuations, to the ends of the game and to the next or previous branching point.
#include <algorithm>

#include "notation/game/notation.h"

void TNotation::FireMoveChange(bool nextMove) {
    if (OnMoveChange) OnMoveChange(*this, CurrentZug, CurrentBoard, nextMove);
}

void TNotation::ScrollToCurrent() {
    if (OnScrollToCurrent) OnScrollToCurrent(*this);
}

bool TNotation::OnMainLine(const TBaum* node) {
    for (; node != nullptr; node = node->Prev)
        if (StartsVariation(node)) return false;
    return true;
}

bool TNotation::PreviousMove() {
    if (CurrentNode == nullptr) return false;
    // Parent, not Prev: the first move of a variation (also of one on a variation's first
    // move) goes back to where its line starts, never to the move it replaces.
    StepBack();
    CurrentInMainLine = OnMainLine(CurrentNode);
    ScrollToCurrent();
    FireMoveChange(false);
    return true;
}

// The move NextMove plays instead of candidate: one of its alternatives' first moves when
// the host chooses one; null when the choice is cancelled.
PBaum TNotation::chooseContinuation(PBaum candidate) {
    if (candidate->Variations == nullptr || !OnChooseContinuation) return candidate;
    std::vector<PBaum> firsts{candidate};
    for (PMoveLine line = candidate->Variations; line != nullptr; line = line->NextLine)
        if (line->First != nullptr) firsts.push_back(line->First);
    const int choice = OnChooseContinuation(*this, ContinuationRows(candidate));
    if (choice < 0) return nullptr;
    return firsts[std::min<std::size_t>(static_cast<std::size_t>(choice), firsts.size() - 1)];
}

bool TNotation::NextMove() {
    if (RootLine == nullptr || RootLine->First == nullptr) return false;
    const PBaum candidate = CurrentNode == nullptr ? RootLine->First : CurrentNode->Next;
    if (candidate == nullptr) {
        continueAfterLineEnd();
        return false;
    }
    const PBaum chosen = chooseContinuation(candidate);
    if (chosen == nullptr) return false;
    if (chosen != candidate) CurrentInMainLine = false;
    else if (CurrentNode == nullptr) CurrentInMainLine = true;
    StepForward(chosen);
    ScrollToCurrent();
    FireMoveChange(true);
    return true;
}

// At the end of a line the next numbered move in the text follows (after a variation,
// the move of its parent line that comes after it), with a beep.
void TNotation::continueAfterLineEnd() {
    if (CurrentNode == nullptr) return;
    std::size_t at = static_cast<std::size_t>(CurrentNode->LayoutStart + CurrentNode->LayoutLength);
    for (; at < NotationText.size(); ++at) {
        if (NotationText[at] == '{') {
            at = NotationText.find('}', at);
            if (at == std::string::npos) return;
        } else if (NotationText[at] == '.') {
            break;
        }
    }
    if (at >= NotationText.size() || !MoveAtPosition(static_cast<std::int32_t>(at) + 1)) return;
    if (OnBeep) OnBeep(*this);
    FireMoveChange(false);
}

bool TNotation::FirstMove() {
    if (RootLine == nullptr || RootLine->First == nullptr || CurrentNode == nullptr) return false;
    CurrentNode = nullptr;
    Relayout();
    FireMoveChange(false);
    return true;
}

bool TNotation::LastMove() {
    if (RootLine == nullptr || RootLine->First == nullptr) return false;
    CurrentNode = LastOfLine(RootLine->First);
    Relayout();
    FireMoveChange(false);
    return true;
}

bool TNotation::PreviousBranch() {
    if (CurrentNode == nullptr) return false;
    PBaum node = CurrentNode;
    if (node->Prev != nullptr) node = node->Prev;
    while (node->Variations == nullptr && node->Prev != nullptr) node = node->Prev;
    CurrentNode = node->Prev;
    Relayout();
    FireMoveChange(false);
    return true;
}

bool TNotation::NextBranch() {
    if (RootLine == nullptr || RootLine->First == nullptr) return false;
    if (CurrentNode != nullptr && CurrentNode->Next == nullptr) return false;
    PBaum node = CurrentNode == nullptr ? RootLine->First : CurrentNode->Next;
    while (node->Next != nullptr && node->Next->Variations == nullptr) node = node->Next;
    CurrentNode = node;
    Relayout();
    FireMoveChange(false);
    return true;
}

bool TNotation::StepMainLine(std::uint8_t& fromSq, std::uint8_t& toSq, std::uint8_t& promotion, std::uint8_t& kind) {
    if (RootLine == nullptr) return false;
    const PBaum next = CurrentNode == nullptr ? RootLine->First : CurrentNode->Next;
    if (next == nullptr) return false;
    StepForward(next);
    ScrollToCurrent();
    fromSq = static_cast<std::uint8_t>(next->Zug.FromSquare);
    toSq = static_cast<std::uint8_t>(next->Zug.ToSquare);
    promotion = static_cast<std::uint8_t>(next->Zug.PromotionPiece);
    kind = static_cast<std::uint8_t>(next->Zug.CastlingKind);
    return true;
}

bool TNotation::AtLineEnd() const {
    if (RootLine == nullptr || RootLine->First == nullptr) return true;
    return CurrentNode != nullptr && CurrentNode->Next == nullptr;
}

std::int32_t TNotation::CurrentMovePos() const { return CurrentNode != nullptr ? CurrentNode->LayoutStart : -1; }

bool TNotation::IsInMainLine() const { return CurrentNode == nullptr || CurrentInMainLine; }
