// Small texts about the current move for other components (status bar, engine).
#include <cstdlib>

#include "notation/game/notation.h"
#include "rules/squares.h"

// Appends a lower-case letter only for a promotion; a move without one gives just the two square
// names, as in "e2e4".
std::string MoveCoordinates(const TZug& zug) {
    // The table is indexed by the piece code itself; the check below limits reads to codes from
    // Rook to Queen.
    static constexpr char kPromotionLetters[] = "  rbnq";
    std::string text = SquareName(zug.FromSquare) + SquareName(zug.ToSquare);
    // A black piece carries a negative code, so the sign is dropped before the range check; zero
    // (no promotion) adds nothing.
    const std::int32_t promotion = std::abs(zug.PromotionPiece);
    if (promotion >= Rook && promotion <= Queen) text += kPromotionLetters[promotion];
    return text;
}

void TNotation::GetCurrentMoveText(std::string& s) const {
    s.clear();
    // LayoutStart is 1-based, so a value below 1 means the move has no place in NotationText and
    // the text stays empty.
    if (CurrentNode == nullptr || CurrentNode->LayoutStart < 1) return;
    const std::size_t start = static_cast<std::size_t>(CurrentNode->LayoutStart - 1);
    if (start >= NotationText.size()) return;
    // substr stops at the end of the text if LayoutLength reaches past it.
    s = NotationText.substr(start, static_cast<std::size_t>(CurrentNode->LayoutLength));
    // The piece letters Q, B and N become D, A and C; every other character, including K and R,
    // passes unchanged.
    for (char& c : s) {
        if (c == 'Q') c = 'D';
        else if (c == 'B') c = 'A';
        else if (c == 'N') c = 'C';
    }
}

void TNotation::GetCurrentMoveCoordinates(std::string& s) const {
    s = CurrentNode != nullptr ? MoveCoordinates(CurrentNode->Zug) : std::string();
}

std::int32_t TNotation::GetNextMoveNumber() const {
    if (CurrentNode == nullptr) return StartMoveNumber;
    // The record's side to move is the opponent of the mover, so White here means Black just
    // moved: after 12...Nf6 the next number is 13.
    return CurrentNode->MoveNumber + (CurrentNode->Zug.SideToMove == White ? 1 : 0);
}

void TNotation::GetMoveNumberText(std::string& s) const {
    if (CurrentNode != nullptr) {
        const bool whiteNext = CurrentNode->Zug.SideToMove == White;
        // After Black's 12th move this gives "13.", and after White's 12th move it gives "12...".
        s = std::to_string(CurrentNode->MoveNumber + (whiteNext ? 1 : 0)) + (whiteNext ? "." : "...");
        return;
    }
    s = std::to_string(StartMoveNumber) + (StartZug.SideToMove == White ? "." : "...");
}

void TNotation::GetBlackMoveNumberPrefix(std::string& s) const {
    if (CurrentNode != nullptr) {
        // s is written only when Black is next; otherwise the caller's string is left unchanged.
        if (CurrentNode->Zug.SideToMove == White) s = std::to_string(CurrentNode->MoveNumber) + "...";
        return;
    }
    // Without a current move, the start data decides in the same way.
    if (StartZug.SideToMove == White) s = std::to_string(StartMoveNumber) + "...";
}
